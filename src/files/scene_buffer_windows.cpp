#include "files/scene_buffer.h"

#include <cstdlib>
#include <new>

namespace kelvaro {
namespace {

void Release(char* data) { std::free(data); }

}  // namespace

// Windows gives large pages only to accounts holding a privilege users lack, so a
// scene gets ordinary memory there.
SceneBytes AllocateSceneBytes(std::size_t size) {
  void* data = std::malloc(size == 0 ? 1 : size);
  if (data == nullptr) throw std::bad_alloc();
  return SceneBytes(static_cast<char*>(data), Release);
}

}  // namespace kelvaro

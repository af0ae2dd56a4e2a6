/*
 * Allocates scene memory, aligned to huge pages from 2 MiB up, and pairs it with the function that
 * frees it.
 */
#include "files/scene_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace kelvaro {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void Release(char* data) { std::free(data); }

}  // namespace

SceneBytes AllocateSceneBytes(std::size_t size) {
  void* data = nullptr;
  if (size >= kHugePage) {
    // aligned_alloc wants a multiple of the alignment, so 3 MiB becomes 4 MiB.
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    data = std::aligned_alloc(kHugePage, rounded);
    // Only advice: without huge pages the memory works the same.
    if (data != nullptr) madvise(data, rounded, MADV_HUGEPAGE);
  } else {
    // malloc(0) may give null, which the check below would take for exhausted memory.
    data = std::malloc(size == 0 ? 1 : size);
  }
  if (data == nullptr) throw std::bad_alloc();
  return SceneBytes(static_cast<char*>(data), Release);
}

}  // namespace kelvaro

#include "files/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>

#include "conversion/error.h"
#include "files/file_descriptor.h"
#include "files/scene_buffer.h"

namespace kelvaro {
namespace {

[[noreturn]] void ThrowCannotOpen(std::string_view name) { throw Error(FillMessage(kCannotOpenFile, name)); }

// Reads the file from its first byte up to the size it had when opened, into one
// text of that size; a file that shrank meanwhile gives the bytes that were there,
// and size becomes their number.
// Gives false when a read fails.
bool ReadWholeFile(int fd, char* text, std::size_t& size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t count = read(fd, text + filled, size - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  size = filled;
  return true;
}

// Whether the file is still the one whose size was taken before reading: a writer
// that rewrote it meanwhile changed its length or its last-write time, and the
// text read may mix old and new bytes in any proportion.
bool ChangedSince(int fd, const struct stat& before, std::size_t size_read) {
  struct stat after {};
  return fstat(fd, &after) != 0 || after.st_size != before.st_size ||
         static_cast<std::size_t>(before.st_size) != size_read || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
         after.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
}

}  // namespace

void LoadSourceFile(std::string_view name, SourceList& source) {
  if (name.find('\0') != std::string_view::npos) ThrowCannotOpen(name);
  // Only a regular file has the size that is read; O_NONBLOCK keeps the open of a
  // named pipe from waiting for a writer that may never come.
  const FileDescriptor file(open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) ThrowCannotOpen(name);

  SourceList loaded;
  // Running out of memory for the text or its lines is the list refusing a line;
  // the list in hand is only replaced once the whole file is split.
  try {
    std::size_t size = static_cast<std::size_t>(info.st_size);
    SceneBytes text = AllocateSceneBytes(size);
    if (!ReadWholeFile(file.get(), text.get(), size)) ThrowCannotOpen(name);
    if (ChangedSince(file.get(), info, size)) throw Error(FillMessage(kChangedWhileRead, name));
    loaded = SourceList::FromBytes(std::move(text), size);
  } catch (const std::bad_alloc&) {
    throw Error(std::string(kUnableToInsertLine));
  } catch (const std::length_error&) {
    throw Error(std::string(kUnableToInsertLine));
  }
  source = std::move(loaded);
}

}  // namespace kelvaro

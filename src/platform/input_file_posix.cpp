#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/input_file.h"

namespace kelvaro {

InputFile::InputFile(std::string_view name)
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer that may never come.
    : handle_(open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  if (handle_ < 0) error_ = errno;
  struct stat info {};
  open_ = handle_ >= 0 && fstat(static_cast<int>(handle_), &info) == 0 && S_ISREG(info.st_mode) && TakeStamp(stamp_);
}

InputFile::~InputFile() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool InputFile::TakeStamp(Stamp& stamp) const {
  struct stat info {};
  if (fstat(static_cast<int>(handle_), &info) != 0) return false;
  // The change time catches a rewrite whose writer set the last-write time back.
  stamp = Stamp{static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
  return true;
}

bool InputFile::Read(char* text, std::size_t& size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t count = read(static_cast<int>(handle_), text + filled, size - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  size = filled;
  return true;
}

}  // namespace kelvaro

/*
 * Arms one callback for one file, known by device and inode rather than by path, and fires it from
 * a replacement read() once the real system call has already filled the buffer.
 */
#include "support/change_during_read.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace kelvaro::testing {
namespace {

struct stat g_file {};
std::function<void()> g_change;

bool IsWatchedFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && info.st_dev == g_file.st_dev && info.st_ino == g_file.st_ino;
}

}  // namespace

void ChangeDuringNextRead(const std::string& path, std::function<void()> change) {
  if (stat(path.c_str(), &g_file) == 0) g_change = std::move(change);
}

}  // namespace kelvaro::testing

// Every read of the program comes here, the program's own and its libraries'.
extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  const ssize_t result = syscall(SYS_read, fd, buffer, count);
  // exchange empties g_change before the call, so a read() made inside the change cannot start it
  // again.
  if (kelvaro::testing::g_change && kelvaro::testing::IsWatchedFile(fd))
    std::exchange(kelvaro::testing::g_change, {})();
  return result;
}

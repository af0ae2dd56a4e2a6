#include "files/result_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/error.h"
#include "files/file_rules.h"

namespace kelvaro {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

[[noreturn]] void ThrowCannotCreate(std::string_view name) { throw Error(FillMessage(kCannotCreateFile, name)); }
[[noreturn]] void ThrowWriteError() { throw Error(std::string(kStreamWriteError)); }

// Writes the whole text; a write that fails or puts nothing in gives false.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = write(fd, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// The entry a name finally stands for once its symbolic links are followed, so
// that a link is kept and its target replaced. The entry may not exist yet.
struct Target {
  std::string path;
  bool exists = false;
  struct stat info {};  ///< valid when exists
};

// Gives false when a link cannot be read or the chain of links is too long.
bool FollowLinks(std::string path, Target& target) {
  std::vector<char> link(PATH_MAX);
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    if (lstat(path.c_str(), &target.info) != 0) {
      target.path = std::move(path);
      return true;
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.path = std::move(path);
      target.exists = true;
      return true;
    }
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) == link.size()) return false;
    const std::string_view destination(link.data(), static_cast<std::size_t>(length));
    // A relative link is relative to the folder that holds the link.
    path = destination.front() == '/' ? std::string(destination) : FolderOfPath(path) + std::string(destination);
  }
  return false;
}

// A device or a pipe cannot be replaced: it is emptied and written in place.
void WriteInPlace(const std::string& path, std::string_view name, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) ThrowCannotCreate(name);
  const bool written = WriteAll(fd, text);
  const bool closed = close(fd) == 0;
  if (!written || !closed) ThrowWriteError();
}

// The new text's file beside the target until it takes the target's place; it is
// removed again on every way out that does not get that far.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pattern)
      : path_(std::move(pattern)), fd_(mkostemp(path_.data(), O_CLOEXEC)), created_(fd_ >= 0) {}
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !renamed_) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  int fd() const { return fd_; }
  /// Closes the file; false when the system reports that data did not reach it.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  bool RenameTo(const std::string& target) {
    renamed_ = rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string path_;
  int fd_;
  bool created_;
  bool renamed_ = false;
};

// The permissions a newly created file gets: all read and write bits the umask
// lets through. umask can only be read by setting it, so it is put straight back;
// the program has one thread.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the whole text to a new file in the target's folder and only then renames
// it over the target, so a failed save leaves the old file as it was.
void ReplaceRegularFile(const Target& target, std::string_view name, std::string_view text) {
  // A file the user may not write is not replaced, just as it could not be emptied.
  if (target.exists && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) ThrowCannotCreate(name);
  TemporaryFile temporary(FolderOfPath(target.path) + ".kelvaro-XXXXXX");
  if (!temporary.created()) ThrowCannotCreate(name);
  const mode_t mode = target.exists ? target.info.st_mode & 07777 : NewFileMode();
  if (fchmod(temporary.fd(), mode) != 0) ThrowCannotCreate(name);
  // fsync so that a crash after the rename cannot leave an empty file in its place.
  if (!WriteAll(temporary.fd(), text) || fsync(temporary.fd()) != 0 || !temporary.Close()) ThrowWriteError();
  if (!temporary.RenameTo(target.path)) ThrowCannotCreate(name);
}

}  // namespace

void WriteResult(int fd, std::string_view text) {
  if (!WriteAll(fd, text)) ThrowWriteError();
}

void SaveResultFile(std::string_view name, std::string_view text) {
  Target target;
  if (name.empty() || name.find('\0') != std::string_view::npos || !FollowLinks(std::string(name), target)) {
    ThrowCannotCreate(name);
  }
  if (target.exists && !S_ISREG(target.info.st_mode)) {
    WriteInPlace(target.path, name, text);
  } else {
    ReplaceRegularFile(target, name, text);
  }
}

}  // namespace kelvaro

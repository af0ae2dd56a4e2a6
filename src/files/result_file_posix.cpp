#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "files/file_descriptor.h"
#include "files/file_rules.h"
#include "files/result_file.h"
#include "files/result_target.h"
#include "files/temporary_file.h"

namespace kelvaro {
namespace {

[[noreturn]] void Fail(std::string_view message, std::string_view name) { throw Error(FillMessage(message, name)); }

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

// One of the process's own descriptors is written where it stands, as a shell
// redirect to it would: appending stays appending and nothing is replaced.
void WriteToOwnDescriptor(int fd, std::string_view name, std::string_view text) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) Fail(kCannotCreateFile, name);
  if (!WriteAll(fd, text)) throw StreamWriteError();
}

// A device or a pipe cannot be replaced: it is emptied and written in place.
void WriteDevice(const std::string& path, std::string_view name, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) Fail(kCannotCreateFile, name);
  const bool written = WriteAll(fd, text);
  const bool closed = close(fd) == 0;
  if (!written || !closed) throw StreamWriteError();
}

// The permissions a newly created file gets: all read and write bits the umask
// lets through. umask can only be read by setting it, so it is put straight back.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Whether renaming a new file over the existing one would lose something the user
// keeps: a folder that may not be written takes no new file; a new file gets our
// owner and the group our files get in that folder; and the other hard links of
// the old file would keep the old text.
bool RenameWouldLoseSomething(const ResultTarget& target) {
  std::string folder = FolderOfPath(target.path);
  if (folder.empty()) folder = ".";
  struct stat folder_info {};
  if (stat(folder.c_str(), &folder_info) != 0 || faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return true;
  }
  const gid_t new_group = (folder_info.st_mode & S_ISGID) != 0 ? folder_info.st_gid : getegid();
  return target.info.st_nlink > 1 || target.info.st_uid != geteuid() || target.info.st_gid != new_group;
}

// Rewrites the file itself, keeping its owner, group, links and every other
// property. Its space is reserved first, so that a full disk is found before the
// first byte changes; on failure the file gets its old length back.
void RewriteInPlace(const ResultTarget& target, std::string_view name, std::string_view text, ExistingEntry existing) {
  const int no_follow = existing == ExistingEntry::kRegularOnly ? O_NOFOLLOW : 0;
  FileDescriptor file(open(target.path.c_str(), O_WRONLY | O_CLOEXEC | no_follow));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) Fail(kCannotCreateFile, name);

  if (!text.empty()) {
    int reserved = 0;
    do {
      reserved = posix_fallocate(file.get(), 0, static_cast<off_t>(text.size()));
    } while (reserved == EINTR);
    if (reserved != 0) {
      // A reservation that got part way may have lengthened the file.
      if (ftruncate(file.get(), info.st_size) != 0) Fail(kRewriteIncomplete, name);
      Fail(reserved == ENOSPC || reserved == EDQUOT ? kNotEnoughSpace : kCannotCreateFile, name);
    }
  }
  if (!WriteAll(file.get(), text) || ftruncate(file.get(), static_cast<off_t>(text.size())) != 0 ||
      fsync(file.get()) != 0 || !file.Close()) {
    Fail(kRewriteIncomplete, name);
  }
}

// Writes the whole text to a new file in the target's folder and only then renames
// it over the target, so a failed save leaves the old file as it was.
void ReplaceFile(const ResultTarget& target, std::string_view name, std::string_view text) {
  TemporaryFile temporary(target.path);
  if (!temporary.created()) Fail(kCannotCreateFile, name);
  const mode_t mode = target.exists ? target.info.st_mode & 07777 : NewFileMode();
  if (fchmod(temporary.fd(), mode) != 0) Fail(kCannotCreateFile, name);
  // fsync so that a crash after the rename cannot leave an empty file in its place.
  if (!WriteAll(temporary.fd(), text) || fsync(temporary.fd()) != 0 || !temporary.Close()) {
    throw StreamWriteError();
  }
  if (!temporary.RenameTo(target.path)) Fail(kCannotCreateFile, name);
}

void SaveRegularFile(const ResultTarget& target, std::string_view name, std::string_view text, ExistingEntry existing) {
  if (!target.exists) return ReplaceFile(target, name, text);
  // A file the user may not write is not replaced, just as it could not be emptied.
  if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) Fail(kCannotCreateFile, name);
  if (RenameWouldLoseSomething(target)) return RewriteInPlace(target, name, text, existing);
  ReplaceFile(target, name, text);
}

}  // namespace

void SaveResultFile(std::string_view name, std::string_view text, ExistingEntry existing) {
  if (name.empty() || name.find('\0') != std::string_view::npos) Fail(kCannotCreateFile, name);
  if (existing == ExistingEntry::kRegularOnly) {
    const ResultTarget entry = EntryItself(name);
    if (entry.exists && S_ISLNK(entry.info.st_mode)) Fail(kLinkNotFollowed, name);
    if (entry.exists && !S_ISREG(entry.info.st_mode)) Fail(kNotARegularFile, name);
    return SaveRegularFile(entry, name, text, existing);
  }

  ResultTarget target;
  if (!FollowLinks(name, target)) Fail(kCannotCreateFile, name);
  if (target.descriptor >= 0) return WriteToOwnDescriptor(target.descriptor, name, text);
  if (target.exists && !S_ISREG(target.info.st_mode)) return WriteDevice(target.path, name, text);
  SaveRegularFile(target, name, text, existing);
}

void WriteResult(int fd, std::string_view text) {
  if (!WriteAll(fd, text)) throw StreamWriteError();
}

}  // namespace kelvaro

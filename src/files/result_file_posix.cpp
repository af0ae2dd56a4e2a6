#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "files/ending_signals.h"
#include "files/file_descriptor.h"
#include "files/file_rules.h"
#include "files/result_file.h"
#include "files/result_target.h"
#include "files/temporary_file.h"
#include "platform/system_reason.h"

namespace kelvaro {
namespace {

[[noreturn]] void Fail(std::string_view message, std::string_view name) { throw Error(FillMessage(message, name)); }

// Fails with what the system answered to the call that failed last (or `error`).
[[noreturn]] void FailWithReason(std::string_view message, std::string_view name, int error = errno) {
  throw FileError(FillMessage(message, name), SystemReason(error, name));
}

[[noreturn]] void ThrowStreamWriteError(std::string_view name, int error = errno) {
  throw StreamWriteError(SystemReason(error, name));
}

// Writes the whole text; a write that fails or puts nothing in gives false, with
// errno saying why (0 for nothing put in).
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = write(fd, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) errno = 0;
    if (count <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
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

}  // namespace

// What is left to do once a save is prepared.
struct PreparedSave::State {
  enum class Step { kOwnDescriptor, kDevice, kRename, kInPlace };

  Step step = Step::kRename;
  std::string name;
  std::string path;
  std::string_view text;
  int descriptor = -1;
  std::optional<TemporaryFile> temporary;
  std::optional<FileDescriptor> file;
  off_t old_size = 0;
  bool reserved = false;
  bool committed = false;

  State(std::string_view name_given, std::string_view text_given) : name(name_given), text(text_given) {}
  ~State() {
    // A reservation that was never used gives the file its old length back.
    if (reserved && !committed && text.size() > static_cast<std::size_t>(old_size)) {
      const HeldEndingSignals held;
      static_cast<void>(ftruncate(file->get(), old_size));
    }
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // One of the process's own descriptors is written where it stands, as a shell
  // redirect to it would: appending stays appending and nothing is replaced.
  void PrepareOwnDescriptor() {
    step = Step::kOwnDescriptor;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0) FailWithReason(kCannotCreateFile, name);
    if ((flags & O_ACCMODE) == O_RDONLY) FailWithReason(kCannotCreateFile, name, EBADF);
  }

  // Writes the whole text to a new file in the target's folder, which Commit
  // renames over the target, so a failed save leaves the old file as it was.
  void PrepareRename(const ResultTarget& target) {
    step = Step::kRename;
    temporary.emplace(target.path);
    if (!temporary->created()) FailWithReason(kCannotCreateFile, name, temporary->error());
    // A mode the file system cannot keep (FAT answers ENOSYS or EPERM) is no
    // reason to refuse the save: such a file system gives its files one mode.
    static_cast<void>(fchmod(temporary->fd(), target.exists ? target.info.st_mode & 07777 : NewFileMode()));
    // fsync so that a crash after the rename cannot leave an empty file in its place.
    if (!WriteAll(temporary->fd(), text) || fsync(temporary->fd()) != 0) ThrowStreamWriteError(name);
    if (!temporary->Close()) ThrowStreamWriteError(name);
  }

  // Opens the file itself, to keep its owner, group, links and every other
  // property, and reserves its space, so that a full disk is found before the
  // first byte changes.
  void PrepareInPlace(ExistingEntry existing) {
    step = Step::kInPlace;
    const int no_follow = existing == ExistingEntry::kRegularOnly ? O_NOFOLLOW : 0;
    file.emplace(open(path.c_str(), O_WRONLY | O_CLOEXEC | no_follow));
    if (file->get() < 0) FailWithReason(kCannotCreateFile, name);
    struct stat info {};
    if (fstat(file->get(), &info) != 0) FailWithReason(kCannotCreateFile, name);
    if (!S_ISREG(info.st_mode)) Fail(kCannotCreateFile, name);
    old_size = info.st_size;
    if (text.empty()) return;
    const HeldEndingSignals held;
    int result = 0;
    do {
      result = posix_fallocate(file->get(), 0, static_cast<off_t>(text.size()));
    } while (result == EINTR);
    reserved = result == 0;
    if (reserved) return;
    // A reservation that got part way may have lengthened the file.
    if (ftruncate(file->get(), old_size) != 0) Fail(kRewriteIncomplete, name);
    if (result == ENOSPC || result == EDQUOT) Fail(kNotEnoughSpace, name);
    FailWithReason(kCannotCreateFile, name, result);
  }

  // A device or a pipe cannot be replaced: it is opened, emptied where it can be,
  // and written in place.
  void PrepareDevice(const struct stat& info) {
    step = Step::kDevice;
    if (S_ISDIR(info.st_mode)) FailWithReason(kCannotCreateFile, name, EISDIR);
    file.emplace(open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file->get() < 0) FailWithReason(kCannotCreateFile, name);
  }

  void PrepareRegularFile(const ResultTarget& target, ExistingEntry existing) {
    path = target.path;
    if (!target.exists) return PrepareRename(target);
    // A file the user may not write is not replaced, just as it could not be emptied.
    if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) FailWithReason(kCannotCreateFile, name);
    if (RenameWouldLoseSomething(target)) return PrepareInPlace(existing);
    PrepareRename(target);
  }

  // Writes the text over the old one and cuts the file to its length. Signals
  // that end the program wait until the file holds the one text or the other.
  void RewriteInPlace() {
    const HeldEndingSignals held;
    if (!WriteAll(file->get(), text) || ftruncate(file->get(), static_cast<off_t>(text.size())) != 0 ||
        fsync(file->get()) != 0 || !file->Close()) {
      Fail(kRewriteIncomplete, name);
    }
  }

  void Commit() {
    committed = true;
    switch (step) {
      case Step::kOwnDescriptor:
        if (!WriteAll(descriptor, text)) ThrowStreamWriteError(name);
        break;
      case Step::kDevice:
        if (!WriteAll(file->get(), text)) ThrowStreamWriteError(name);
        if (!file->Close()) ThrowStreamWriteError(name);
        break;
      case Step::kRename:
        if (!temporary->RenameTo(path)) FailWithReason(kCannotCreateFile, name, temporary->error());
        break;
      case Step::kInPlace:
        RewriteInPlace();
        break;
    }
  }
};

PreparedSave::PreparedSave(std::string_view name, std::string_view text, ExistingEntry existing)
    : state_(std::make_unique<State>(name, text)) {
  if (name.empty() || name.find('\0') != std::string_view::npos) FailWithReason(kCannotCreateFile, name, EINVAL);
  if (existing == ExistingEntry::kRegularOnly) {
    const ResultTarget entry = EntryItself(name);
    if (entry.exists && S_ISLNK(entry.info.st_mode)) Fail(kLinkNotFollowed, name);
    if (entry.exists && !S_ISREG(entry.info.st_mode)) Fail(kNotARegularFile, name);
    state_->PrepareRegularFile(entry, existing);
    return;
  }

  ResultTarget target;
  if (!FollowLinks(name, target)) FailWithReason(kCannotCreateFile, name, ELOOP);
  state_->path = target.path;
  state_->descriptor = target.descriptor;
  if (target.descriptor >= 0) {
    state_->PrepareOwnDescriptor();
  } else if (target.exists && !S_ISREG(target.info.st_mode)) {
    state_->PrepareDevice(target.info);
  } else {
    state_->PrepareRegularFile(target, existing);
  }
}

PreparedSave::~PreparedSave() = default;
PreparedSave::PreparedSave(PreparedSave&&) noexcept = default;
PreparedSave& PreparedSave::operator=(PreparedSave&&) noexcept = default;

void PreparedSave::Commit() { state_->Commit(); }

void SaveResultFile(std::string_view name, std::string_view text, ExistingEntry existing) {
  PreparedSave(name, text, existing).Commit();
}

void WriteResult(int fd, std::string_view text) {
  if (!WriteAll(fd, text)) ThrowStreamWriteError("");
}

}  // namespace kelvaro

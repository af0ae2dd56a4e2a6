#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "files/file_rules.h"
#include "files/result_file.h"
#include "platform/system_reason.h"
#include "platform/windows_text.h"

namespace kelvaro {
namespace {

[[noreturn]] void Fail(std::string_view message, std::string_view name) { throw Error(FillMessage(message, name)); }

// One WriteFile takes at most a DWORD's count.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
constexpr std::string_view kSuffix = ".kelvaro-";
constexpr int kNameAttempts = 100;

// Closes the handle on every way out of the scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  void Reset(HANDLE handle) {
    if (valid()) CloseHandle(handle_);
    handle_ = handle;
  }
  /// Closes it now; false when the system reports a failure.
  bool Close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    DWORD count = 0;
    if (WriteFile(handle, text.data(), static_cast<DWORD>(std::min(text.size(), kLargestWrite)), &count, nullptr) ==
            0 ||
        count == 0) {
      return false;
    }
    text.remove_prefix(count);
  }
  return true;
}

// The temporary files a console interrupt removes (Ctrl+C, Ctrl+Break, a closed
// console window), a result and its picture: fixed buffers, since the handler
// runs on a thread of its own.
constexpr int kSlots = 2;
struct PendingSlot {
  wchar_t path[32768];
  std::atomic<bool> armed;
};
PendingSlot g_slots[kSlots];

BOOL WINAPI RemovePendingOnInterrupt(DWORD) {
  for (PendingSlot& slot : g_slots) {
    if (slot.armed.exchange(false)) DeleteFileW(slot.path);
  }
  return FALSE;  // the process ends as it would have
}

// A console event that ends the program waits while a file is rewritten in place,
// so that the file holds its old text or the whole new one, never a mix.
SRWLOCK g_rewrite = SRWLOCK_INIT;

BOOL WINAPI WaitForRewrite(DWORD) {
  AcquireSRWLockShared(&g_rewrite);
  ReleaseSRWLockShared(&g_rewrite);
  return FALSE;
}

class HeldConsoleEvents {
 public:
  HeldConsoleEvents() {
    AcquireSRWLockExclusive(&g_rewrite);
    SetConsoleCtrlHandler(WaitForRewrite, TRUE);
  }
  ~HeldConsoleEvents() {
    ReleaseSRWLockExclusive(&g_rewrite);
    SetConsoleCtrlHandler(WaitForRewrite, FALSE);
  }
  HeldConsoleEvents(const HeldConsoleEvents&) = delete;
  HeldConsoleEvents& operator=(const HeldConsoleEvents&) = delete;
};

// ".NAME.kelvaro-XXXXXX" beside the target, XXXXXX random digits; a long NAME is
// cut so that the whole still fits in one file-name component.
std::wstring NameBeside(std::string_view target, std::random_device& random) {
  const std::string_view base = BaseName(target).substr(0, kLongestFileName - 1 - kSuffix.size() - 6);
  return WideText(FolderOfPath(target) + "." + std::string(base) + std::string(kSuffix) +
                  std::to_string(100000 + random() % 900000));
}

// A new file beside the target, removed on every way out that does not move it
// into place. It is opened with delete sharing, so that the interrupt handler can
// remove it while it is open.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view target) {
    for (int i = 0; i < kSlots && slot_ < 0; ++i) slot_ = g_slots[i].armed ? -1 : i;
    if (slot_ < 0) {
      error_ = ERROR_TOO_MANY_OPEN_FILES;
      return;
    }
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts && !handle_.valid(); ++attempt) {
      path_ = NameBeside(target, random);
      if (path_.size() >= std::size(g_slots[slot_].path)) {
        error_ = ERROR_FILENAME_EXCED_RANGE;
        return;
      }
      handle_.Reset(CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
      error_ = handle_.valid() ? ERROR_SUCCESS : GetLastError();
      if (!handle_.valid() && error_ != ERROR_FILE_EXISTS) return;
    }
    if (!handle_.valid()) return;
    path_.copy(g_slots[slot_].path, path_.size());
    g_slots[slot_].path[path_.size()] = L'\0';
    g_slots[slot_].armed = true;
    SetConsoleCtrlHandler(RemovePendingOnInterrupt, TRUE);
    created_ = true;
  }
  ~TemporaryFile() {
    handle_.Reset(INVALID_HANDLE_VALUE);
    if (!created_) return;
    if (g_slots[slot_].armed.exchange(false)) DeleteFileW(path_.c_str());
    SetConsoleCtrlHandler(RemovePendingOnInterrupt, FALSE);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  /// GetLastError() of a creation that failed.
  DWORD error() const { return error_; }
  HANDLE handle() const { return handle_.get(); }
  const std::wstring& path() const { return path_; }
  bool Close() { return handle_.Close(); }
  /// From now on the file is the target's and stays.
  void Keep() { g_slots[slot_].armed = false; }

 private:
  Handle handle_{INVALID_HANDLE_VALUE};
  std::wstring path_;
  int slot_ = -1;
  bool created_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

// A name beside the target that nothing holds yet, for the old file while the new
// one takes its place.
std::wstring UnusedNameBeside(std::string_view target) {
  std::random_device random;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::wstring name = NameBeside(target, random);
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return name;
  }
  return std::wstring();
}

// DOS device names (CON, NUL, COM1, ...), with any extension, stand for a device in
// every folder.
bool IsDeviceName(std::string_view base) {
  std::string stem(base.substr(0, base.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$") {
    return true;
  }
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

// What is left to do once a save is prepared.
struct PreparedSave::State {
  enum class Step { kDevice, kNewFile, kReplace, kInPlace };

  Step step = Step::kNewFile;
  std::string name;
  std::wstring target;
  std::string_view text;
  Handle file{INVALID_HANDLE_VALUE};
  std::optional<TemporaryFile> temporary;
  std::uint64_t old_size = 0;
  bool lengthened = false;
  bool committed = false;

  State(std::string_view name_given, std::string_view text_given)
      : name(name_given), target(WideText(name_given)), text(text_given) {}
  ~State() {
    // A lengthening that was never used gives the file its old length back.
    if (lengthened && !committed) SetLength(old_size);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  [[noreturn]] void FailWithReason(std::string_view message, DWORD error = GetLastError()) const {
    throw FileError(FillMessage(message, name), SystemReason(static_cast<int>(error), name));
  }

  bool SetLength(std::uint64_t size) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(file.get()) != 0;
  }

  // Writes the whole text into a new file beside the target and flushes it to the
  // disk, so that a crash after the move cannot leave an empty file in its place.
  void PrepareTemporary(Step next, std::string_view beside) {
    step = next;
    if (!temporary->created()) FailWithReason(kCannotCreateFile, temporary->error());
    if (!WriteAll(temporary->handle(), text) || FlushFileBuffers(temporary->handle()) == 0) {
      throw StreamWriteError(LastSystemReason(beside));
    }
    if (!temporary->Close()) throw StreamWriteError(LastSystemReason(beside));
  }

  // Rewrites the file itself, keeping every link and property. A file that grows
  // is lengthened first, so that a full disk is found before the first byte
  // changes; on failure it gets its old length back.
  void PrepareInPlace() {
    step = Step::kInPlace;
    if (text.size() <= old_size) return;
    const HeldConsoleEvents held;
    if (SetLength(text.size())) {
      lengthened = true;
      return;
    }
    const DWORD error = GetLastError();
    if (!SetLength(old_size)) Fail(kRewriteIncomplete, name);
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) Fail(kNotEnoughSpace, name);
    FailWithReason(kCannotCreateFile, error);
  }

  // Replaces the existing file by the finished new one. ReplaceFileW gives the new
  // file the old one's security, attributes, creation time and streams, which a
  // rename would lose. The old file waits under a backup name until the new one
  // stands in its place, and comes back when the replacement fails half way.
  void ReplaceExisting() {
    const std::wstring backup = UnusedNameBeside(NarrowText(target));
    if (backup.empty()) Fail(kCannotCreateFile, name);
    if (ReplaceFileW(target.c_str(), temporary->path().c_str(), backup.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr) == 0) {
      const DWORD error = GetLastError();
      if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
      }
      FailWithReason(kCannotCreateFile, error);
    }
    temporary->Keep();
    DeleteFileW(backup.c_str());
  }

  // Console events that end the program wait until the file holds the one text or
  // the other.
  void RewriteInPlace() {
    const HeldConsoleEvents held;
    LARGE_INTEGER position{};
    if (SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN) == 0 || !WriteAll(file.get(), text) ||
        SetEndOfFile(file.get()) == 0 || FlushFileBuffers(file.get()) == 0 || !file.Close()) {
      Fail(kRewriteIncomplete, name);
    }
  }

  void Commit() {
    committed = true;
    switch (step) {
      case Step::kDevice:
        if (!WriteAll(file.get(), text) || !file.Close()) throw StreamWriteError(LastSystemReason(name));
        break;
      case Step::kNewFile:
        if (MoveFileExW(temporary->path().c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
          FailWithReason(kCannotCreateFile);
        }
        temporary->Keep();
        break;
      case Step::kReplace:
        ReplaceExisting();
        break;
      case Step::kInPlace:
        RewriteInPlace();
        break;
    }
  }
};

PreparedSave::PreparedSave(std::string_view name, std::string_view text, ExistingEntry existing)
    : state_(std::make_unique<State>(name, text)) {
  State& state = *state_;
  if (name.empty() || name.find('\0') != std::string_view::npos)
    state.FailWithReason(kCannotCreateFile, ERROR_INVALID_NAME);
  // The entry itself: a link's attributes say it is one.
  const DWORD attributes = GetFileAttributesW(state.target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (existing == ExistingEntry::kRegularOnly) {
    if (exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) Fail(kLinkNotFollowed, name);
    if ((exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) || IsDeviceName(BaseName(name))) {
      Fail(kNotARegularFile, name);
    }
  }

  // Opening for writing follows links and tells a device or a pipe from a file; a
  // file that may not be written (read-only, or open elsewhere) is not replaced.
  state.file.Reset(CreateFileW(state.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!state.file.valid()) {
    const DWORD error = GetLastError();
    if (exists || error != ERROR_FILE_NOT_FOUND) state.FailWithReason(kCannotCreateFile, error);
    state.temporary.emplace(name);
    state.PrepareTemporary(State::Step::kNewFile, name);
    return;
  }
  if (GetFileType(state.file.get()) != FILE_TYPE_DISK) {
    if (existing == ExistingEntry::kRegularOnly) Fail(kNotARegularFile, name);
    state.step = State::Step::kDevice;
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(state.file.get(), &info) == 0) state.FailWithReason(kCannotCreateFile);
  state.old_size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;

  // A link is kept and its final target replaced.
  std::string final_name(name);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    wchar_t final_path[32768];
    const DWORD length =
        GetFinalPathNameByHandleW(state.file.get(), final_path, std::size(final_path), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= std::size(final_path)) state.FailWithReason(kCannotCreateFile);
    state.target.assign(final_path, length);
    final_name = NarrowText(state.target);
  }

  // Replacing would split the file's hard links; a folder that takes no new file
  // leaves only the rewrite.
  if (info.nNumberOfLinks == 1) {
    state.temporary.emplace(final_name);
    if (state.temporary->created()) {
      state.file.Close();
      state.PrepareTemporary(State::Step::kReplace, final_name);
      return;
    }
    state.temporary.reset();
  }
  state.PrepareInPlace();
}

PreparedSave::~PreparedSave() = default;
PreparedSave::PreparedSave(PreparedSave&&) noexcept = default;
PreparedSave& PreparedSave::operator=(PreparedSave&&) noexcept = default;

void PreparedSave::Commit() { state_->Commit(); }

void SaveResultFile(std::string_view name, std::string_view text, ExistingEntry existing) {
  PreparedSave(name, text, existing).Commit();
}

void WriteResult(int fd, std::string_view text) {
  // The C library's text mode would put a CR before every LF.
  _setmode(fd, _O_BINARY);
  while (!text.empty()) {
    const int count = _write(fd, text.data(), static_cast<unsigned>(std::min<std::size_t>(text.size(), INT_MAX)));
    if (count <= 0) throw StreamWriteError();
    text.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace kelvaro

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "files/file_rules.h"
#include "files/result_file.h"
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

// The temporary file a console interrupt removes (Ctrl+C, Ctrl+Break, a closed
// console window): a fixed buffer, since the handler runs on a thread of its own.
wchar_t g_pending_path[32768];
std::atomic<bool> g_pending = false;

BOOL WINAPI RemovePendingOnInterrupt(DWORD) {
  if (g_pending.exchange(false)) DeleteFileW(g_pending_path);
  return FALSE;  // the process ends as it would have
}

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
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts && !handle_.valid(); ++attempt) {
      path_ = NameBeside(target, random);
      if (path_.size() >= std::size(g_pending_path)) return;
      handle_.Reset(CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!handle_.valid() && GetLastError() != ERROR_FILE_EXISTS) return;
    }
    if (!handle_.valid()) return;
    path_.copy(g_pending_path, path_.size());
    g_pending_path[path_.size()] = L'\0';
    g_pending = true;
    SetConsoleCtrlHandler(RemovePendingOnInterrupt, TRUE);
  }
  ~TemporaryFile() {
    handle_.Reset(INVALID_HANDLE_VALUE);
    if (g_pending.exchange(false)) DeleteFileW(path_.c_str());
    SetConsoleCtrlHandler(RemovePendingOnInterrupt, FALSE);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return handle_.valid(); }
  HANDLE handle() const { return handle_.get(); }
  const std::wstring& path() const { return path_; }
  bool Close() { return handle_.Close(); }
  /// From now on the file is the target's and stays.
  void Keep() { g_pending = false; }

 private:
  Handle handle_{INVALID_HANDLE_VALUE};
  std::wstring path_;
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

// Writes the whole text into the new file and flushes it to the disk, so that a
// crash after the move cannot leave an empty file in the target's place.
void WriteTemporary(TemporaryFile& temporary, std::string_view text) {
  if (!WriteAll(temporary.handle(), text) || FlushFileBuffers(temporary.handle()) == 0 || !temporary.Close()) {
    throw StreamWriteError();
  }
}

void CreateNewFile(const std::wstring& target, std::string_view name, std::string_view text) {
  TemporaryFile temporary(name);
  if (!temporary.created()) Fail(kCannotCreateFile, name);
  WriteTemporary(temporary, text);
  if (MoveFileExW(temporary.path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    Fail(kCannotCreateFile, name);
  }
  temporary.Keep();
}

// Replaces the existing file by a finished new one. ReplaceFileW gives the new file
// the old one's security, attributes, creation time and streams, which a rename
// would lose. The old file waits under a backup name until the new one stands in
// its place, and comes back when the replacement fails half way.
void ReplaceExistingFile(TemporaryFile& temporary, const std::wstring& target, std::string_view name,
                         std::string_view text) {
  WriteTemporary(temporary, text);
  const std::wstring backup = UnusedNameBeside(NarrowText(target));
  if (backup.empty()) Fail(kCannotCreateFile, name);
  if (ReplaceFileW(target.c_str(), temporary.path().c_str(), backup.c_str(),
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr) == 0) {
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
      MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    Fail(kCannotCreateFile, name);
  }
  temporary.Keep();
  DeleteFileW(backup.c_str());
}

// Rewrites the file itself, keeping every link and property. A file that grows is
// lengthened first, so that a full disk is found before the first byte changes; on
// failure it gets its old length back.
void RewriteInPlace(HANDLE file, std::uint64_t old_size, std::string_view name, std::string_view text) {
  LARGE_INTEGER position{};
  if (text.size() > old_size) {
    position.QuadPart = static_cast<LONGLONG>(text.size());
    if (SetFilePointerEx(file, position, nullptr, FILE_BEGIN) == 0 || SetEndOfFile(file) == 0) {
      const DWORD error = GetLastError();
      position.QuadPart = static_cast<LONGLONG>(old_size);
      if (SetFilePointerEx(file, position, nullptr, FILE_BEGIN) == 0 || SetEndOfFile(file) == 0) {
        Fail(kRewriteIncomplete, name);
      }
      Fail(error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kNotEnoughSpace : kCannotCreateFile, name);
    }
  }
  position.QuadPart = 0;
  if (SetFilePointerEx(file, position, nullptr, FILE_BEGIN) == 0 || !WriteAll(file, text) || SetEndOfFile(file) == 0 ||
      FlushFileBuffers(file) == 0) {
    Fail(kRewriteIncomplete, name);
  }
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

void SaveResultFile(std::string_view name, std::string_view text, ExistingEntry existing) {
  if (name.empty() || name.find('\0') != std::string_view::npos) Fail(kCannotCreateFile, name);
  std::wstring target = WideText(name);
  // The entry itself: a link's attributes say it is one.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (existing == ExistingEntry::kRegularOnly) {
    if (exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) Fail(kLinkNotFollowed, name);
    if ((exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) || IsDeviceName(BaseName(name))) {
      Fail(kNotARegularFile, name);
    }
  }

  // Opening for writing follows links and tells a device or a pipe from a file; a
  // file that may not be written (read-only, or open elsewhere) is not replaced.
  Handle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    if (exists || GetLastError() != ERROR_FILE_NOT_FOUND) Fail(kCannotCreateFile, name);
    return CreateNewFile(target, name, text);
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    if (existing == ExistingEntry::kRegularOnly) Fail(kNotARegularFile, name);
    if (!WriteAll(file.get(), text) || !file.Close()) throw StreamWriteError();
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file.get(), &info) == 0) Fail(kCannotCreateFile, name);
  const std::uint64_t old_size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;

  // A link is kept and its final target replaced.
  std::string final_name(name);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    wchar_t final_path[32768];
    const DWORD length = GetFinalPathNameByHandleW(file.get(), final_path, std::size(final_path), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= std::size(final_path)) Fail(kCannotCreateFile, name);
    target.assign(final_path, length);
    final_name = NarrowText(target);
  }

  // Replacing would split the file's hard links; a folder that takes no new file
  // leaves only the rewrite.
  if (info.nNumberOfLinks == 1) {
    TemporaryFile temporary(final_name);
    if (temporary.created()) {
      file.Close();
      return ReplaceExistingFile(temporary, target, name, text);
    }
  }
  RewriteInPlace(file.get(), old_size, name, text);
  if (!file.Close()) Fail(kRewriteIncomplete, name);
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

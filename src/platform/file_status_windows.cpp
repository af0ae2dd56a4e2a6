#include <windows.h>

#include <string>

#include "platform/file_status.h"
#include "platform/windows_text.h"

namespace kelvaro {
namespace {

// The volume and file index of the entry the name leads to; false when it cannot
// be opened. Opening follows links, and with no access rights it also works for
// folders and for files that others hold open. A name with "*" or "?" is refused.
bool FileIdentity(std::string_view name, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = CreateFileW(WideText(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  return known;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The identity of a standard stream that is a file on a disk (not a console or a pipe).
bool StreamIdentity(StandardStream stream, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = GetStdHandle(stream == StandardStream::kInput ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &info) != 0;
}

}  // namespace

EntryKind KindOfEntry(std::string_view name) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!FileIdentity(name, info)) return EntryKind::kNone;
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kOther;
}

bool AreSameFile(std::string_view first, std::string_view second) {
  BY_HANDLE_FILE_INFORMATION first_info{};
  BY_HANDLE_FILE_INFORMATION second_info{};
  return FileIdentity(first, first_info) && FileIdentity(second, second_info) && SameIdentity(first_info, second_info);
}

bool MayCreateFilesIn(std::string_view) { return true; }

bool IsStandardStreamFile(StandardStream stream, std::string_view name) {
  BY_HANDLE_FILE_INFORMATION stream_info{};
  BY_HANDLE_FILE_INFORMATION name_info{};
  return StreamIdentity(stream, stream_info) && FileIdentity(name, name_info) && SameIdentity(stream_info, name_info);
}

bool AreStandardStreamsOneFile() {
  BY_HANDLE_FILE_INFORMATION input{};
  BY_HANDLE_FILE_INFORMATION output{};
  return StreamIdentity(StandardStream::kInput, input) && StreamIdentity(StandardStream::kOutput, output) &&
         SameIdentity(input, output);
}

}  // namespace kelvaro

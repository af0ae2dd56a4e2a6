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

}  // namespace

EntryKind KindOfEntry(std::string_view name) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!FileIdentity(name, info)) return EntryKind::kNone;
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kOther;
}

bool AreSameFile(std::string_view first, std::string_view second) {
  BY_HANDLE_FILE_INFORMATION first_info{};
  BY_HANDLE_FILE_INFORMATION second_info{};
  return FileIdentity(first, first_info) && FileIdentity(second, second_info) &&
         first_info.dwVolumeSerialNumber == second_info.dwVolumeSerialNumber &&
         first_info.nFileIndexHigh == second_info.nFileIndexHigh &&
         first_info.nFileIndexLow == second_info.nFileIndexLow;
}

}  // namespace kelvaro

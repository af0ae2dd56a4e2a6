/*
 * Turns Windows error codes into short phrases, checking file attributes where one code has
 * several causes. LastSystemReason depends on the thread's last error, so it belongs directly
 * after the failed call. NoFileReason fetches the attributes itself and explains a failure through
 * that same path.
 */
#include <windows.h>

#include <string>

#include "platform/system_reason.h"
#include "platform/windows_text.h"

namespace kelvaro {
namespace {

// The folder part of a Windows name ("\", "/" or a drive's ":"), "." for none.
std::string FolderOf(std::string_view name) {
  const std::size_t end = name.find_last_of("\\/:");
  if (end == std::string_view::npos) return ".";
  // The delimiter stays: "C:\x" gives "C:\", while "C:" alone would mean the current folder of
  // that drive. Likewise "C:x" gives "C:" and "a/b.txt" gives "a/".
  return std::string(name.substr(0, end + 1));
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string SystemReason(int error, std::string_view name) {
  switch (static_cast<DWORD>(error)) {
    case ERROR_SUCCESS:
      return {};
    case ERROR_FILE_NOT_FOUND:
      return IsFolder(FolderOf(name)) ? "no such file" : "no such folder";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return "no such folder";
    case ERROR_ACCESS_DENIED:
      // Opening a folder as if it were a file also fails with access denied, so the attributes
      // decide which reason is given.
      return IsFolder(std::string(name)) ? "it is a folder" : "permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "another program has it open";
    case ERROR_WRITE_PROTECT:
      return "the disk is write-protected";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "not a valid name";
    case ERROR_FILENAME_EXCED_RANGE:
      return "the name is too long";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "no space left on the disk";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "too many open files";
    default:
      return "system error " + std::to_string(error);
  }
}

std::string LastSystemReason(std::string_view name) { return SystemReason(static_cast<int>(GetLastError()), name); }

std::string NoFileReason(std::string_view name) {
  const DWORD attributes = GetFileAttributesW(WideText(name).c_str());
  // The attribute lookup reports failure only by this value; the cause is in the thread's last
  // error.
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastSystemReason(name);
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "it is a folder" : std::string();
}

}  // namespace kelvaro

/*
 * Turns errno values into short phrases, asking the file system only where the code alone leaves
 * the cause open. LastSystemReason reads errno, so it has to run before another call can change
 * it. NoFileReason makes its own lookup and passes on that lookup's error.
 */
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/system_reason.h"

namespace kelvaro {
namespace {

// The folder part of a POSIX name, "." for none.
std::string FolderOf(std::string_view name) {
  // "a/b.txt" gives "a". "/b.txt" gives "/", since cutting at position 0 would leave an empty
  // name, which stat rejects.
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(name.substr(0, slash));
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string SystemReason(int error, std::string_view name) {
  switch (error) {
    case 0:
      return {};
    case ENOENT:
      // ENOENT covers a missing last part and a missing folder before it, so the folder is looked
      // up to tell them apart.
      return IsFolder(FolderOf(name)) ? "no such file" : "no such folder";
    case ENOTDIR:
      // Some part used as a folder exists but is something else.
      return "no such folder";
    case EISDIR:
      return "it is a folder";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only file system";
    case EINVAL:
      return "not a valid name";
    case ENAMETOOLONG:
      return "the name is too long";
    case ELOOP:
      return "too many symbolic links";
    case ENOSPC:
      return "no space left on the disk";
    case EDQUOT:
      return "disk quota exceeded";
    case EFBIG:
      return "file too large";
    case EMFILE:
    case ENFILE:
      return "too many open files";
    case ETXTBSY:
      return "the file is busy";
    case EIO:
      return "input/output error";
    default:
      return "system error " + std::to_string(error);
  }
}

std::string LastSystemReason(std::string_view name) { return SystemReason(errno, name); }

std::string NoFileReason(std::string_view name) {
  struct stat info {};
  if (stat(std::string(name).c_str(), &info) != 0) return LastSystemReason(name);
  return S_ISDIR(info.st_mode) ? "it is a folder" : std::string();
}

}  // namespace kelvaro

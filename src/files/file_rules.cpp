#include "files/file_rules.h"

#include <sys/stat.h>

namespace kelvaro {
namespace {

// stat() of the name taken literally, following symbolic links; false for an empty
// name or one holding a zero byte, which no file can carry.
bool StatName(std::string_view name, struct stat& info) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  return stat(std::string(name).c_str(), &info) == 0;
}

}  // namespace

bool IsExistingFile(std::string_view name) {
  struct stat info {};
  return StatName(name, info) && !S_ISDIR(info.st_mode);
}

bool IsExistingFolder(std::string_view name) {
  struct stat info {};
  return StatName(name, info) && S_ISDIR(info.st_mode);
}

bool IsSameFile(std::string_view first, std::string_view second) {
  struct stat first_info {};
  struct stat second_info {};
  return StatName(first, first_info) && StatName(second, second_info) && first_info.st_dev == second_info.st_dev &&
         first_info.st_ino == second_info.st_ino;
}

std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string InitialFolder(std::string_view folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

}  // namespace kelvaro

/*
 * Answers both questions through stat, which follows links, so a link whose target is gone counts
 * as no entry.
 */
#include <sys/stat.h>

#include <string>

#include "platform/file_status.h"

namespace kelvaro {
namespace {

bool StatName(std::string_view name, struct stat& info) { return stat(std::string(name).c_str(), &info) == 0; }

}  // namespace

EntryKind KindOfEntry(std::string_view name) {
  struct stat info {};
  if (!StatName(name, info)) return EntryKind::kNone;
  return S_ISDIR(info.st_mode) ? EntryKind::kFolder : EntryKind::kOther;
}

bool AreSameFile(std::string_view first, std::string_view second) {
  struct stat first_info {};
  struct stat second_info {};
  // Inode numbers repeat across devices, so both must match; a name that cannot be found equals
  // nothing, itself included.
  return StatName(first, first_info) && StatName(second, second_info) && first_info.st_dev == second_info.st_dev &&
         first_info.st_ino == second_info.st_ino;
}

}  // namespace kelvaro

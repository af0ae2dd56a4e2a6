#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace kelvaro {

/// The entry a file name finally stands for once its symbolic links are followed,
/// so that a link is kept and its target written. The entry may not exist yet.
struct ResultTarget {
  std::string path;
  bool exists = false;
  struct stat info {};  ///< lstat() of path, when exists
  /// The process's own open descriptor that the name leads to through
  /// /proc/self/fd (as /dev/stdout and /dev/fd/N do), or -1.
  int descriptor = -1;
};

/// Follows the name's symbolic links to the entry they end at. Gives false when a
/// link cannot be read or the chain of links is too long.
bool FollowLinks(std::string_view name, ResultTarget& target);

/// The entry under the name itself, a symbolic link included, without following it.
ResultTarget EntryItself(std::string_view name);

}  // namespace kelvaro

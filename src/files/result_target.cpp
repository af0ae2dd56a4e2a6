#include "files/result_target.h"

#include <limits.h>
#include <unistd.h>

#include <charconv>
#include <utility>
#include <vector>

#include "files/file_rules.h"

namespace kelvaro {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The descriptor a link stands for when it lies in the process's own descriptor
// folder, whichever way that folder was reached (/dev/fd, /proc/self/fd,
// /proc/PID/fd); -1 otherwise. Such a link's text is not a usable path: a pipe's
// reads "pipe:[1234]", and a file's is the name it had when it was opened.
int OwnDescriptor(const std::string& link) {
  std::string folder = FolderOfPath(link);
  if (folder.empty()) folder = ".";
  struct stat folder_info {};
  struct stat own_folder {};
  if (stat(folder.c_str(), &folder_info) != 0 || stat("/proc/self/fd", &own_folder) != 0 ||
      !SameEntry(folder_info, own_folder)) {
    return -1;
  }
  const std::string_view number = std::string_view(link).substr(FolderOfPath(link).size());
  int descriptor = -1;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), descriptor);
  return error == std::errc() && end == number.data() + number.size() ? descriptor : -1;
}

}  // namespace

bool FollowLinks(std::string_view name, ResultTarget& target) {
  std::string path(name);
  std::vector<char> link(PATH_MAX);
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    if (lstat(path.c_str(), &target.info) != 0) {
      target.path = std::move(path);
      return true;
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.path = std::move(path);
      target.exists = true;
      return true;
    }
    target.descriptor = OwnDescriptor(path);
    if (target.descriptor >= 0) {
      target.path = std::move(path);
      return true;
    }
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) == link.size()) return false;
    const std::string_view destination(link.data(), static_cast<std::size_t>(length));
    // A relative link is relative to the folder that holds the link.
    path = destination.front() == '/' ? std::string(destination) : FolderOfPath(path) + std::string(destination);
  }
  return false;
}

ResultTarget EntryItself(std::string_view name) {
  ResultTarget target;
  target.path = std::string(name);
  target.exists = lstat(target.path.c_str(), &target.info) == 0;
  return target;
}

}  // namespace kelvaro

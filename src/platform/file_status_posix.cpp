/*
 * Answers questions about names and standard streams from what stat, fstat and faccessat report,
 * without opening anything. Each name is copied into a std::string first, because a string_view
 * need not end in a zero byte. Comparisons look at both entries only after both lookups have
 * succeeded, so a failed lookup gives false, never a match.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/file_status.h"

namespace kelvaro {
namespace {

bool StatName(std::string_view name, struct stat& info) { return stat(std::string(name).c_str(), &info) == 0; }

// Inode numbers repeat across devices, so both fields must agree. Hard links to one file compare
// equal.
bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool StatStreamFile(StandardStream stream, struct stat& info) {
  const int fd = stream == StandardStream::kInput ? STDIN_FILENO : STDOUT_FILENO;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

EntryKind KindOfEntry(std::string_view name) {
  struct stat info {};
  if (!StatName(name, info)) return EntryKind::kNone;
  return S_ISDIR(info.st_mode) ? EntryKind::kFolder : EntryKind::kOther;
}

bool AreSameFile(std::string_view first, std::string_view second) {
  struct stat first_info {};
  struct stat second_info {};
  return StatName(first, first_info) && StatName(second, second_info) && SameEntry(first_info, second_info);
}

bool MayCreateFilesIn(std::string_view folder) {
  // Adding an entry takes write and search permission together. AT_EACCESS tests the effective
  // user, as creating a file does.
  return faccessat(AT_FDCWD, std::string(folder).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsStandardStreamFile(StandardStream stream, std::string_view name) {
  struct stat stream_info {};
  struct stat name_info {};
  return StatStreamFile(stream, stream_info) && StatName(name, name_info) && SameEntry(stream_info, name_info);
}

bool AreStandardStreamsOneFile() {
  struct stat input {};
  struct stat output {};
  return StatStreamFile(StandardStream::kInput, input) && StatStreamFile(StandardStream::kOutput, output) &&
         SameEntry(input, output);
}

}  // namespace kelvaro

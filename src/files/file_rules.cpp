/*
 * Answers questions about file names in two ways: some functions ask the file system, with
 * KindOfName screening the names first, and others work on the text alone by the rules of the
 * given path style. NameOneFile combines both, so that it can also compare files that do not exist
 * yet.
 */
#include "files/file_rules.h"

#include "conversion/text/text_replace.h"
#include "platform/file_status.h"

namespace kelvaro {
namespace {

// No file can carry an empty name or one holding a zero byte.
EntryKind KindOfName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return EntryKind::kNone;
  return KindOfEntry(name);
}

// A drive's colon ends the folder part without being a separator: FolderOfPath cuts behind it, and
// JoinPath puts no "\" after "c:".
bool EndsFolderPart(char character, PathStyle style) {
  return IsFolderSeparator(character, style) || (style == PathStyle::kWindows && character == ':');
}

}  // namespace

bool IsExistingFile(std::string_view name) { return KindOfName(name) == EntryKind::kOther; }

bool IsExistingFolder(std::string_view name) { return KindOfName(name) == EntryKind::kFolder; }

bool IsSameFile(std::string_view first, std::string_view second) {
  return KindOfName(first) != EntryKind::kNone && KindOfName(second) != EntryKind::kNone && AreSameFile(first, second);
}

bool NameOneFile(std::string_view first, std::string_view second, PathStyle style) {
  if (IsSameFile(first, second)) return true;
  // Reached when the file system does not show one existing file, for instance because one is
  // still to be written; then the names and their folders decide.
  if (!EqualsIgnoringCase(BaseName(first, style), BaseName(second, style))) return false;
  std::string first_folder = FolderOfPath(first, style);
  std::string second_folder = FolderOfPath(second, style);
  // A bare name lies in the current folder, so "car.pov" and "./Car.pov" compare "." with "./",
  // which differ as text but are one folder to IsSameFile.
  if (first_folder.empty()) first_folder = ".";
  if (second_folder.empty()) second_folder = ".";
  // Equal text suffices, which also covers a folder that does not exist, where IsSameFile gives
  // false.
  return first_folder == second_folder || IsSameFile(first_folder, second_folder);
}

bool IsFolderSeparator(char character, PathStyle style) {
  return character == '/' || (style == PathStyle::kWindows && character == '\\');
}

std::string FolderOfPath(std::string_view path, PathStyle style) {
  std::size_t end = path.size();
  while (end > 0 && !EndsFolderPart(path[end - 1], style)) --end;
  return std::string(path.substr(0, end));
}

std::string_view BaseName(std::string_view path, PathStyle style) {
  return path.substr(FolderOfPath(path, style).size());
}

std::string InitialFolder(std::string_view folder, PathStyle style) {
  // The length test keeps "/" whole and makes the index size() - 2 valid. One separator at most is
  // dropped, so "pov//" gives "pov/".
  if (folder.size() > 1 && IsFolderSeparator(folder.back(), style) &&
      !(style == PathStyle::kWindows && folder[folder.size() - 2] == ':')) {
    folder.remove_suffix(1);
  }
  return std::string(folder);
}

std::string JoinPath(std::string_view folder, std::string_view name, PathStyle style) {
  std::string path(folder);
  // An empty folder adds no separator, as "car.pov" would otherwise become "/car.pov" in the root.
  if (!folder.empty() && !EndsFolderPart(folder.back(), style)) path += style == PathStyle::kWindows ? '\\' : '/';
  return path + std::string(name);
}

}  // namespace kelvaro

/*
 * Walks the library's top folders once and maps each file's normalised relative path to its real
 * path on disk. Later lookups only try a few prefixes in that map and do not touch the disk, so
 * files added afterwards are not seen.
 */
#include "preview/library_index.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "preview/ldraw_file.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kSearchFolders = {"parts/", "p/", "parts/s/", "p/48/", "models/"};
constexpr std::array<std::string_view, 3> kTopFolders = {"parts", "p", "models"};

bool IsIndexedFile(const fs::directory_entry& entry) {
  std::error_code error;
  // symlink_status: a link is not followed, whatever it points at.
  if (!fs::is_regular_file(entry.symlink_status(error)) || error) return false;
  const std::uintmax_t size = entry.file_size(error);
  return !error && size <= LibraryIndex::kLargestFile;
}

}  // namespace

LibraryIndex::LibraryIndex(const std::string& folder) {
  std::error_code error;
  for (const fs::directory_entry& top : fs::directory_iterator(fs::path(folder), error)) {
    const std::string top_name = LookupName(top.path().filename().string());
    // The settings file is taken only from the library's top level, under the same type and size
    // rules as the indexed files.
    if (top_name == "ldconfig.ldr" && IsIndexedFile(top)) config_file_ = top.path().string();
    bool searched = false;
    for (const std::string_view name : kTopFolders) searched = searched || top_name == name;
    if (!searched || !fs::is_directory(top.symlink_status(error))) continue;
    // Links to folders are not followed, so the walk stays inside the library.
    fs::recursive_directory_iterator walk(top.path(), fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      if (!IsIndexedFile(*walk)) continue;
      const std::string relative = walk->path().lexically_relative(top.path()).generic_string();
      // emplace keeps the first path walked when two files normalise to the same key, as names
      // differing only in case do.
      files_.emplace(top_name + "/" + LookupName(relative), walk->path().string());
    }
    error.clear();
  }
}

std::optional<std::string> LibraryIndex::Find(std::string_view lookup_name) const {
  for (const std::string_view folder : kSearchFolders) {
    std::string key(folder);
    // The name may carry a folder of its own: "s/a.dat" is found as "parts/s/a.dat" at the first
    // prefix, while a plain "a.dat" reaches that file only at the third.
    key += lookup_name;
    if (const auto found = files_.find(key); found != files_.end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace kelvaro

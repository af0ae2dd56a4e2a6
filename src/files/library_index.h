#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvaro {

/// A file name as the library compares it: lower case, "\" written as "/", blanks around it
/// dropped. Libraries copied from Windows keep names in any case.
std::string LookupName(std::string_view name);

/// The first bytes of a library file, at most the number asked for.
struct FileStart {
  std::string text;
  bool whole = false;  ///< the text is the whole file
};

/// Reads the start of a regular file; nothing when it cannot be opened or read, or is no
/// regular file (one swapped for a named pipe after indexing is never waited on).
std::optional<FileStart> ReadFileStart(std::string_view path, std::size_t most);

/// Where each file of an LDraw parts library lies, found by one walk of its folders "parts",
/// "p" and "models" (names in any case). Only regular files count: links and anything else
/// are left out, so no name a scene gives, and no link in the library, leads outside it, and
/// no named pipe or device is ever opened.
class LibraryIndex {
 public:
  /// Walks the library; a folder that does not exist or cannot be read gives an empty index.
  explicit LibraryIndex(std::string_view folder);

  /// The path of the file at a place in the library, given as LookupName gives it, with its
  /// top folder ("parts/s/3039s01.dat").
  std::optional<std::string> At(std::string_view place) const;

  /// The path of the file that a type-1 line names (as LookupName gives it), searched in
  /// LDraw's order: parts/, p/, parts/s/, p/48/, models/. Nothing when the library lacks it.
  std::optional<std::string> Find(std::string_view lookup_name) const;

  /// The places of the files directly in a top folder given with its "/" ("parts/"),
  /// sorted; files in its sub-folders are left out.
  std::vector<std::string> PlacesIn(std::string_view folder) const;

  /// The path of the library's LDConfig.ldr, in any case, when it has one.
  const std::optional<std::string>& ConfigFile() const { return config_file_; }

 private:
  /// Adds the files under one of the top folders, by their places under its name.
  void AddFolder(const std::string& top_name, const std::filesystem::path& top);

  /// Place in the library -> path on disk, as bytes.
  std::unordered_map<std::string, std::string> files_;
  std::optional<std::string> config_file_;
};

}  // namespace kelvaro

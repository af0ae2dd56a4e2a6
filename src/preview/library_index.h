#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvaro {

/// Where each file of an LDraw parts library lies, found by one walk of its folders "parts",
/// "p" and "models" (names in any case). Only regular files count: links and anything else
/// are left out, so a lookup never leads outside the library.
class LibraryIndex {
 public:
  /// Files larger than this are left out: no part is near it, and a picture must not read a
  /// huge file by mistake.
  static constexpr std::uintmax_t kLargestFile = 32 * 1024 * 1024;

  /// Walks the library; a folder that does not exist or cannot be read gives an empty index.
  explicit LibraryIndex(const std::string& folder);

  /// The path of the file that a type-1 line names (as LookupName gives it), searched in
  /// LDraw's order: parts/, p/, parts/s/, p/48/, models/. Nothing when the library lacks it.
  std::optional<std::string> Find(std::string_view lookup_name) const;

  /// The path of the library's LDConfig.ldr, in any case, when it has one.
  const std::optional<std::string>& ConfigFile() const { return config_file_; }

 private:
  /// Lower-case path inside the library, "/" between folders -> path on disk.
  std::unordered_map<std::string, std::string> files_;
  std::optional<std::string> config_file_;
};

}  // namespace kelvaro

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "conversion/ldraw/part_library.h"

namespace kelvaro {

/// An LDraw parts library on disk: the folder that holds "parts" (with its "s"
/// sub-folder) and "p".
class PartLibraryFolder final : public PartLibrary {
 public:
  explicit PartLibraryFolder(std::string folder) : folder_(std::move(folder)) {}

  /// The library that the environment variable LDRAWDIR names, when it is set and
  /// not empty; whether the folder exists is found out part by part.
  static std::optional<PartLibraryFolder> FromEnvironment();

  /// Reads the first line of FOLDER/parts/FILE, "\" taken as "/"; where a library
  /// copied from Windows keeps upper-case names and ours are lower case (or the
  /// other way round), the name in lower case is tried as well.
  std::optional<std::string> PartTitle(std::string_view file) const override;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace kelvaro

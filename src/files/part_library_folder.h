#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "conversion/ldraw/part_library.h"
#include "files/library_index.h"

namespace kelvaro {

/// An LDraw parts library on disk: the folder that holds "parts" (with its "s"
/// sub-folder) and "p".
///
/// The first title asked for indexes the library once; every later one is looked
/// up in that index, so a scene that names a part a hundred thousand times costs
/// no failed open for each. Only regular files of "parts" are read, and only their
/// first bytes: a name such as "../../x.dat" finds nothing, and a named pipe or a
/// device standing there is never opened for a wait.
class PartLibraryFolder final : public PartLibrary {
 public:
  /// The most bytes of a part that are read for its first line.
  static constexpr std::size_t kTitleBytes = 4096;

  explicit PartLibraryFolder(std::string folder) : folder_(std::move(folder)) {}

  /// The library that the environment variable LDRAWDIR names, when it is set and
  /// not empty; whether the folder exists is found out when a title is asked for.
  static std::optional<PartLibraryFolder> FromEnvironment();

  /// The title in the first line of the part FILE of "parts", found as LookupName
  /// compares names.
  std::optional<std::string> PartTitle(std::string_view file) const override;

  /// Reads the title of every part of "parts" the first time, and looks them up after.
  std::optional<std::string> PartWithTitle(std::string_view title) const override;

  const std::string& Folder() const { return folder_; }

 private:
  const LibraryIndex& Index() const;

  std::string folder_;
  mutable std::optional<LibraryIndex> index_;
  /// Title -> the first part with it, once a title was looked for.
  mutable std::optional<std::map<std::string, std::string, std::less<>>> parts_by_title_;
};

}  // namespace kelvaro

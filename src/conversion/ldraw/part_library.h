#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

/// The user's LDraw parts library, which a reader may ask to tell apart files
/// that a scene names alike (LGEO writes 6153a.dat and 6153b.dat both as lg_6153).
class PartLibrary {
 public:
  virtual ~PartLibrary() = default;

  /// The title of the library's part FILE ("3039.dat", "s\3039s01.dat"): the text
  /// of its first line after "0 ", without the blanks around it. Nothing when the
  /// library has no such part or it cannot be read.
  virtual std::optional<std::string> PartTitle(std::string_view file) const = 0;

  /// The first part directly in the library's "parts" folder, in the order of its
  /// lower-case name, whose title is TITLE (blanks around either aside). Nothing
  /// when no part has it.
  virtual std::optional<std::string> PartWithTitle(std::string_view title) const = 0;
};

/// The library's part for a FILE whose writer wrote "-" as "_": FILE with each of its
/// "-" and "_" (up to ten of them) either one, the first the library has, found as it
/// compares names. Nothing when the library has none.
std::optional<std::string> LibraryFileWithDashes(std::string_view file, const PartLibrary& library);

}  // namespace kelvaro

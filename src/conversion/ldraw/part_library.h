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
};

}  // namespace kelvaro

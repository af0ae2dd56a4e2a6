#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "conversion/ldraw/ldraw_colours.h"

namespace kelvaro {

/// A colour as a writer that keeps one decimal of its rgb gives it: each channel in
/// tenths, and whether the scene says it lets light through.
struct TenthsColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  Translucency translucency = Translucency::kAny;
  std::size_t uses = 0;  ///< placements that take it

  bool operator==(const TenthsColour& other) const {
    return red == other.red && green == other.green && blue == other.blue && translucency == other.translucency;
  }
};

/// The codes of such colours, from the one edition of LDraw's colour file
/// (src/conversion/ldraw/colour_history_table.h) that gives the most of the scene's
/// placements a colour of exactly their tenths, the latest of equals.
struct EditionCodes {
  std::string_view edition;  ///< its update, "2018-01"
  /// For each colour asked for, in order: the edition's colour of the same tenths and
  /// translucency, the lowest code where several are; without one the nearest by
  /// the plain distance of the channels. Never 16 or 24.
  std::vector<int> codes;
  std::size_t exact = 0;  ///< how many of the colours had a colour of their tenths
};
EditionCodes CodesFromTheLikeliestEdition(std::span<const TenthsColour> colours);

}  // namespace kelvaro

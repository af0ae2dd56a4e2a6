#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kelvaro {

/// One colour of LDraw's colour configuration: its code, its name with blanks
/// between the words, and its sRGB value.
struct LDrawColour {
  int code = 0;
  std::string_view name;
  int red = 0;
  int green = 0;
  int blue = 0;
};

/// The code of a colour name as writers print it: words joined by blanks or "_",
/// letters in any case, "Gray" or "Grey", "Color" or "Colour" ("Light_Bluish_Gray"
/// and "light bluish grey" both give 71). Names that an older configuration gave
/// ("Light_Purple" for 69) count too. Nothing for a name the table lacks.
std::optional<int> ColourCodeOfName(std::string_view name);

/// Every colour of the table, by code.
std::span<const LDrawColour> AllColours();

/// The table's colour nearest to an sRGB value given in 0..1 per channel, by the
/// plain distance of the three channels; the lower code wins a tie.
const LDrawColour& NearestColour(double red, double green, double blue);

}  // namespace kelvaro

#pragma once

#include <optional>
#include <span>
#include <string>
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
  bool translucent = false;  ///< the colour file gives it an alpha below 255
};

/// Which meaning of a name wins where an earlier edition of the colour file gave
/// it to another code ("Trans Black" was 40, and is 10375 since 2023).
enum class ColourNames {
  kCurrent,  ///< for writers that print the current file's names
  kEarlier,  ///< for writers of the years before the renaming
};

/// The code of a colour name as writers print it: words joined by blanks or "_",
/// letters in any case, "Gray" or "Grey", "Color" or "Colour" ("Light_Bluish_Gray"
/// and "light bluish grey" both give 71). The table is LDraw.org's colour file of
/// 2025 (src/conversion/ldraw/ldraw_colour_table.h, which
/// scripts/generate_colours.py writes), and names that earlier editions gave
/// ("Light_Flesh" for 78) count too. Nothing for a name the table lacks.
std::optional<int> ColourCodeOfName(std::string_view name, ColourNames first = ColourNames::kCurrent);

/// The code that LDView's colour names print after "LDXColor" (LeoCAD's LGEO mode
/// names colours so too): "4" is 4; a code from 2^31 on is printed as a signed
/// 32-bit number, "-1" for 4294967295. Nothing for a text that is no such number.
std::optional<std::string> PrintedColourCode(std::string_view printed);

/// Every colour of the table, by code.
std::span<const LDrawColour> AllColours();

/// Which colours a match by value may take: a writer that says whether its colour
/// lets light through narrows the choice to the colours that do or do not.
enum class Translucency { kAny, kOpaque, kTranslucent };

/// The table's colour nearest to an sRGB value given in 0..1 per channel, by the
/// plain distance of the three channels, among the colours of the translucency
/// asked for; the lower code wins a tie. Never 16 or 24, which are no colours of
/// their own.
const LDrawColour& NearestColour(double red, double green, double blue, Translucency translucency = Translucency::kAny);

/// Of the colours with the given codes, the one nearest to an sRGB value as
/// NearestColour measures; the first on a tie, the first code when the table
/// lacks them all.
int NearestOf(std::span<const int> codes, double red, double green, double blue);

}  // namespace kelvaro

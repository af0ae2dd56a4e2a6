/*
 * Translates LGEO's part and colour names into LDraw files and codes. ReadLgeoInclude takes an
 * identifier and a title from a scene's include line, and LgeoPartFile derives a file name from an
 * identifier by spelling alone. LibraryFileWithTitle can then test such a file against a part
 * library, using the title to find the right one. Colours go through a fixed sorted table instead.
 * Nothing here keeps state between calls.
 */
#include "conversion/ldraw/lgeo_names.h"

#include <algorithm>
#include <array>

#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr std::string_view kPrefix = "lg_";
// LGEO's parts by Andrea Ravaioli, named as its own.
constexpr std::string_view kOtherPrefix = "ar_";
// A part that the library moved to another number: "~Moved to 4229".
constexpr std::string_view kMovedPrefix = "~Moved to ";
// More moves than any library makes: a circle of them ends here.
constexpr int kMostMoves = 8;
constexpr std::string_view kClearSuffix = "_clear";
constexpr std::string_view kExtension = ".dat";

// One row of the table below. Rows must stay in ascending order of name and without "lg_", because
// LgeoColourCode strips that prefix and then searches by halves; a misplaced row could hide itself
// or others.
struct LgeoColour {
  std::string_view name;  ///< without "lg_"
  int code;
};

// Sorted by name, for search.
constexpr std::array<LgeoColour, 115> kLgeoColours = {{
    {"black", 0},
    {"black_ir", 32},
    {"blue", 1},
    {"bluish_grey", 71},
    {"bright_green", 10},
    {"bright_light_blue", 212},
    {"bright_light_orange", 191},
    {"bright_light_yellow", 226},
    {"bright_purple", 69},
    {"brown", 6},
    {"chrome", 383},
    {"chrome_gold", 334},
    {"clear", 47},
    {"clear_blue", 33},
    {"clear_bright_green", 35},
    {"clear_brown", 40},
    {"clear_cyan", 41},
    {"clear_green", 34},
    {"clear_light_blue", 43},
    {"clear_light_purple", 44},
    {"clear_neon_orange", 38},  // also 57
    {"clear_neon_yellow", 42},  // also 54
    {"clear_pink", 37},
    {"clear_red", 36},
    {"clear_violet", 52},
    {"clear_yellow", 46},
    {"cyan", 3},
    {"dark_azur", 321},
    {"dark_blue", 272},
    {"dark_bluish_grey", 72},
    {"dark_brown", 308},
    {"dark_flesh", 86},
    {"dark_green", 288},
    {"dark_grey", 8},
    {"dark_orange", 484},
    {"dark_pink", 5},
    {"dark_purple", 85},
    {"dark_red", 320},
    {"dark_tan", 28},
    {"earth_orange", 366},
    {"electric_contact_alloy", 494},
    {"fabuland_brown", 450},
    {"flat_silver", 179},
    {"flesh", 92},
    {"glow_in_dark_clear", 294},
    {"glow_in_dark_opaque", 21},
    {"green", 2},
    {"grey", 7},
    {"lavender", 31},
    {"light_aqua", 323},
    {"light_blue", 9},
    {"light_flesh", 78},
    {"light_green", 17},
    {"light_orange", 462},
    {"light_purple", 29},
    {"light_salmon", 100},
    {"light_violet", 20},
    {"light_yellow", 18},
    {"lime", 27},
    {"maersk_blue", 313},
    {"magenta", 26},
    {"magnet", 493},
    {"medium_azur", 322},
    {"medium_blue", 73},
    {"medium_dark_flesh", 84},
    {"medium_green", 74},
    {"medium_lavender", 30},
    {"medium_lime", 115},
    {"medium_violet", 112},
    {"metallic_gold", 82},
    {"metallic_silver", 80},
    {"milky_white", 79},
    {"olive_green", 330},
    {"orange", 25},
    {"paradisa_pink", 77},
    {"pearl_blue", 137},
    {"pearl_copper", 134},
    {"pearl_dark_grey", 148},
    {"pearl_gold", 142},  // also 297
    {"pearl_grey", 135},
    {"pearl_white", 183},
    {"pink", 13},
    {"purple", 22},
    {"red", 4},
    {"reddish_brown", 70},
    {"royal_blue", 89},
    {"rubber_black", 256},
    {"rubber_blue", 273},
    {"rubber_clear", 67},
    {"rubber_clear_yellow", 66},
    {"rubber_dark_blue", 406},
    {"rubber_flat_silver", 504},
    {"rubber_light_bluish_gray", 496},
    {"rubber_light_gray", 375},
    {"rubber_lime", 490},
    {"rubber_purple", 449},
    {"rubber_red", 324},
    {"rubber_white", 511},
    {"rubber_yellow", 65},
    {"rust", 216},
    {"salmon", 12},
    {"sand_blue", 379},
    {"sand_green", 378},
    {"sand_purple", 373},
    {"sand_red", 335},
    {"sky_blue", 232},
    {"spring_yellowish_green", 326},
    {"tan", 19},
    {"turquoise", 11},
    {"very_light_bluish_grey", 151},
    {"very_light_grey", 503},
    {"very_light_orange", 68},
    {"violet_blue", 23},
    {"white", 15},
    {"yellow", 14},
}};

// The names whose rows above carry an "also" note, spelled without "lg_" as LgeoColourIsShared
// compares them. A row that gains a second code needs its name here too.
constexpr std::array<std::string_view, 3> kSharedColours = {"clear_neon_orange", "clear_neon_yellow", "pearl_gold"};

std::string_view WithoutPrefix(std::string_view name) {
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
  return name;
}

// Both openings must have the same length, since ReadLgeoInclude cuts the line by the size of the
// first whichever one matched.
constexpr std::array<std::string_view, 2> kIncludes = {"#include \"lg_", "#include \"ar_"};
constexpr std::string_view kIncludeEnd = ".inc\"";

}  // namespace

// Looks at the prefix alone, so a colour name such as "lg_black" passes too.
bool IsLgeoPart(std::string_view identifier) {
  return identifier.starts_with(kPrefix) || identifier.starts_with(kOtherPrefix);
}

std::optional<LgeoInclude> ReadLgeoInclude(std::string_view line) {
  if (!line.starts_with(kIncludes[0]) && !line.starts_with(kIncludes[1])) return std::nullopt;
  // Cuts off the text up to the quote but keeps the three-character prefix, so the rest begins
  // with "lg_3039.inc" or "ar_2446.inc" and the identifier can be taken from its start.
  const std::string_view rest = line.substr(kIncludes[0].size() - kPrefix.size());
  const std::size_t quote = rest.find(kIncludeEnd);
  const std::size_t comment = rest.find("//");
  // Without a title comment the include is of no use here, and a "//" ahead of the closing .inc
  // and quote means that the ending found lies inside the comment.
  if (quote == std::string_view::npos || comment == std::string_view::npos || comment < quote) return std::nullopt;
  const std::string_view title = TrimBlanks(rest.substr(comment + 2));
  if (title.empty()) return std::nullopt;
  return LgeoInclude{rest.substr(0, quote), title};
}

std::optional<int> LgeoColourCode(std::string_view name) {
  name = WithoutPrefix(name);
  const auto found = std::lower_bound(kLgeoColours.begin(), kLgeoColours.end(), name,
                                      [](const LgeoColour& colour, std::string_view key) { return colour.name < key; });
  // The search gives the first name not less than the key, so an unknown name can land on a
  // neighbour: "lg_blu" stops at "blue" and must be turned away.
  if (found == kLgeoColours.end() || found->name != name) return std::nullopt;
  return found->code;
}

bool LgeoColourIsShared(std::string_view name) {
  return std::find(kSharedColours.begin(), kSharedColours.end(), WithoutPrefix(name)) != kSharedColours.end();
}

std::string LgeoPartFile(std::string_view identifier) {
  std::string_view stem = WithoutPrefix(identifier);
  // Runs after "lg_" has been taken off, so an identifier with both prefixes, "lg_ar_2446", loses
  // both.
  if (stem.starts_with(kOtherPrefix)) stem.remove_prefix(kOtherPrefix.size());
  // Has to come before the stud's test, so that "lg_knob_clear" gives "stud.dat" as well.
  if (stem.ends_with(kClearSuffix)) stem.remove_suffix(kClearSuffix.size());
  // LGEO's name for the stud, which has no part file of its own in LGEO.
  if (stem == "knob") return "stud.dat";
  // "0008" is 8.dat; a zero that is the whole number stays.
  while (stem.size() > 1 && stem.front() == '0' && stem[1] >= '0' && stem[1] <= '9') stem.remove_prefix(1);
  return std::string(stem) + std::string(kExtension);
}

std::string LibraryFileWithTitle(std::string_view file, std::string_view title, const PartLibrary& library) {
  title = TrimBlanks(title);
  // A file the library lacks fails just like one with another title. Apart from blanks at the ends
  // the match is exact: letter case and the number of blanks between words count.
  const auto has_title = [&](const std::string& candidate) {
    const std::optional<std::string> found = library.PartTitle(candidate);
    return found && TrimBlanks(*found) == title;
  };
  if (has_title(std::string(file))) return std::string(file);
  if (file.ends_with(kExtension)) {
    const std::string_view stem = file.substr(0, file.size() - kExtension.size());
    // The letter goes between the number and the extension: "6153.dat" is tried as "6153a.dat",
    // then "6153b.dat" and so on, and the first match wins.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      std::string candidate = std::string(stem) + letter + std::string(kExtension);
      if (has_title(candidate)) return candidate;
    }
  }
  // LGEO keeps numbers that the library has since moved: "~Moved to" leads on.
  std::string moved(file);
  for (int move = 0; move < kMostMoves; ++move) {
    const std::optional<std::string> found = library.PartTitle(moved);
    // The trimmed title must still hold the prefix's closing blank, so "~Moved to" with no number
    // after it ends the search instead of yielding a bare ".dat".
    if (!found || !TrimBlanks(*found).starts_with(kMovedPrefix)) break;
    moved = std::string(TrimBlanks(TrimBlanks(*found).substr(kMovedPrefix.size()))) + std::string(kExtension);
    // A title that differs does not end the loop: the next pass asks whether this file has moved
    // in turn.
    if (has_title(moved)) return moved;
  }
  // The number may be gone from the library altogether: the title alone names the part.
  // A number the library has keeps it, whatever its title is today.
  if (!library.PartTitle(file))
    if (std::optional<std::string> titled = library.PartWithTitle(title)) return *titled;
  // The name comes back unchanged when nothing matched, so a caller cannot tell from the result
  // alone whether the title was confirmed.
  return std::string(file);
}

}  // namespace kelvaro

/*
 * Looks up colour codes in the current colour table by name, by printed number or by nearest rgb
 * value. Name lookups compare normalised spellings and can also search a second list of former
 * names. The value lookups share one distance measure, and scan in order with a strict comparison,
 * so the earlier of two equal candidates is kept.
 */
#include "conversion/ldraw/ldraw_colours.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "conversion/ldraw/ldraw_colour_table.h"
#include "conversion/text/ascii.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

// 16 (the colour a placement takes from its parent) and 24 (the edge colour) are
// no colours of their own.
bool IsColourOfItsOwn(const LDrawColour& colour) { return colour.code != 16 && colour.code != 24; }

// One spelling for every way of writing a name: lower case, "_" as a blank, the
// British spellings the current configuration uses.
std::string NameKey(std::string_view name) {
  // Both the name asked for and the table's names pass through here, so "Light_Bluish_Gray" and
  // "light bluish grey" meet as the same key.
  std::string key;
  for (const char c : name) key += c == '_' ? ' ' : LowerAscii(c);
  for (const auto& [american, british] :
       {std::pair<std::string_view, std::string_view>{"gray", "grey"}, {"color", "colour"}}) {
    // The search resumes behind the replacement, so text already rewritten is not scanned again.
    for (std::size_t at = key.find(american); at != std::string::npos; at = key.find(american, at + british.size()))
      key.replace(at, american.size(), british);
  }
  return key;
}

// The plain distance of the three channels, each in 0..1.
double RgbDistance(const LDrawColour& colour, double red, double green, double blue) {
  const double r = colour.red / 255.0 - red;
  const double g = colour.green / 255.0 - green;
  const double b = colour.blue / 255.0 - blue;
  return r * r + g * g + b * b;
}

}  // namespace

std::optional<int> ColourCodeOfName(std::string_view name, ColourNames first) {
  const std::string key = NameKey(name);
  const auto current = [&]() -> std::optional<int> {
    for (const LDrawColour& colour : kLDrawColourTable)
      if (NameKey(colour.name) == key) return colour.code;
    return std::nullopt;
  };
  const auto earlier = [&]() -> std::optional<int> {
    for (const FormerColourName& former : kFormerColourNames)
      if (NameKey(former.name) == key) return former.code;
    return std::nullopt;
  };
  // The choice only sets which list is asked first; the other still answers when the first lacks
  // the name.
  if (first == ColourNames::kEarlier) {
    if (const std::optional<int> code = earlier()) return code;
    return current();
  }
  if (const std::optional<int> code = current()) return code;
  return earlier();
}

// Codes the table lacks are skipped. Unlike NearestColour, this does not filter out 16 and 24: the
// caller's list decides what may be returned.
int NearestOf(std::span<const int> codes, double red, double green, double blue) {
  std::optional<int> nearest;
  double nearest_distance = 0;
  for (const int code : codes) {
    const auto colour = std::find_if(kLDrawColourTable.begin(), kLDrawColourTable.end(),
                                     [code](const LDrawColour& entry) { return entry.code == code; });
    if (colour == kLDrawColourTable.end()) continue;
    const double distance = RgbDistance(*colour, red, green, blue);
    if (!nearest || distance < nearest_distance) {
      nearest = code;
      nearest_distance = distance;
    }
  }
  // Without a match the first code asked for is returned, or 16 for an empty list.
  return nearest.value_or(codes.empty() ? 16 : codes.front());
}

std::optional<std::string> PrintedColourCode(std::string_view printed) {
  constexpr std::uint64_t kCodes = std::uint64_t{1} << 32;
  const bool negative = printed.starts_with('-');
  const std::string_view digits = printed.substr(negative ? 1 : 0);
  // Ten digits hold every 32-bit code.
  if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  // Ten digits at most reach 9999999999, which fits in 64 bits, so the sum cannot overflow.
  std::uint64_t magnitude = 0;
  for (const char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  if (!negative) return std::string(digits);
  // A signed 32-bit number goes no lower than -2^31, so larger magnitudes are refused, as is "-0".
  if (magnitude == 0 || magnitude > kCodes / 2) return std::nullopt;
  // Undoes the signed reading by adding 2^32: "-1" becomes 4294967296 - 1 = 4294967295.
  return std::to_string(kCodes - magnitude);
}

std::span<const LDrawColour> AllColours() { return kLDrawColourTable; }

const LDrawColour& NearestColour(double red, double green, double blue, Translucency translucency) {
  const auto allowed = [translucency](const LDrawColour& colour) {
    return translucency == Translucency::kAny || colour.translucent == (translucency == Translucency::kTranslucent);
  };
  const auto distance = [&](const LDrawColour& colour) { return RgbDistance(colour, red, green, blue); };
  // The first of equal distances wins, and the table runs by code.
  const LDrawColour* nearest = nullptr;
  for (const LDrawColour& colour : kLDrawColourTable)
    if (IsColourOfItsOwn(colour) && allowed(colour) && (!nearest || distance(colour) < distance(*nearest)))
      nearest = &colour;
  // Relies on the table holding at least one colour of the translucency asked for besides 16 and
  // 24; otherwise nearest would still be null. The reference is to the table's own entry, not a
  // copy.
  return *nearest;
}

}  // namespace kelvaro

/*
 * Maps colour codes to a face and an edge colour. The constructor fills the map from the built-in
 * colours; FromLDConfig starts from such a table and writes the entries its text defines over it,
 * so codes the text leaves out keep their built-in colours. Pair reads the map, but works a direct
 * colour out from the code itself.
 */
#include "preview/colour_table.h"

#include <optional>
#include <string>

#include "conversion/ldraw/ldraw_colours.h"
#include "conversion/ldraw/ldraw_line.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr Rgba kEdgeOfMost{51, 51, 51, 255};
constexpr Rgba kEdgeOfBlack{89, 89, 89, 255};
constexpr Rgba kUnknown{160, 160, 160, 255};
constexpr long kBlack = 0;
// How much light LDraw's colour file lets through most translucent colours.
constexpr std::uint8_t kTranslucentAlpha = 128;
// A direct colour: 0x2RRGGBB.
constexpr long kDirectColourFlag = 0x2000000;

// "#RRGGBB".
std::optional<Rgba> ReadHexColour(std::string_view word) {
  if (word.size() != 7 || word[0] != '#') return std::nullopt;
  std::uint8_t channels[3];
  for (std::size_t channel = 0; channel < 3; ++channel) {
    const int high = HexDigitValue(word[1 + channel * 2]);
    const int low = HexDigitValue(word[2 + channel * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one channel: "1B" gives 1 * 16 + 11 = 27.
    channels[channel] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Rgba{channels[0], channels[1], channels[2], 255};
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::string_view word = TakeWord(line); !word.empty(); word = TakeWord(line)) words.push_back(word);
  return words;
}

}  // namespace

ColourTable::ColourTable() {
  for (const LDrawColour& colour : AllColours()) {
    const Rgba face{static_cast<std::uint8_t>(colour.red), static_cast<std::uint8_t>(colour.green),
                    static_cast<std::uint8_t>(colour.blue), colour.translucent ? kTranslucentAlpha : std::uint8_t{255}};
    colours_[colour.code] = {face, colour.code == kBlack ? kEdgeOfBlack : kEdgeOfMost};
  }
}

ColourTable ColourTable::FromLDConfig(std::string_view text) {
  ColourTable table;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.size() >= 3 && words[0] == "0" && words[1] == "!COLOUR") {
      std::optional<long> code;
      std::optional<Rgba> face;
      std::optional<Rgba> edge;
      std::optional<long> alpha;
      // Each keyword takes the word after it, in whatever order they come; stopping one word early
      // keeps index + 1 in range.
      for (std::size_t index = 2; index + 1 < words.size(); ++index) {
        if (words[index] == "CODE") code = LDrawColourCode(words[index + 1]);
        if (words[index] == "VALUE") face = ReadHexColour(words[index + 1]);
        if (words[index] == "EDGE") edge = ReadHexColour(words[index + 1]);
        // 0 to 255, a decimal as codes are written.
        if (words[index] == "ALPHA") alpha = LDrawColourCode(words[index + 1]);
      }
      // Without this bound the cast would wrap: an ALPHA of 300 would become 44 instead of leaving
      // the face opaque.
      if (face && alpha && *alpha < 255) face->alpha = static_cast<std::uint8_t>(*alpha);
      // A line without a readable code or face colour changes nothing, and a later line for the
      // same code replaces an earlier one.
      if (code && face) table.colours_[*code] = {*face, edge ? *edge : kEdgeOfMost};
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return table;
}

ColourPair ColourTable::Pair(long code) const {
  // Clearing the low 24 bits must leave just the flag. 0x2FF8000 passes, and the casts below keep
  // the low byte of each shift: red 0xFF, green 0x80, blue 0x00.
  if ((code & ~0xFFFFFFL) == kDirectColourFlag) {
    const Rgba face{static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(code >> 8),
                    static_cast<std::uint8_t>(code), 255};
    return {face, kEdgeOfMost};
  }
  const auto found = colours_.find(code);
  return found != colours_.end() ? found->second : ColourPair{kUnknown, kEdgeOfMost};
}

}  // namespace kelvaro

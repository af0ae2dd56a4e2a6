/*
 * Turns LDraw text into flat lists of placed pieces and pairs two such lists. Lines are parsed
 * first, then each placement is multiplied down through the sub-model sections, and the outcome is
 * compared number by number. The twelve numbers keep the order of the file throughout: 0 to 2 are
 * the position, 3 to 11 the rotation matrix row by row, and the index arithmetic relies on that.
 */
#include "support/ldraw_placements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "conversion/numbers/number_text.h"
#include "conversion/text/text_replace.h"

namespace kelvaro::testing {

std::vector<TypeOneLine> SectionTypeOneLines(const LDrawSection& section) {
  std::vector<TypeOneLine> lines;
  for (const std::string& line : section.lines) {
    char colour[32] = {};
    std::size_t at = 0;
    // %zn stores how many characters were read and does not count in the return value, so 1 means
    // that a colour was found and at is the offset just behind it.
    if (std::sscanf(line.c_str(), "1 %31s%zn", colour, &at) != 1) continue;
    TypeOneLine parsed{colour, {}, {}};
    std::string_view rest = std::string_view(line).substr(at);
    bool readable = true;
    for (double& number : parsed.numbers) {
      const std::size_t start = rest.find_first_not_of(" \t");
      const std::size_t stop = rest.find_first_of(" \t", start);
      readable = readable && start != std::string_view::npos &&
                 TryParseNumber(rest.substr(start, stop - start), number) == NumberStatus::kOk;
      rest = rest.substr(stop == std::string_view::npos ? rest.size() : stop);
    }
    const std::size_t name = rest.find_first_not_of(" \t");
    if (!readable || name == std::string_view::npos) continue;
    parsed.file = rest.substr(name, rest.find_last_not_of(" \t\r") - name + 1);
    lines.push_back(parsed);
  }
  return lines;
}

std::vector<TypeOneLine> TypeOneLines(std::string_view text) {
  std::vector<TypeOneLine> lines;
  for (const LDrawSection& section : SplitSections(text, "main")) {
    const std::vector<TypeOneLine> more = SectionTypeOneLines(section);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  return lines;
}

namespace {

void Flatten(const std::vector<LDrawSection>& sections, const LDrawSection& section, const TypeOneLine& parent,
             std::size_t depth, std::vector<TypeOneLine>& pieces) {
  for (const TypeOneLine& line : SectionTypeOneLines(section)) {
    TypeOneLine placed = line;
    if (placed.colour == "16") placed.colour = parent.colour;
    const std::array<double, 12>& p = parent.numbers;
    const std::array<double, 12>& c = line.numbers;
    // Position is parent rotation times child position plus parent position; rotation is parent
    // times child. With a parent at x = 10 whose first row is 0 0 1, a child at z = 5 lands at x =
    // 10 + 1 * 5 = 15. The factors come from line, since placed is being overwritten.
    for (std::size_t row = 0; row < 3; ++row) {
      placed.numbers[row] = p[row];
      for (std::size_t k = 0; k < 3; ++k) {
        placed.numbers[row] += p[3 + row * 3 + k] * c[k];
        placed.numbers[3 + row * 3 + k] = 0;
        for (std::size_t m = 0; m < 3; ++m) placed.numbers[3 + row * 3 + k] += p[3 + row * 3 + m] * c[3 + m * 3 + k];
      }
    }
    // The first section is left out of the search, so a line that names it counts as a piece.
    // begin() + 1 needs a list that is not empty, which FlattenedPieces checks.
    const auto sub = std::find_if(sections.begin() + 1, sections.end(),
                                  [&](const LDrawSection& other) { return EqualsIgnoringCase(other.name, line.file); });
    // A model that places itself has no pieces beyond the depth of any real one.
    if (sub == sections.end() || depth > 64) {
      pieces.push_back(placed);
    } else {
      Flatten(sections, *sub, placed, depth + 1, pieces);
    }
  }
}

}  // namespace

std::vector<TypeOneLine> FlattenedPieces(const std::vector<LDrawSection>& sections) {
  std::vector<TypeOneLine> pieces;
  if (!sections.empty())
    Flatten(sections, sections.front(), TypeOneLine{"16", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {}}, 0, pieces);
  return pieces;
}

PieceMatch MatchPieces(const std::vector<TypeOneLine>& source, const std::vector<TypeOneLine>& ours,
                       Tolerance tolerance) {
  PieceMatch match;
  std::vector<bool> taken(ours.size(), false);
  for (const TypeOneLine& piece : source) {
    std::optional<std::size_t> found;
    for (std::size_t k = 0; k < ours.size(); ++k) {
      bool same = !taken[k] && EqualsIgnoringCase(ours[k].file, piece.file);
      // The extra 1e-9 lets a difference of exactly the tolerance pass when floating-point
      // rounding lifts it slightly.
      for (std::size_t n = 0; n < 12 && same; ++n)
        same = std::fabs(ours[k].numbers[n] - piece.numbers[n]) <=
               (n < 3 ? tolerance.position : tolerance.rotation) + 1e-9;
      // The first fit is kept until one of the right colour turns up, which then stays: for colour
      // 1 among fits coloured 4, 1, 1 the second is taken.
      if (same && (!found || (ours[k].colour == piece.colour && ours[*found].colour != piece.colour))) found = k;
    }
    if (!found) {
      match.missed.push_back(piece);
      continue;
    }
    taken[*found] = true;
    ++match.placed;
    if (ours[*found].colour == piece.colour) {
      ++match.coloured;
    } else {
      match.miscolour.push_back(piece.file + ": colour " + ours[*found].colour + " for the original's " + piece.colour);
    }
  }
  return match;
}

}  // namespace kelvaro::testing

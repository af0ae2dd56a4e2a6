/*
 * Finds declarations, blocks and objects in a scene's lines and takes identifiers, matrix texts,
 * vectors and single words out of them. The line searches turn a starting index into the place
 * where a block or object ends; ReadObjectContents walks such a range and yields a matrix text,
 * which the vector functions can split at its commas and parse. Texts handed back are views into
 * the text given, so they last no longer than it does. The functions ending in "At" throw with the
 * line, while the other vector readers report a bad text by returning false.
 */
#include "conversion/layouts/pov_syntax.h"

#include <algorithm>
#include <array>

#include "conversion/error.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {

namespace {

constexpr std::string_view kObjectOpening = "object {";
constexpr std::string_view kMatrixKeyword = "matrix";
constexpr std::string_view kBlockClosing = "}";

// The text of one line of an object, without "object {" on its first line and the
// final "}" on its last.
std::string_view ObjectPiece(std::string_view line, bool first, bool last) {
  std::string_view text = TrimBlanks(line);
  // Eight characters go without being compared, so the line should have passed OpensObject; the
  // min keeps substr from throwing on a shorter one.
  if (first) text = TrimBlanks(text.substr(std::min(text.size(), kObjectOpening.size())));
  if (last) {
    // The last brace is the object's own: "lc_3001 texture { lc_Red } }" keeps the texture's and
    // becomes "lc_3001 texture { lc_Red }".
    const std::size_t brace = text.rfind('}');
    if (brace != std::string_view::npos) text = TrimBlanks(text.substr(0, brace));
  }
  return text;
}

// The result is exclusive: the index of the closing line itself, or scene.size() when nothing ends
// the block. The closing line must equal "}" exactly, so an indented brace does not count.
std::size_t BlockEnd(const SourceList& scene, std::size_t first, bool stop_at_declaration) {
  std::size_t end = first;
  while (end < scene.size() && scene.Line(end) != kBlockClosing &&
         !(stop_at_declaration && scene.Line(end).starts_with(kDeclare)))
    ++end;
  return end;
}

}  // namespace

std::optional<Declaration> ReadDeclaration(std::string_view line) {
  if (!line.starts_with(kDeclare)) return std::nullopt;
  const std::string_view rest = line.substr(kDeclare.size());
  // The first "=" divides the line, so a later one stays in the value. The value may be empty, the
  // identifier may not.
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const Declaration declaration{TrimBlanks(rest.substr(0, equals)), TrimBlanks(rest.substr(equals + 1))};
  if (declaration.identifier.empty()) return std::nullopt;
  return declaration;
}

std::size_t BlockEnd(const SourceList& scene, std::size_t first) { return BlockEnd(scene, first, false); }

std::size_t DeclaredBlockEnd(const SourceList& scene, std::size_t first) { return BlockEnd(scene, first, true); }

bool OpensObject(std::string_view line) { return TrimBlanks(line).starts_with(kObjectOpening); }

std::size_t ObjectClosingLine(const SourceList& scene, std::size_t first) {
  std::size_t depth = 0;
  for (std::size_t index = first; index < scene.size(); ++index) {
    // The opening line is exempt, since it may itself be a declaration, and index - 1 therefore
    // never falls below first.
    if (index > first && scene.Line(index).starts_with(kDeclare)) return index - 1;
    for (const char c : scene.Line(index)) {
      // "object { lc_3001 texture { lc_Red } }" takes the depth through 1, 2, 1 and 0. A "}"
      // before any "{" is passed over, which keeps the unsigned depth from wrapping.
      if (c == '{') {
        ++depth;
      } else if (c == '}' && depth > 0 && --depth == 0) {
        return index;
      }
    }
  }
  return scene.size() > first ? scene.size() - 1 : first;
}

// Unselected objects lying between the first and the last selected range are handed over too, with
// selected false. The bounds come from the front and back ranges, so the ranges must be in
// ascending order.
void ForEachObject(const SourceList& scene, const Selection& selection,
                   const std::function<void(std::size_t first, std::size_t closing, bool selected)>& take) {
  if (selection.empty()) return;
  const std::size_t end = std::min(selection.Ranges().back().end, scene.size());
  for (std::size_t index = selection.Ranges().front().first; index < end; ++index) {
    if (!OpensObject(scene.Line(index))) continue;
    const std::size_t closing = ObjectClosingLine(scene, index);
    // Only the opening line decides whether the object is selected, and closing may lie beyond the
    // selection.
    take(index, closing, selection.Contains(index));
    // Continuing after the closing line keeps an object nested on a line of its own from being
    // taken as another placement.
    index = closing;
  }
}

ObjectContents ReadObjectContents(const SourceList& scene, std::size_t first, std::size_t closing,
                                  const std::function<void(std::string_view)>& other) {
  ObjectContents contents;
  for (std::size_t index = first; index <= closing && index < scene.size(); ++index) {
    const std::string_view text = ObjectPiece(scene.Line(index), index == first, index == closing);
    // When "object {" stands alone its piece is empty, and the identifier comes from the next line
    // that has text.
    if (text.empty() || text.starts_with("//")) continue;
    std::size_t after_identifier = 0;
    if (contents.identifier.empty()) {
      while (after_identifier < text.size() && !IsBlank(text[after_identifier]) && text[after_identifier] != '{')
        ++after_identifier;
      contents.identifier = text.substr(0, after_identifier);
    }
    // The last matrix places; one before it (LGEO's own) does not.
    const std::size_t matrix = text.rfind(kMatrixKeyword);
    // A "matrix" inside the identifier is no keyword: in "lc_matrix" it is found at 3, before the
    // identifier's end at 9. On later lines the bound is 0.
    if (matrix != std::string_view::npos && matrix >= after_identifier) {
      // Whatever follows the vector on the line stays in this text; SplitDelimited stops at the
      // first closing character.
      contents.matrix = TrimBlanks(text.substr(matrix + kMatrixKeyword.size()));
      contents.matrix_line = index;
    }
    other(text);
  }
  return contents;
}

namespace {

// No writer puts more numbers into one vector than a placement's twelve.
constexpr std::size_t kMostItems = 12;

// The items between the opening and the closing character, split at commas: exactly
// as many as asked for, or at least as many where more may follow.
bool SplitDelimited(std::string_view text, char opening, char closing, bool more_may_follow,
                    std::span<std::string_view> items) {
  if (!text.starts_with(opening) || items.empty()) return false;
  const std::size_t close = text.find(closing);
  if (close == std::string_view::npos) return false;
  std::string_view rest = text.substr(1, close - 1);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::size_t comma = rest.find(',');
    const bool last = k + 1 == items.size();
    // Fails on too few items (no comma before the last) and on too many (a comma after it), unless
    // more may follow: "(1, 2, 3, 4)" read for three then gives 1, 2 and 3. Empty items pass here
    // and are left to the number parse.
    if (comma == std::string_view::npos ? !last : last && !more_may_follow) return false;
    items[k] = TrimBlanks(rest.substr(0, comma));
    if (!last) rest.remove_prefix(comma + 1);
  }
  return true;
}

bool ReadItems(std::string_view text, char opening, char closing, bool more_may_follow, std::span<double> values) {
  std::array<std::string_view, kMostItems> items;
  // The size test comes first so that the span never reaches past the array.
  if (values.size() > kMostItems ||
      !SplitDelimited(text, opening, closing, more_may_follow, std::span(items.data(), values.size())))
    return false;
  // A refused number leaves the earlier values already overwritten, so they count only when the
  // result is true.
  for (std::size_t k = 0; k < values.size(); ++k)
    if (TryParseNumber(items[k], values[k]) != NumberStatus::kOk) return false;
  return true;
}

}  // namespace

bool SplitVector(std::string_view text, std::span<std::string_view> items) {
  return SplitDelimited(text, '<', '>', false, items);
}

bool ReadVector(std::string_view text, std::span<double> values) { return ReadItems(text, '<', '>', false, values); }

namespace {

// The number text's value; a text the number parse refuses fails at the line with its message.
double NumberAt(std::string_view text, std::size_t index) {
  double value = 0;
  const NumberStatus status = TryParseNumber(text, value);
  if (status != NumberStatus::kOk) ThrowAtLine(index, NumberFailureMessage(status, text));
  return value;
}

}  // namespace

// A text of the wrong shape or count fails with the expected wording, a refused number with the
// number parse's own message.
void ReadVectorAt(std::string_view text, std::size_t index, std::string_view expected, std::span<double> values) {
  std::array<std::string_view, kMostItems> items;
  if (values.size() > kMostItems || !SplitVector(text, std::span(items.data(), values.size())))
    ThrowUnreadableLine(index, expected);
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = NumberAt(items[k], index);
}

// The values are dropped: this is for callers that keep the texts but need the first refused one
// to throw.
void CheckNumbersAt(std::span<const std::string_view> texts, std::size_t index) {
  for (const std::string_view text : texts) NumberAt(text, index);
}

bool ReadLeadingArguments(std::string_view text, std::span<double> values) {
  return ReadItems(text, '(', ')', true, values);
}

std::string_view WordAfter(std::string_view text, std::string_view marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = TrimBlanks(text.substr(at + marker.size()));
  std::size_t length = 0;
  // A stop character right after the marker gives an empty word, as in "{ }", the same result as a
  // missing marker.
  while (length < rest.size() && !IsBlank(rest[length]) && rest[length] != '}' && rest[length] != ')' &&
         rest[length] != ',')
    ++length;
  return rest.substr(0, length);
}

}  // namespace kelvaro

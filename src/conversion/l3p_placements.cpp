#include "conversion/l3p_placements.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/error.h"
#include "conversion/l3p_identifier.h"
#include "conversion/line_scanner.h"
#include "conversion/number_text.h"
#include "conversion/object_line.h"

namespace kelvaro {
namespace {

constexpr std::string_view kObjectOpening = "object {";
constexpr std::string_view kCompanionRegion = "#if (L3Quality > 0)";
constexpr std::string_view kNoColour = "16";

constexpr std::string_view kExpectedName = "the part or model name after \"object {\"";
constexpr std::string_view kExpectedMatrix = "\"matrix <...>\" with twelve numbers";
constexpr std::string_view kExpectedColour = "a colour such as \"material { L3Color4 }\"";
constexpr std::string_view kExpectedClosing = "the closing \"}\" of the object";

[[noreturn]] void Unreadable(std::size_t index, std::string_view expected) {
  std::string message = FillMessage(kUnreadablePlacement, std::to_string(index + 1));
  throw Error(FillMessage(message, expected));
}

// "#if" regions that enclose the current line; true marks L3P's companion region.
// Every declaration at the left margin starts afresh, so a hand-edited, unbalanced
// part earlier in the scene cannot hide the model's placements.
class PreprocessorRegions {
 public:
  void Take(std::string_view line) {
    if (line.starts_with("#declare ")) {
      open_.clear();
      companions_ = 0;
      return;
    }
    const std::string_view text = TrimBlanks(line);
    if (!text.starts_with('#')) return;
    const bool opens = text.starts_with("#if") || text.starts_with("#while") || text.starts_with("#switch") || text.starts_with("#macro");
    if (opens && text.find("#end") == std::string_view::npos) {
      open_.push_back(text.starts_with(kCompanionRegion));
      companions_ += open_.back() ? 1 : 0;
    } else if (text.starts_with("#end") && !open_.empty()) {
      companions_ -= open_.back() ? 1 : 0;
      open_.pop_back();
    } else if (text.starts_with("#else") && !open_.empty() && open_.back()) {
      open_.back() = false;
      --companions_;
    }
  }

  // Counted rather than searched, so deep nesting costs nothing per line.
  bool InCompanionRegion() const { return companions_ > 0; }

 private:
  std::vector<bool> open_;
  std::size_t companions_ = 0;
};

// The twelve numbers of "matrix <...>", or false when the text is not one.
bool ReadMatrix(std::string_view text, PlacementVector& numbers) {
  text = TrimBlanks(text.substr(text.find("matrix") + 6));
  if (!text.starts_with('<')) return false;
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return false;
  std::string_view items = text.substr(1, close - 1);
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const std::size_t comma = items.find(',');
    const bool last = k + 1 == numbers.size();
    if ((comma == std::string_view::npos) != last) return false;
    if (TryParseNumber(TrimBlanks(items.substr(0, comma)), numbers[k]) != NumberStatus::kOk) return false;
    if (!last) items.remove_prefix(comma + 1);
  }
  return true;
}

// The text from its first non-blank up to the next blank or "}".
std::string_view LeadingWord(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t length = 0;
  while (length < text.size() && !IsBlank(text[length]) && text[length] != '}') ++length;
  return text.substr(0, length);
}

// The colour of "... { L3Color4 } ..." or "... { Color0x2FF0000 }": the word after
// the first "{" without its prefix; empty when the text holds no such word.
std::string_view ColourAfterBrace(std::string_view text) {
  const std::size_t brace = text.find('{');
  if (brace == std::string_view::npos) return {};
  const std::string_view word = LeadingWord(text.substr(brace + 1));
  for (const std::string_view prefix : {"L3Color", "Color"})
    if (word.starts_with(prefix) && word.size() > prefix.size()) return word.substr(prefix.size());
  return {};
}

struct Placement {
  std::string_view identifier;
  std::string_view colour = kNoColour;
  PlacementVector numbers;
};

// One line: "object { ID matrix <...> [material { L3Color4 }] }". False when the
// object has no matrix after its identifier and so places nothing, as L3P's
// "object { L3Logo scale 0.75 }".
bool ReadOneLinePlacement(std::string_view text, std::size_t index, Placement& placement) {
  const std::string_view rest = TrimBlanks(text.substr(kObjectOpening.size()));
  placement.identifier = LeadingWord(rest);
  const std::size_t matrix = rest.rfind("matrix");
  if (matrix == std::string_view::npos || matrix < placement.identifier.size()) return false;
  if (placement.identifier.empty()) Unreadable(index, kExpectedName);
  if (!ReadMatrix(rest.substr(matrix), placement.numbers)) Unreadable(index, kExpectedMatrix);
  const std::string_view after_matrix = rest.substr(rest.find('>', matrix) + 1);
  if (after_matrix.find('{') != std::string_view::npos) {
    placement.colour = ColourAfterBrace(after_matrix);
    if (placement.colour.empty()) Unreadable(index, kExpectedColour);
  }
  return true;
}

// Several lines: the identifier, matrices (the last one places; the seam matrix
// before it holds expressions), an optional colour line; comments may stand
// between them.
void ReadBlockPlacement(const SourceList& source, std::size_t first, std::size_t closing, Placement& placement) {
  std::optional<std::size_t> matrix_line;
  for (std::size_t index = first + 1; index < closing; ++index) {
    const std::string_view text = TrimBlanks(source.Line(index));
    if (text.empty() || text.starts_with("//")) continue;
    if (placement.identifier.empty()) {
      if (text.find_first_of(" \t{}<>") != std::string_view::npos) Unreadable(index, kExpectedName);
      placement.identifier = text;
    } else if (text.starts_with("matrix")) {
      matrix_line = index;
    } else if (!matrix_line) {
      Unreadable(index, kExpectedMatrix);
    } else {
      placement.colour = ColourAfterBrace(text);
      if (placement.colour.empty()) Unreadable(index, kExpectedColour);
    }
  }
  if (placement.identifier.empty()) Unreadable(closing, kExpectedName);
  if (!matrix_line) Unreadable(closing, kExpectedMatrix);
  if (!ReadMatrix(TrimBlanks(source.Line(*matrix_line)), placement.numbers)) Unreadable(*matrix_line, kExpectedMatrix);
}

// The line that closes the object opened at the line: a line that is "}" alone.
std::size_t ClosingLine(const SourceList& source, std::size_t first) {
  std::size_t index = first + 1;
  while (index < source.size() && TrimBlanks(source.Line(index)) != "}") ++index;
  return index;
}

}  // namespace

void ConvertL3pPlacements(const SourceList& source, ResultList& result) {
  PreprocessorRegions regions;
  std::string line;
  for (std::size_t index = 0; index < source.size(); ++index) {
    const std::string_view text = TrimBlanks(source.Line(index));
    regions.Take(source.Line(index));
    if (!text.starts_with(kObjectOpening)) continue;

    const bool converts = source.IsSelected(index) && !regions.InCompanionRegion();
    Placement placement;
    bool places = true;
    if (text == kObjectOpening) {
      const std::size_t closing = ClosingLine(source, index);
      if (converts) {
        if (closing == source.size()) Unreadable(index, kExpectedClosing);
        ReadBlockPlacement(source, index, closing, placement);
      }
      index = closing;
    } else if (converts) {
      places = ReadOneLinePlacement(text, index, placement);
    }
    if (!converts || !places) continue;

    line.clear();
    AppendTypeOneLine(line, placement.colour, placement.numbers, L3pFileName(placement.identifier));
    result.push_back(line);
  }
}

}  // namespace kelvaro

/*
 * Finds the extent of objects and declared blocks in a scene's lines, takes an object apart into
 * identifier, matrix and remaining text, and looks up blocks and parts of a detected model. A
 * reader first gets an object's last line from ObjectClosingLine, then passes both ends to
 * ReadObjectContents, and splits the matrix text it returns with SplitVector. WordAfter suits the
 * callback that receives each piece of the object. Line indexes count from zero and become
 * one-based only in error messages.
 */
#include "conversion/layouts/object_blocks.h"

#include <algorithm>
#include <string>

#include "conversion/error.h"
#include "conversion/layouts/l3p_layout.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {

namespace {

constexpr std::string_view kObjectOpening = "object {";
constexpr std::string_view kMatrixKeyword = "matrix";
constexpr std::string_view kDeclare = "#declare ";

// The text of one line of an object, without "object {" on its first line and the
// final "}" on its last.
std::string_view ObjectPiece(std::string_view line, bool first, bool last) {
  std::string_view text = TrimBlanks(line);
  if (first) text = TrimBlanks(text.substr(std::min(text.size(), kObjectOpening.size())));
  if (last) {
    const std::size_t brace = text.rfind('}');
    if (brace != std::string_view::npos) text = TrimBlanks(text.substr(0, brace));
  }
  return text;
}

}  // namespace

void ThrowAtLine(std::size_t index, const std::string& reason) {
  throw SceneError(FillMessage(FillMessage(kAtLine, std::to_string(index + 1)), reason), index + 1, reason);
}

void ThrowUnreadableLine(std::size_t index, std::string_view expected) {
  ThrowAtLine(index, FillMessage("expected %s", expected));
}

bool OpensObject(std::string_view line) { return TrimBlanks(line).starts_with(kObjectOpening); }

// The result is never before `first`, so a caller that continues from it always moves forward. An
// object left open ends just before the next "#declare " line, or at the scene's last line.
std::size_t ObjectClosingLine(const SourceList& scene, std::size_t first) {
  std::size_t depth = 0;
  for (std::size_t index = first; index < scene.size(); ++index) {
    if (index > first && scene.Line(index).starts_with(kDeclare)) return index - 1;
    for (const char c : scene.Line(index)) {
      if (c == '{') {
        // The test for a depth above zero keeps a stray "}" before the first "{" from wrapping the
        // unsigned count.
        ++depth;
      } else if (c == '}' && depth > 0 && --depth == 0) {
        return index;
      }
    }
  }
  return scene.size() > first ? scene.size() - 1 : first;
}

// Stops at a line that is exactly "}", at the next declaration or at the end of the scene, so the
// result may equal scene.size(). Starting on a "#declare " line ends the search at once; begin
// after it.
std::size_t DeclaredBlockEnd(const SourceList& scene, std::size_t first) {
  std::size_t end = first;
  while (end < scene.size() && scene.Line(end) != "}" && !scene.Line(end).starts_with(kDeclare)) ++end;
  return end;
}

// The identifier is the first word of the first line that holds text, which may share the line
// with "object {" or follow it. `other` receives each piece that is neither empty nor a comment,
// including those with the identifier and the matrix.
ObjectContents ReadObjectContents(const SourceList& scene, std::size_t first, std::size_t closing,
                                  const std::function<void(std::string_view)>& other) {
  ObjectContents contents;
  for (std::size_t index = first; index <= closing && index < scene.size(); ++index) {
    const std::string_view text = ObjectPiece(scene.Line(index), index == first, index == closing);
    if (text.empty() || text.starts_with("//")) continue;
    std::size_t after_identifier = 0;
    if (contents.identifier.empty()) {
      while (after_identifier < text.size() && !IsBlank(text[after_identifier]) && text[after_identifier] != '{')
        ++after_identifier;
      contents.identifier = text.substr(0, after_identifier);
    }
    // The last matrix places; one before it (LGEO's own) does not.
    const std::size_t matrix = text.rfind(kMatrixKeyword);
    // Keeps a "matrix" inside the identifier itself from being taken for the keyword. A match on a
    // later line overwrites an earlier one, and its line index is kept for error messages.
    if (matrix != std::string_view::npos && matrix >= after_identifier) {
      contents.matrix = TrimBlanks(text.substr(matrix + kMatrixKeyword.size()));
      contents.matrix_line = index;
    }
    other(text);
  }
  return contents;
}

// Demands exactly twelve items and ignores what follows ">". Items are only trimmed, not checked
// as numbers, and some may already be filled when the result is false.
bool SplitVector(std::string_view text, std::array<std::string_view, 12>& items) {
  if (!text.starts_with('<')) return false;
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return false;
  std::string_view rest = text.substr(1, close - 1);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::size_t comma = rest.find(',');
    const bool last = k + 1 == items.size();
    // Each item but the last needs a comma after it and the last must have none, so eleven or
    // thirteen items both fail.
    if ((comma == std::string_view::npos) != last) return false;
    items[k] = TrimBlanks(rest.substr(0, comma));
    if (!last) rest.remove_prefix(comma + 1);
  }
  return true;
}

// Empty both when the marker is absent and when no word follows it. The closing signs end the word
// as blanks do, so "texture { lc_Red}" gives "lc_Red".
std::string_view WordAfter(std::string_view text, std::string_view marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = TrimBlanks(text.substr(at + marker.size()));
  std::size_t length = 0;
  while (length < rest.size() && !IsBlank(rest[length]) && rest[length] != '}' && rest[length] != ')' &&
         rest[length] != ',')
    ++length;
  return rest.substr(0, length);
}

// A binary search, so model.blocks must already be sorted by identifier. Among equal identifiers
// it gives the first.
std::optional<std::size_t> FindBlock(const DetectedModel& model, std::string_view identifier) {
  const auto found =
      std::lower_bound(model.blocks.begin(), model.blocks.end(), identifier,
                       [](const ModelBlock& block, std::string_view key) { return block.identifier < key; });
  if (found == model.blocks.end() || found->identifier != identifier) return std::nullopt;
  return static_cast<std::size_t>(found - model.blocks.begin());
}

// Call it once the blocks are in their final order, because an index is stored. If the identifier
// is not found, holds_model becomes false and main_block keeps its earlier value.
void TakeMainBlock(DetectedModel& model, std::string_view identifier) {
  model.main_index = FindBlock(model, identifier);
  model.holds_model = model.main_index.has_value();
  if (model.main_index) model.main_block = model.blocks[*model.main_index].lines;
}

// Needs model.parts sorted by identifier. The pointer refers to an element of the model, so it
// must not outlive the model or a change to its parts.
const PartName* FindPart(const DetectedModel& model, std::string_view identifier) {
  const auto found = std::lower_bound(model.parts.begin(), model.parts.end(), identifier,
                                      [](const PartName& part, std::string_view key) { return part.identifier < key; });
  return found == model.parts.end() || found->identifier != identifier ? nullptr : &*found;
}

}  // namespace kelvaro

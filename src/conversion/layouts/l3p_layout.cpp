#include "conversion/layouts/l3p_layout.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "conversion/error.h"
#include "conversion/layouts/l3p_identifier.h"
#include "conversion/layouts/object_lines_layout.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/layouts/scene_search.h"
#include "conversion/ldraw/ldraw_line_check.h"
#include "conversion/ldraw/name_set.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

// What L3P declares its blocks as, after "#declare ID = ".
constexpr std::array<std::string_view, 3> kBlockValues = {"union {", "object {",
                                                          "#if (L3Quality > 0) union #else object #end {"};
constexpr std::string_view kObjectOpening = "object {";
constexpr std::string_view kCompanionRegion = "#if (L3Quality > 0)";
constexpr std::string_view kHandWrittenColour =
    "the scene gives this placement, and those after it, the colour \"%s\", which is no LDraw colour: written as 16";
constexpr std::string_view kSubmodelHeading = "//// Submodel ";
constexpr std::string_view kModelHeading = "//// Model ";
constexpr std::string_view kLibraryMark = "LDRAW_ORG";
// LGEO's transparent variant of a part: the part's identifier with this after it.
constexpr std::string_view kClearVariant = "_clear";

constexpr std::string_view kExpectedName = "the part or model name after \"object {\"";
constexpr std::string_view kExpectedColour = "a colour such as \"material { L3Color4 }\"";
constexpr std::string_view kExpectedClosing = "the closing \"}\" of the object";

// Reads the digits at the front of the text; false when there are none.
bool TakeNumber(std::string_view& text, int& number) {
  std::size_t length = 0;
  number = 0;
  while (length < text.size() && length < 6 && text[length] >= '0' && text[length] <= '9')
    number = number * 10 + (text[length++] - '0');
  text.remove_prefix(length);
  return length > 0;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// ---- Detection ----

// The identifier of a line "#declare ID = VALUE" with one of L3P's block values.
std::optional<std::string_view> DeclaredBlock(std::string_view line) {
  const std::optional<Declaration> declaration = ReadDeclaration(line);
  if (!declaration) return std::nullopt;
  for (const std::string_view value : kBlockValues)
    if (EqualsIgnoringCase(declaration->value, value)) return declaration->identifier;
  return std::nullopt;
}

// The "////" heading that stands over a declaration, when only "#ifndef" lines
// come between them.
std::optional<std::string_view> HeadingOver(const SourceList& scene, std::size_t header) {
  for (std::size_t index = header; index-- > 0 && header - index <= 2;) {
    const std::string_view line = scene.Line(index);
    if (line.starts_with("////")) return line;
    if (!line.starts_with("#ifndef")) break;
  }
  return std::nullopt;
}

std::optional<std::string_view> CommentValue(std::string_view line, std::string_view prefix) {
  if (!line.starts_with(prefix)) return std::nullopt;
  const std::string_view value = TrimBlanks(line.substr(prefix.size()));
  if (value.empty()) return std::nullopt;
  return value;
}

struct BlockFacts {
  bool library = false;
  std::string name;
};

// What the comments of a block say of it: its name, and whether it comes from the
// LDraw library.
BlockFacts ReadBlockComments(const SourceList& scene, LineRange lines) {
  BlockFacts facts;
  std::optional<std::string_view> file_name;
  std::optional<std::string_view> name;
  for (std::size_t index = lines.first; index < lines.end; ++index) {
    const std::string_view line = scene.Line(index);
    if (!line.starts_with("//")) continue;
    if (line.find(kLibraryMark) != std::string_view::npos) facts.library = true;
    if (!file_name) file_name = CommentValue(line, "// FILE ");
    if (!name) name = CommentValue(line, "// Name: ");
  }
  if (file_name)
    facts.name = *file_name;
  else if (name)
    facts.name = *name;
  return facts;
}

// Gives each block a name no block before it has, compared without regard to
// case: a name used before falls back to the decoded identifier, then gets a number
// as the whole model numbers its sections ("WHEEL.ldr" gives "WHEEL_2.ldr").
void MakeNamesUnique(std::vector<ModelBlock>& blocks) {
  std::unordered_set<std::string_view, NameHash, NameEqual> taken;
  std::unordered_map<std::string, std::size_t, NameHash, NameEqual> next_number;
  for (ModelBlock& block : blocks) {
    if (block.name.empty() || taken.contains(block.name)) block.name = L3pFileName(block.identifier);
    if (taken.contains(block.name)) {
      std::size_t& number = next_number.try_emplace(block.name, 2).first->second;
      const std::string base = block.name;
      do block.name = NumberedName(base, number++);
      while (taken.contains(block.name));
    }
    // The blocks are not moved while the names are looked at.
    taken.insert(block.name);
  }
}

// The blocks of the user's own files, in scene order; the main block is one of
// them whatever its heading says. An identifier longer than any file name is none.
std::vector<ModelBlock> ScanModelBlocks(const SourceList& scene, LineRange main_block) {
  std::vector<ModelBlock> found;
  bool headings = false;
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    if (line.starts_with(kModelHeading) || line.starts_with(kSubmodelHeading)) headings = true;
    const std::optional<std::string_view> identifier = DeclaredBlock(line);
    if (!identifier || StorableName(*identifier).empty()) continue;
    const bool is_main = index + 1 == main_block.first && !main_block.empty();
    const LineRange lines = is_main ? main_block : LineRange{index + 1, DeclaredBlockEnd(scene, index + 1)};
    const std::optional<std::string_view> heading = HeadingOver(scene, index);
    BlockFacts facts = ReadBlockComments(scene, lines);
    std::string heading_name;
    if (heading) {
      for (const std::string_view prefix : {kSubmodelHeading, kModelHeading})
        if (heading->starts_with(prefix)) heading_name = TrimBlanks(heading->substr(prefix.size()));
    }
    // A 1.4 scene names its own files in headings, a 1.3 scene has none.
    const bool own_file = heading ? !heading_name.empty() : !facts.library;
    if (is_main || own_file)
      found.push_back({facts.name.empty() ? heading_name : std::move(facts.name), lines, *identifier});
    index = lines.end > index ? lines.end - 1 : index;
  }
  if (headings) {
    // In a scene with headings, a block without one is a library file.
    std::erase_if(found, [&](const ModelBlock& block) {
      return block.lines != main_block && !HeadingOver(scene, block.lines.first - 1);
    });
  }
  return found;
}

// ---- Reading ----

// "#if" regions that enclose the current line; true marks L3P's companion region.
// Every declaration at the left margin starts afresh, so a hand-edited, unbalanced
// part earlier in the scene cannot hide the model's placements.
class PreprocessorRegions {
 public:
  void Take(std::string_view line) {
    if (line.starts_with(kDeclare)) {
      open_.clear();
      companions_ = 0;
      return;
    }
    const std::string_view text = TrimBlanks(line);
    if (!text.starts_with('#')) return;
    const bool opens = text.starts_with("#if") || text.starts_with("#while") || text.starts_with("#switch") ||
                       text.starts_with("#macro");
    if (opens && text.find("#end") == std::string_view::npos) {
      open_.push_back(text.starts_with(kCompanionRegion));
      if (open_.back()) ++companions_;
    } else if (text.starts_with("#end") && !open_.empty()) {
      if (open_.back()) --companions_;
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

// The twelve numbers of "matrix <...>" on the line at the index; fails there when
// the text is not one or a number does not read.
void ReadMatrix(std::string_view text, std::size_t index, PlacementVector& numbers) {
  constexpr std::string_view kMatrixKeyword = "matrix";
  ReadVectorAt(TrimBlanks(text.substr(text.find(kMatrixKeyword) + kMatrixKeyword.size())), index, kExpectedMatrixVector,
               numbers);
}

// The text from its first non-blank up to the next blank or "}".
std::string_view LeadingWord(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t length = 0;
  while (length < text.size() && !IsBlank(text[length]) && text[length] != '}') ++length;
  return text.substr(0, length);
}

struct ObjectRead {
  std::string_view identifier;
  std::string_view colour;       ///< empty when the object has no colour line
  std::string_view colour_word;  ///< the colour as the scene names it, "L3Color4"
  PlacementVector numbers;
};

// The colour of "... { L3Color4 } ..." or "... { Color0x2FF0000 }": the word after
// the first "{", and the colour without its prefix; false when the text holds no such word.
bool ReadColourAfterBrace(std::string_view text, ObjectRead& object) {
  const std::size_t brace = text.find('{');
  if (brace == std::string_view::npos) return false;
  const std::string_view word = LeadingWord(text.substr(brace + 1));
  for (const std::string_view prefix : {"L3Color", "Color"}) {
    if (word.starts_with(prefix) && word.size() > prefix.size()) {
      object.colour = word.substr(prefix.size());
      object.colour_word = word;
      return true;
    }
  }
  return false;
}

// One line: "object { ID matrix <...> [material { L3Color4 }] }". False when the
// object has no matrix after its identifier and so places nothing, as L3P's
// "object { L3Logo scale 0.75 }".
bool ReadOneLineObject(std::string_view text, std::size_t index, ObjectRead& object) {
  const std::string_view rest = TrimBlanks(text.substr(kObjectOpening.size()));
  object.identifier = LeadingWord(rest);
  const std::size_t matrix = rest.rfind("matrix");
  if (matrix == std::string_view::npos || matrix < object.identifier.size()) return false;
  if (object.identifier.empty()) ThrowUnreadableLine(index, kExpectedName);
  ReadMatrix(rest.substr(matrix), index, object.numbers);
  const std::string_view after_matrix = rest.substr(rest.find('>', matrix) + 1);
  if (after_matrix.find('{') != std::string_view::npos) {
    if (!ReadColourAfterBrace(after_matrix, object)) ThrowUnreadableLine(index, kExpectedColour);
  }
  return true;
}

// Several lines: the identifier, matrices (the last one places; the seam matrix
// before it holds expressions), an optional colour line; comments may stand
// between them.
void ReadBlockObject(const SourceList& scene, std::size_t first, std::size_t closing, ObjectRead& object) {
  std::optional<std::size_t> matrix_line;
  for (std::size_t index = first + 1; index < closing; ++index) {
    const std::string_view text = TrimBlanks(scene.Line(index));
    if (text.empty() || text.starts_with("//")) continue;
    if (object.identifier.empty()) {
      if (text.find_first_of(" \t{}<>") != std::string_view::npos) ThrowUnreadableLine(index, kExpectedName);
      object.identifier = text;
    } else if (text.starts_with("matrix")) {
      matrix_line = index;
    } else if (!matrix_line) {
      ThrowUnreadableLine(index, kExpectedMatrixVector);
    } else {
      if (!ReadColourAfterBrace(text, object)) ThrowUnreadableLine(index, kExpectedColour);
    }
  }
  if (object.identifier.empty()) ThrowUnreadableLine(closing, kExpectedName);
  if (!matrix_line) ThrowUnreadableLine(closing, kExpectedMatrixVector);
  ReadMatrix(TrimBlanks(scene.Line(*matrix_line)), *matrix_line, object.numbers);
}

// The line that closes the object opened at the line: a line that is "}" alone.
std::size_t ClosingLine(const SourceList& scene, std::size_t first) {
  std::size_t index = first + 1;
  while (index < scene.size() && TrimBlanks(scene.Line(index)) != "}") ++index;
  return index;
}

// The file a placed identifier stands for; a transparent LGEO variant places its part.
std::string PlacedFile(std::string_view identifier) {
  if (identifier.size() > kClearVariant.size() &&
      EqualsIgnoringCase(identifier.substr(identifier.size() - kClearVariant.size()), kClearVariant))
    identifier.remove_suffix(kClearVariant.size());
  return L3pFileName(identifier);
}

// L3P's own "// 1 COLOUR X Y Z A B C D E F G H I FILE" before a placement: the
// colour and the file as the model wrote them. Only what an object lacks is
// taken from it, so it is kept whole and looked into only then.
struct PlacementComment {
  std::string_view text;  ///< after the "//", without blanks around it

  bool Describes() const { return text.starts_with("1") && text.size() > 1 && IsBlank(text[1]); }
  std::string_view Colour() const {
    LineScanner scanner(text);
    scanner.ReadWord();
    return scanner.ReadWord();
  }
  /// Whether the comment ends in the file name, in any case, after a blank.
  std::optional<std::string_view> File(std::string_view file) const {
    if (text.size() <= file.size() || !IsBlank(text[text.size() - file.size() - 1])) return std::nullopt;
    const std::string_view written = text.substr(text.size() - file.size());
    if (!EqualsIgnoringCase(written, file)) return std::nullopt;
    return written;
  }
};

bool IsGeometryComment(std::string_view text) {
  return text.size() > 2 && text[0] >= '2' && text[0] <= '5' && IsBlank(text[1]);
}

// The block a placement refers to: the last declaration of its identifier before
// the placement, as POV-Ray itself resolves it.
std::optional<std::size_t> ReferencedBlock(const DetectedModel& model, std::string_view identifier, std::size_t line) {
  auto at = std::lower_bound(
      model.blocks.begin(), model.blocks.end(), identifier,
      [](const ModelBlock& block, std::string_view wanted) { return LessIgnoringCase(block.identifier, wanted); });
  std::optional<std::size_t> found;
  // Inside its own block an identifier still names the declaration before it.
  for (; at != model.blocks.end() && EqualsIgnoringCase(at->identifier, identifier) && at->lines.end < line; ++at)
    found = static_cast<std::size_t>(at - model.blocks.begin());
  return found;
}

// Where reading starts: the declaration that opens the first selected line's block,
// so the preprocessor regions are known there.
std::size_t ReadingStart(const SourceList& scene, const Selection& selection) {
  std::size_t start = selection.Ranges().front().first;
  while (start > 0 && !scene.Line(start).starts_with(kDeclare)) --start;
  return start;
}

}  // namespace

bool NamesL3pBlocksVersion(std::string_view line) {
  if (!line.starts_with(kL3pSignature)) return false;
  line.remove_prefix(kL3pSignature.size());
  int major = 0;
  int minor = 0;
  if (!TakeNumber(line, major) || !line.starts_with('.')) return false;
  line.remove_prefix(1);
  if (!TakeNumber(line, minor)) return false;
  return major > 1 || (major == 1 && minor >= 3);
}

std::optional<DetectedModel> L3pLayout::Detect(const SourceList& scene) const {
  const std::optional<std::size_t> signature = FindLineStartingWith(scene, kL3pSignature);
  if (!signature || !NamesL3pBlocksVersion(scene.Line(*signature))) return std::nullopt;

  DetectedModel model;
  const std::optional<std::size_t> name_line = FindLineStartingWith(scene, kInputFilePrefix);
  std::optional<std::string_view> input_name;
  std::optional<std::size_t> header;
  if (name_line) {
    input_name = FirstWordAfterPrefix(scene.Line(*name_line), kInputFilePrefix);
    const std::string_view recorded_name = WholeNameAfterPrefix(scene.Line(*name_line), kInputFilePrefix);
    model.input_name = StorableName(*input_name);
    model.recorded_name = StorableName(recorded_name);
    model.sought_name = StorableName(RecordedBaseName(recorded_name));
    if (!recorded_name.empty())
      header = FindBlockHeader(scene, L3pEncodedName(RecordedBaseName(recorded_name)), kBlockValues);
  }
  if (!header) header = FindBlockHeader(scene, ObjectLinesIdentifier(input_name), kBlockValues);
  // A signature after the block is not L3P's: the scene was put together by hand.
  if (header && *signature > *header) return std::nullopt;
  if (!header) return model;

  model.holds_model = true;
  model.main_block = LineRange{*header + 1, BlockEnd(scene, *header + 1)};
  // A scene cut short leaves the model's block open: what it holds is not all of it.
  if (model.main_block.end == scene.size()) model.open_block = *header;
  model.blocks = ScanModelBlocks(scene, model.main_block);
  MakeNamesUnique(model.blocks);
  // Sorted by identifier, then by line, so a reference finds its block by search.
  std::stable_sort(model.blocks.begin(), model.blocks.end(), [](const ModelBlock& a, const ModelBlock& b) {
    return LessIgnoringCase(a.identifier, b.identifier);
  });
  for (std::size_t index = 0; index < model.blocks.size(); ++index)
    if (model.blocks[index].lines == model.main_block) model.main_index = index;
  return model;
}

void L3pLayout::Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind kind,
                     RecoveredLineSink& sink) const {
  if (selection.empty()) return;
  const bool whole = kind == ResultKind::kWholeModel;
  const std::size_t end = std::min(selection.Ranges().back().end, scene.size());
  PreprocessorRegions regions;
  std::optional<PlacementComment> comment;
  Placement placement;
  // Colours written by hand, each said once.
  std::vector<std::string_view> hand_written;
  for (std::size_t index = ReadingStart(scene, selection); index < end; ++index) {
    const std::string_view line = scene.Line(index);
    const std::string_view text = TrimBlanks(line);
    regions.Take(line);
    const bool selected = selection.Contains(index) && !regions.InCompanionRegion();
    if (whole && text.starts_with("//") && !text.starts_with("////") && !regions.InCompanionRegion()) {
      const std::string_view comment_text = TrimBlanks(text.substr(2));
      if (line.starts_with("//")) {
        if (selected) sink.TakeMeta(line.substr(2));
      } else if (IsGeometryComment(comment_text)) {
        if (selected) sink.TakeGeometry(comment_text);
      } else {
        // It belongs to the object after it, selected or not.
        comment = PlacementComment{comment_text};
      }
      continue;
    }
    if (!text.starts_with(kObjectOpening)) continue;

    ObjectRead object;
    bool places = true;
    if (text == kObjectOpening) {
      const std::size_t closing = ClosingLine(scene, index);
      if (selected) {
        if (closing == scene.size()) ThrowUnreadableLine(index, kExpectedClosing);
        ReadBlockObject(scene, index, closing, object);
      }
      const std::size_t first = index;
      index = closing;
      if (!selected) continue;
      placement.block = whole ? ReferencedBlock(model, object.identifier, first) : std::nullopt;
    } else if (selected) {
      places = ReadOneLineObject(text, index, object);
      placement.block = whole && places ? ReferencedBlock(model, object.identifier, index) : std::nullopt;
    }
    if (!selected || !places) continue;

    placement.colour = object.colour.empty() ? kNoColour : object.colour;
    placement.numbers = FromPlacementVector(object.numbers);
    placement.file = PlacedFile(object.identifier);
    if (whole && comment && comment->Describes()) {
      // L3P leaves out what the object does not need; its comment still has it.
      if (object.colour.empty() && !comment->Colour().empty()) placement.colour = comment->Colour();
      if (const std::optional<std::string_view> file = comment->File(placement.file)) placement.file = *file;
    }
    comment.reset();
    placement.line = index;
    if (!object.colour.empty() && !IsLDrawColour(object.colour)) {
      // A colour its author wrote into the scene by hand ("ColorTire"): the model stays.
      if (std::find(hand_written.begin(), hand_written.end(), object.colour_word) == hand_written.end()) {
        hand_written.push_back(object.colour_word);
        sink.TakeNote(FillMessage(kHandWrittenColour, object.colour_word), NoteKind::kUnknownColour);
      }
      placement.colour = kNoColour;
    }
    sink.TakePlacement(placement);
  }
}

}  // namespace kelvaro

/*
 * Recovers placements, comments and triangles from scenes that LDView wrote. Detect comes first:
 * one pass over the scene gathers the declared blocks, the LGEO parts and the way each identifier
 * is placed, and from these it settles the main block. Read then walks the selected lines with
 * that model, passing objects to ReadObject and, for a whole model, meshes to ReadMesh. Both hand
 * their results to the sink in scene order and throw at a line they cannot read.
 */
#include "conversion/layouts/ldview_layout.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "conversion/error.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/layouts/scene_search.h"
#include "conversion/ldraw/ldraw_line_check.h"
#include "conversion/ldraw/lgeo_names.h"
#include "conversion/numbers/number_text.h"
#include "conversion/numbers/single_precision.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kIdentifierPrefix = "LDX_";
constexpr std::string_view kInputPrefix = "// Input LDraw File: ";
constexpr std::string_view kUnionOpening = "union {";
// LDView's pieces of library parts: the part's own identifier, "LDX_4_dash_4cyli_dot_dat",
// with one of these after it.
constexpr std::array<std::string_view, 2> kLibrarySuffixes = {"_dot_dat_in_part", "_dot_dat_sub_part"};
constexpr std::string_view kLgeoInclude = "#include \"lg_";
constexpr std::string_view kLgeoPrefix = "lg_";
constexpr std::string_view kClearSuffix = "_clear";
constexpr std::string_view kSlopeSuffix = "_slope";
constexpr std::string_view kColourMarker = "LDXColor";
constexpr std::string_view kSeamMarker = "LDXSeamMatrix";
constexpr std::string_view kMeshOpening = "mesh2 {";
constexpr std::string_view kNoColour = "16";
constexpr std::array<std::string_view, 2> kNameComments = {"// FILE ", "// Name: "};

constexpr std::string_view kExpectedVertex = "a vertex \"<x,y,z>\" with three numbers";
constexpr std::string_view kExpectedFace = "a face \"<a, b, c>\" of vertices listed before it";

struct Escape {
  char character;
  std::string_view text;
};
// An underscore has no escape of its own here, so decoding can be ambiguous: "a_dot_b.ldr" becomes
// "LDX_a_dot_b_dot_ldr", which decodes to "a.b.ldr".
constexpr std::array<Escape, 3> kEscapes = {{{'.', "_dot_"}, {'-', "_dash_"}, {'\\', "_slash_"}}};

// ---- Detection ----

// The identifier of "#declare LDX_NAME = union {" when NAME is not a library file's.
std::optional<std::string_view> DeclaredModelBlock(std::string_view line) {
  const std::optional<Declaration> declaration = ReadDeclaration(line);
  if (!declaration || declaration->value != kUnionOpening) return std::nullopt;
  const std::string_view identifier = declaration->identifier;
  if (!identifier.starts_with(kIdentifierPrefix) || identifier.find_first_of(" \t") != std::string_view::npos)
    return std::nullopt;
  // The size test comes first, as it keeps the subtraction in substr from wrapping on a short
  // identifier.
  for (const std::string_view suffix : kLibrarySuffixes)
    if (identifier.size() > suffix.size() &&
        EqualsIgnoringCase(identifier.substr(identifier.size() - suffix.size()), suffix))
      return std::nullopt;
  return identifier;
}

// The name the block's own "// FILE" or "// Name:" line gives, where it is the
// name the identifier was made from; the decoded identifier otherwise.
std::string BlockName(const SourceList& scene, LineRange lines, std::string_view identifier) {
  // Looks no further than the comments directly under the declaration; the first other line ends
  // the search.
  for (std::size_t index = lines.first; index < lines.end && scene.Line(index).starts_with("//"); ++index) {
    for (const std::string_view prefix : kNameComments) {
      const std::string_view line = scene.Line(index);
      if (!line.starts_with(prefix)) continue;
      const std::string_view name = TrimBlanks(line.substr(prefix.size()));
      // A comment counts only if encoding its name gives this very identifier. That recovers names
      // the decoder would get wrong, and passes over a comment that names something else.
      if (LdviewIdentifier(name) == identifier) return std::string(name);
    }
  }
  return LdviewFileName(identifier);
}

// "#include "lg_3039.inc" // Slope Brick 45  2 x  2": an LGEO part and its title.
std::optional<PartName> IncludedLgeoPart(std::string_view line) {
  // The caller has already matched kLgeoInclude. Stepping back by the length of "lg_" makes the
  // rest begin with the identifier, as in "lg_3039.inc" followed by the closing quote.
  const std::string_view rest = line.substr(kLgeoInclude.size() - kLgeoPrefix.size());
  const std::size_t quote = rest.find(".inc\"");
  const std::size_t comment = rest.find("//");
  // The title must follow the file name; a "//" before it, or none at all, gives no part.
  if (quote == std::string_view::npos || comment == std::string_view::npos || comment < quote) return std::nullopt;
  const std::string_view identifier = rest.substr(0, quote);
  const std::string_view title = TrimBlanks(rest.substr(comment + 2));
  if (title.empty()) return std::nullopt;
  return PartName{identifier, LgeoPartFile(identifier), title};
}

// ---- Reading ----

struct LdviewObject {
  ObjectContents contents;
  // The last colour word found in the object, empty when there is none.
  std::string_view colour;
  bool seam = false;
};

// LGEO identifiers go through the parts that Detect gathered from the include lines, so
// "lg_3039_clear" is looked up as "lg_3039". Other identifiers are decoded from their own text.
std::string PartFile(const DetectedModel& model, std::string_view identifier) {
  if (identifier.starts_with(kLgeoPrefix)) {
    // A transparent colour's "_clear" part is the same part.
    std::string_view part = identifier;
    if (part.ends_with(kClearSuffix)) part.remove_suffix(kClearSuffix.size());
    if (const PartName* named = model.FindPart(part)) return named->file;
    return LgeoPartFile(identifier);
  }
  return LdviewFileName(identifier);
}

// Each number the shortest decimal of the single-precision value LDView printed.
void ToSinglePrecision(std::span<double> values) {
  for (double& value : values) value = ShortestSinglePrecision(value);
}

// The numbers of each "<a,b,c>" on the line.
template <typename Take>
void ForEachTriple(std::string_view text, std::size_t index, std::string_view expected, Take&& take) {
  // The search resumes just after each "<", so "<0, 1, 2>, <2, 3, 0>" makes two calls. One
  // unreadable triple throws for the whole line.
  for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
    std::array<double, 3> values{};
    if (!ReadVector(text.substr(open), values)) ThrowUnreadableLine(index, expected);
    take(values);
  }
}

// A "mesh2 {}" of the model's own triangles: its faces, in order, as type-3 lines.
void ReadMesh(const SourceList& scene, std::size_t first, std::size_t closing, RecoveredLineSink& sink) {
  enum class Section { kNone, kVertices, kFaces, kOther };
  Section section = Section::kNone;
  std::vector<std::array<double, 3>> vertices;
  // Each face keeps its scene line, so that a bad index found after the loop is still reported
  // where it stands.
  std::vector<std::pair<std::size_t, std::array<double, 3>>> faces;
  std::string_view colour = kNoColour;
  for (std::size_t index = first + 1; index < closing; ++index) {
    const std::string_view text = TrimBlanks(scene.Line(index));
    if (text.starts_with("vertex_vectors")) {
      section = Section::kVertices;
    } else if (text.starts_with("face_indices")) {
      section = Section::kFaces;
    } else if (text.ends_with('{')) {
      // Must come after the two named sections, which may end in "{" too. Triples of another list
      // are skipped here and cannot be mistaken for vertices or faces.
      section = Section::kOther;
    } else if (text == "}") {
      section = Section::kNone;
    } else if (section == Section::kVertices) {
      ForEachTriple(text, index, kExpectedVertex, [&](std::array<double, 3> vertex) {
        ToSinglePrecision(vertex);
        vertices.push_back(vertex);
      });
    } else if (section == Section::kFaces) {
      ForEachTriple(text, index, kExpectedFace, [&](const std::array<double, 3>& face) {
        // Kept until the whole mesh is read, because the colour may stand after the faces and the
        // vertex count is known only at the end.
        faces.push_back({index, face});
      });
    } else if (section == Section::kNone && !WordAfter(text, kColourMarker).empty()) {
      // The last colour outside the lists applies to every face of the mesh.
      colour = WordAfter(text, kColourMarker);
    }
  }
  std::string line;
  for (const auto& [index, face] : faces) {
    line = "3 ";
    line += colour;
    for (const double corner : face) {
      // Indices are read as doubles and count from 0, so four vertices allow 0 to 3. The range is
      // tested before the cast, which is undefined for values that do not fit, and the negated
      // form also turns down NaN. The second test rejects fractions: 1.5 would be cut to 1.
      if (!(corner >= 0 && corner < static_cast<double>(vertices.size())) ||
          corner != static_cast<double>(static_cast<std::size_t>(corner)))
        ThrowUnreadableLine(index, kExpectedFace);
      for (const double value : vertices[static_cast<std::size_t>(corner)]) {
        line += ' ';
        AppendGeneral(line, value, 15);
      }
    }
    // The buffer is overwritten for the next face, so the text holds only during this call.
    sink.TakeGeometry(line);
  }
}

// Yields at most one placement. Objects that place nothing and slope companions return before
// their numbers are read, so a bad matrix in a companion does not throw.
void ReadObject(const SourceList& scene, const DetectedModel& model, std::size_t first, std::size_t closing, bool whole,
                RecoveredLineSink& sink) {
  LdviewObject object;
  object.contents = ReadObjectContents(scene, first, closing, [&](std::string_view text) {
    if (text.find(kSeamMarker) != std::string_view::npos) object.seam = true;
    const std::string_view colour = WordAfter(text, kColourMarker);
    // An empty word leaves the colour found earlier in place.
    if (!colour.empty()) object.colour = colour;
  });
  const std::string_view identifier = object.contents.identifier;
  // Without a matrix an object places nothing, as the scene's last object, which
  // shows the whole model.
  if (object.contents.matrix.empty()) return;
  // LGEO's look of a slope is a companion of the part, never one of the model's files.
  if (identifier.starts_with(kLgeoPrefix) &&
      (identifier.ends_with(kSlopeSuffix) || object.colour.ends_with(kSlopeSuffix)))
    return;

  PlacementVector numbers;
  if (!ReadVector(object.contents.matrix, numbers))
    ThrowUnreadableLine(object.contents.matrix_line, kExpectedMatrixVector);
  ToSinglePrecision(numbers);
  Placement placement;
  placement.colour = object.colour.empty() ? kNoColour : object.colour;
  placement.numbers = FromPlacementVector(numbers);
  placement.file = PartFile(model, identifier);
  // Parts carry a seam matrix, the model's own files never do.
  if (whole) placement.block = model.FindBlock(identifier);
  placement.line = object.contents.matrix_line;
  // Checked before the sink sees it, so a placement that fails is not handed over.
  CheckPlacement(placement);
  sink.TakePlacement(placement);
}

}  // namespace

// Characters without an escape are copied unchanged, case included: "4-4cyli.dat" gives
// "LDX_4_dash_4cyli_dot_dat".
std::string LdviewIdentifier(std::string_view file_name) {
  std::string identifier(kIdentifierPrefix);
  for (const char c : file_name) {
    const auto escape =
        std::find_if(kEscapes.begin(), kEscapes.end(), [c](const Escape& e) { return e.character == c; });
    if (escape == kEscapes.end()) {
      identifier += c;
    } else {
      identifier += escape->text;
    }
  }
  return identifier;
}

// The prefix is optional. At each position an escape is tried before a single character is copied,
// so a "_" that starts no escape stays.
std::string LdviewFileName(std::string_view identifier) {
  if (identifier.starts_with(kIdentifierPrefix)) identifier.remove_prefix(kIdentifierPrefix.size());
  std::string name;
  while (!identifier.empty()) {
    const auto escape = std::find_if(kEscapes.begin(), kEscapes.end(),
                                     [identifier](const Escape& e) { return identifier.starts_with(e.text); });
    if (escape == kEscapes.end()) {
      name += identifier.front();
      identifier.remove_prefix(1);
    } else {
      name += escape->character;
      identifier.remove_prefix(escape->text.size());
    }
  }
  return name;
}

std::optional<DetectedModel> LdviewLayout::Detect(const SourceList& scene) const {
  // The one reason to turn a scene down; past this point a model is returned even when no block is
  // found.
  if (!FindInHeaderComments(scene, kLdviewSignature)) return std::nullopt;
  DetectedModel model;
  model.layout = this;
  if (const std::optional<std::size_t> name_line = FindLineStartingWith(scene, kInputPrefix)) {
    model.recorded_name = StorableName(WholeNameAfterPrefix(scene.Line(*name_line), kInputPrefix));
    model.input_name = model.recorded_name;
  }

  // Overwritten by each later match, so the last top-level placement decides.
  std::string_view root;
  // Identifiers placed only with a seam matrix are parts, whatever their block
  // looks like; one also placed without is the model's own file.
  std::set<std::string_view> seamed;
  std::set<std::string_view> unseamed;
  std::string_view object_identifier;
  bool object_seamed = false;
  // Files the finished object under seamed or unseamed. An object's end is not tracked, so this
  // runs when the next one opens and once more after the loop, for the last object.
  const auto end_object = [&] {
    if (!object_identifier.empty()) (object_seamed ? seamed : unseamed).insert(object_identifier);
  };
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    if (const std::optional<std::string_view> identifier = DeclaredModelBlock(line)) {
      // The scan does not jump to the end of the block, so the objects inside it are still sorted
      // into the seam sets.
      const LineRange lines{index + 1, DeclaredBlockEnd(scene, index + 1)};
      if (lines.end == scene.size()) model.open_block = index;
      model.blocks.push_back(ModelBlock{BlockName(scene, lines, *identifier), lines, *identifier});
    } else if (line.starts_with(kLgeoInclude)) {
      if (std::optional<PartName> part = IncludedLgeoPart(line)) model.parts.push_back(std::move(*part));
    } else if (OpensObject(line) && index + 1 < scene.size()) {
      // Has to run before the identifier and the seam flag are replaced by those of the new
      // object.
      end_object();
      object_identifier = TrimBlanks(scene.Line(index + 1));
      object_seamed = false;
      // The scene ends by placing its model once, at the top level.
      if (line == "object {" && object_identifier.starts_with(kIdentifierPrefix)) root = object_identifier;
    } else if (line.find(kSeamMarker) != std::string_view::npos) {
      // Belongs to the object opened last.
      object_seamed = true;
    }
  }
  end_object();
  // Waits for the full scan, as a placement without a seam may come late. A block placed both ways
  // stays, and so does one that is not placed at all.
  std::erase_if(model.blocks, [&](const ModelBlock& block) {
    return seamed.contains(block.identifier) && !unseamed.contains(block.identifier);
  });
  std::sort(model.blocks.begin(), model.blocks.end(),
            [](const ModelBlock& a, const ModelBlock& b) { return a.identifier < b.identifier; });
  std::sort(model.parts.begin(), model.parts.end(),
            [](const PartName& a, const PartName& b) { return a.identifier < b.identifier; });
  // Drops only neighbours with equal identifiers, so it relies on the sort just before it.
  model.parts.erase(std::unique(model.parts.begin(), model.parts.end(),
                                [](const PartName& a, const PartName& b) { return a.identifier == b.identifier; }),
                    model.parts.end());

  // Without a top-level placement the main block is sought under the identifier its recorded file
  // name would have.
  const std::string main_identifier = root.empty() ? LdviewIdentifier(model.FileName()) : std::string(root);
  model.sought_name = StorableName(LdviewFileName(main_identifier));
  // Comes after the erasing and sorting, when the blocks have their final places.
  model.TakeMainBlock(main_identifier);
  return model;
}

void LdviewLayout::Read(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                        ResultKind kind, RecoveredLineSink& sink) const {
  // Also guards front() and back() below, which need at least one range.
  if (selection.empty()) return;
  const bool whole = kind == ResultKind::kWholeModel;
  const std::size_t end = std::min(selection.Ranges().back().end, scene.size());
  for (std::size_t index = selection.Ranges().front().first; index < end; ++index) {
    const std::string_view line = scene.Line(index);
    const bool selected = selection.Contains(index);
    if (OpensObject(line)) {
      const std::size_t closing = ObjectClosingLine(scene, index);
      // The opening line alone decides: an object is read whole or not at all, even if the
      // selection ends inside it.
      if (selected) ReadObject(scene, model, index, closing, whole, sink);
      // Skipped objects are jumped over too, so their inner lines are not taken for comments or
      // meshes.
      index = closing;
    } else if (selected && whole) {
      // Tested on the untrimmed line, so an indented comment is not passed on as a meta line.
      if (line.starts_with("//")) {
        sink.TakeMeta(line.substr(2));
      } else if (TrimBlanks(line) == kMeshOpening) {
        const std::size_t closing = ObjectClosingLine(scene, index);
        ReadMesh(scene, index, closing, sink);
        index = closing;
      }
    }
  }
}

}  // namespace kelvaro

#include "conversion/layouts/python_ldraw_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "conversion/error.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/layouts/scene_search.h"
#include "conversion/ldraw/colour_history.h"
#include "conversion/ldraw/ldraw_colours.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kOpeningLine = "#include \"colors.inc\"";
constexpr std::string_view kPartComment = "// Part ";
constexpr std::string_view kSceneDeclaration = "#declare scene = union {";
constexpr std::string_view kSceneIdentifier = "scene";
constexpr std::string_view kPartPrefix = "part";
constexpr std::string_view kRgbMarker = "rgb <";
// Until 2019 the writer gave a translucent colour a fourth value.
constexpr std::string_view kRgbtMarker = "rgbt <";
constexpr std::string_view kColoursByValue =
    "python-ldraw keeps no colour codes: each colour is the one with the rgb the scene gives, to one decimal, in "
    "LDraw's colour file of %s (the edition that gives the most placements their rgb), or the nearest to it";

// The first line that is not empty, from `index` on.
std::optional<std::size_t> NextFilledLine(const SourceList& scene, std::size_t index) {
  for (; index < scene.size(); ++index)
    if (!TrimBlanks(scene.Line(index)).empty()) return index;
  return std::nullopt;
}

// The writer's two opening lines, so that another writer's scene is turned down at once.
bool OpensLikePythonLdraw(const SourceList& scene) {
  // Empty lines before and between the two are skipped. The include may be indented, the comment
  // may not.
  const std::optional<std::size_t> first = NextFilledLine(scene, 0);
  if (!first || TrimBlanks(scene.Line(*first)) != kOpeningLine) return false;
  const std::optional<std::size_t> second = NextFilledLine(scene, *first + 1);
  return second && scene.Line(*second).starts_with(kPartComment);
}

// The colour of an object's "color rgb <r, g, b>" or "color rgbt <r, g, b, t>", in
// tenths; nothing for a text without one.
std::optional<TenthsColour> ColourOfText(std::string_view text, bool marks_translucent) {
  std::array<double, 4> values{};
  const std::size_t rgbt = text.find(kRgbtMarker);
  const std::size_t rgb = text.find(kRgbMarker);
  const bool four = rgbt != std::string_view::npos;
  const std::size_t vector = four ? rgbt + kRgbtMarker.size() - 1 : rgb + kRgbMarker.size() - 1;
  if (!four && rgb == std::string_view::npos) return std::nullopt;
  if (!ReadVector(text.substr(vector), std::span<double>(values.data(), four ? 4 : 3))) return std::nullopt;
  const auto tenths = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 10)); };
  Translucency translucency = Translucency::kAny;
  if (marks_translucent) translucency = four && values[3] > 0 ? Translucency::kTranslucent : Translucency::kOpaque;
  return TenthsColour{tenths(values[0]), tenths(values[1]), tenths(values[2]), translucency, 1};
}

// Every colour of the model's block with its uses, and each one's code from the
// edition of the colour file that explains the most placements.
struct SceneColours {
  std::vector<TenthsColour> colours;
  EditionCodes codes;
  bool marks_translucent = false;

  std::string CodeOf(const TenthsColour& colour) const {
    const auto found = std::find(colours.begin(), colours.end(), colour);
    return found == colours.end() ? std::string(kNoColour)
                                  : std::to_string(codes.codes[static_cast<std::size_t>(found - colours.begin())]);
  }
};

SceneColours ReadSceneColours(const SourceList& scene, LineRange block) {
  // A scene that marks any colour as translucent says of every other that it is not.
  bool marks_translucent = false;
  for (std::size_t index = block.first; index < block.end && !marks_translucent; ++index)
    marks_translucent = scene.Line(index).find(kRgbtMarker) != std::string_view::npos;
  SceneColours found;
  found.marks_translucent = marks_translucent;
  for (std::size_t index = block.first; index < block.end; ++index) {
    const std::optional<TenthsColour> colour = ColourOfText(scene.Line(index), marks_translucent);
    if (!colour) continue;
    const auto known = std::find(found.colours.begin(), found.colours.end(), *colour);
    if (known == found.colours.end()) {
      found.colours.push_back(*colour);
    } else {
      ++known->uses;
    }
  }
  found.codes = CodesFromTheLikeliestEdition(found.colours);
  return found;
}

void ReadObject(const SourceList& scene, const SceneColours& colours, std::size_t first, std::size_t closing,
                RecoveredLineSink& sink) {
  std::string colour(kNoColour);
  const ObjectContents contents = ReadObjectContents(scene, first, closing, [&](std::string_view text) {
    if (const std::optional<TenthsColour> tenths = ColourOfText(text, colours.marks_translucent))
      colour = colours.CodeOf(*tenths);
  });
  // The last object turns the whole scene upside down: no placement.
  if (contents.matrix.empty() || contents.identifier == kSceneIdentifier) return;
  // The matrix runs on to the lines after its "matrix <".
  std::string matrix(contents.matrix);
  for (std::size_t index = contents.matrix_line + 1; index <= closing && matrix.find('>') == std::string::npos;
       ++index) {
    matrix += ' ';
    matrix += scene.Line(index);
  }
  PlacementVector numbers;
  ReadVectorAt(matrix, contents.matrix_line, kExpectedMatrixVector, numbers);
  Placement placement;
  placement.colour = colour;
  placement.numbers = FromPlacementVector(numbers);
  placement.file = PythonLdrawPartFile(contents.identifier);
  placement.line = contents.matrix_line;
  sink.TakePlacement(placement);
}

}  // namespace

std::string PythonLdrawPartFile(std::string_view identifier) {
  if (identifier.starts_with(kPartPrefix)) identifier.remove_prefix(kPartPrefix.size());
  std::string file;
  for (const char c : identifier) file += c == '_' ? '-' : LowerAscii(c);
  return file + ".dat";
}

std::optional<DetectedModel> PythonLdrawLayout::Detect(const SourceList& scene) const {
  if (!OpensLikePythonLdraw(scene)) return std::nullopt;
  const std::optional<std::size_t> declaration = FindLineStartingWith(scene, kSceneDeclaration);
  if (!declaration) return std::nullopt;
  DetectedModel model;
  model.holds_model = true;
  model.main_block = LineRange{*declaration + 1, DeclaredBlockEnd(scene, *declaration + 1)};
  if (model.main_block.end == scene.size()) model.open_block = *declaration;
  model.unnamed = true;
  return model;
}

void PythonLdrawLayout::Read(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                             ResultKind, RecoveredLineSink& sink) const {
  // The edition is chosen from the whole model, whatever part of it is selected.
  const SceneColours colours = ReadSceneColours(scene, model.main_block);
  bool noted = false;
  ForEachObject(scene, selection, [&](std::size_t first, std::size_t closing, bool selected) {
    if (!selected) return;
    if (!noted) sink.TakeNote(FillMessage(kColoursByValue, colours.codes.edition), NoteKind::kColourByValue);
    noted = true;
    ReadObject(scene, colours, first, closing, sink);
  });
}

}  // namespace kelvaro

#include "conversion/layouts/python_ldraw_layout.h"

#include <array>

#include "conversion/error.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/layouts/scene_search.h"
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
constexpr std::string_view kColoursByValue =
    "python-ldraw keeps no colour codes: each colour is the LDraw colour nearest to the rgb the scene gives";

// The first line that is not empty, from `index` on.
std::optional<std::size_t> NextFilledLine(const SourceList& scene, std::size_t index) {
  for (; index < scene.size(); ++index)
    if (!TrimBlanks(scene.Line(index)).empty()) return index;
  return std::nullopt;
}

// The writer's two opening lines, so that another writer's scene is turned down at once.
bool OpensLikePythonLdraw(const SourceList& scene) {
  const std::optional<std::size_t> first = NextFilledLine(scene, 0);
  if (!first || TrimBlanks(scene.Line(*first)) != kOpeningLine) return false;
  const std::optional<std::size_t> second = NextFilledLine(scene, *first + 1);
  return second && scene.Line(*second).starts_with(kPartComment);
}

std::string ColourOfRgb(std::string_view text) {
  std::array<double, 3> rgb{};
  const std::size_t marker = text.find(kRgbMarker);
  if (marker == std::string_view::npos || !ReadVector(text.substr(marker + kRgbMarker.size() - 1), rgb))
    return std::string(kNoColour);
  return std::to_string(NearestColour(rgb[0], rgb[1], rgb[2]).code);
}

void ReadObject(const SourceList& scene, std::size_t first, std::size_t closing, RecoveredLineSink& sink) {
  std::string colour(kNoColour);
  const ObjectContents contents = ReadObjectContents(scene, first, closing, [&](std::string_view text) {
    if (text.find(kRgbMarker) != std::string_view::npos) colour = ColourOfRgb(text);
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

void PythonLdrawLayout::Read(const SourceList& scene, const DetectedModel&, const Selection& selection, ResultKind,
                             RecoveredLineSink& sink) const {
  bool noted = false;
  ForEachObject(scene, selection, [&](std::size_t first, std::size_t closing, bool selected) {
    if (!selected) return;
    if (!noted) sink.TakeNote(kColoursByValue, NoteKind::kColourByValue);
    noted = true;
    ReadObject(scene, first, closing, sink);
  });
}

}  // namespace kelvaro

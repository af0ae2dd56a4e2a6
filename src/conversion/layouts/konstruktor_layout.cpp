/*
 * Recognises scenes written by Konstruktor and recovers their placements. Detect checks the
 * opening line, collects the declared blocks, finds the root object and drops library parts,
 * leaving the model's own files and its main block. Read then walks the objects of a selection and
 * hands each one that has a matrix to the sink. Objects inside the main block carry an extra seam
 * factor in their rotation, which is estimated from the matrix itself and divided out. Block names
 * and placement file names come from the same function, so they agree.
 */
#include "conversion/layouts/konstruktor_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "conversion/layouts/ldview_layout.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kOpeningLine = "#declare L3Logo = union {";
constexpr std::string_view kObjectOpening = "object {";
constexpr std::string_view kMaterialOpening = "material {";
constexpr std::string_view kColourPrefix = "Color";
constexpr std::string_view kPartExtension = ".dat";
// Konstruktor prints six significant digits.
constexpr int kPrintedDigits = 6;

// The first line that is not empty.
bool OpensLikeKonstruktor(const SourceList& scene) {
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = TrimBlanks(scene.Line(index));
    if (!line.empty()) return line == kOpeningLine;
  }
  return false;
}

// "#declare _NAME = union {" or "= object {": a file of the model, a part or a primitive.
std::optional<std::string_view> DeclaredBlock(std::string_view line) {
  const std::optional<Declaration> declaration = ReadDeclaration(line);
  // The leading "_" keeps out other unions, such as the L3Logo declaration that opens the scene.
  if (!declaration || !declaration->identifier.starts_with('_') ||
      (declaration->value != "union {" && declaration->value != "object {"))
    return std::nullopt;
  return declaration->identifier;
}

// The shortest decimal within what the printed digits leave open: the quotient of
// two six-digit numbers holds no more.
double RoundedToPrinted(double value) {
  // The tolerance is absolute up to 1 and relative above it. For 0.707101 it is 0.0000015: 0.707
  // is too far off, but 0.7071 differs by 0.000001 and is returned. Where even six digits miss the
  // tolerance, as for 1.000004, the value stays unrounded.
  const double open = 1.5 * std::pow(10.0, -kPrintedDigits) * std::max(1.0, std::fabs(value));
  for (int digits = 1; digits <= kPrintedDigits; ++digits) {
    std::string text;
    AppendGeneral(text, value, digits);
    double rounded = value;
    if (TryParseNumber(text, rounded) == NumberStatus::kOk && std::fabs(rounded - value) <= open) return rounded;
  }
  return value;
}

// How far the entries divided by the factor stand from four decimals.
double Roughness(const LDrawNumbers& numbers, double factor) {
  double roughness = 0;
  // Entries 3 to 11 are the rotation; the first three numbers are left out. With the right factor
  // the scaled entries are nearly whole: 0.700029 / 0.99 * 10000 is 7071 and adds almost nothing,
  // while a wrong factor leaves fractions that add up.
  for (std::size_t k = 3; k < 12; ++k) {
    const double scaled = numbers[k] / factor * 1e4;
    roughness += std::fabs(scaled - std::round(scaled));
  }
  return roughness;
}

// The top level's seam factor divided out of the rotation.
void UndoSeamFactor(LDrawNumbers& numbers) {
  // Slots 0 to 2 take the lengths of the rotation's rows and 3 to 5 those of its columns. A pure
  // rotation has rows and columns of length 1, so after uniform scaling each length is an estimate
  // of the factor. Printed rounding makes the estimates differ slightly.
  std::array<double, 6> lengths{};
  for (std::size_t k = 0; k < 3; ++k) {
    for (std::size_t j = 0; j < 3; ++j) {
      lengths[k] += numbers[3 + k * 3 + j] * numbers[3 + k * 3 + j];
      lengths[3 + k] += numbers[3 + j * 3 + k] * numbers[3 + j * 3 + k];
    }
  }
  double factor = 0;
  for (double& length : lengths) {
    length = std::sqrt(length);
    // The estimate that leaves the least roughness wins, and the earlier one on a tie. Zero
    // lengths are skipped, since Roughness divides by the factor.
    if (length > 0 && (factor == 0 || Roughness(numbers, length) < Roughness(numbers, factor))) factor = length;
  }
  // An entirely zero rotation gives no factor and is left as it is.
  if (factor == 0) return;
  for (std::size_t k = 3; k < 12; ++k) numbers[k] = RoundedToPrinted(numbers[k] / factor);
}

void ReadObject(const SourceList& scene, const DetectedModel& model, std::size_t first, std::size_t closing, bool whole,
                RecoveredLineSink& sink) {
  std::string_view colour;
  const ObjectContents contents = ReadObjectContents(scene, first, closing, [&](std::string_view text) {
    // "Color4" gives the colour "4". A later material with the prefix replaces an earlier one, and
    // one without it changes nothing.
    const std::string_view name = WordAfter(text, kMaterialOpening);
    if (name.starts_with(kColourPrefix)) colour = name.substr(kColourPrefix.size());
  });
  // The last object shows the model and places nothing.
  if (contents.matrix.empty()) return;
  PlacementVector vector;
  ReadVectorAt(contents.matrix, contents.matrix_line, kExpectedMatrixVector, vector);
  Placement placement;
  placement.colour = colour.empty() ? kNoColour : colour;
  placement.numbers = FromPlacementVector(vector);
  // The object's first line decides, not the result kind, so the factor is undone for the main
  // block in classic results too, and objects in other blocks keep their numbers.
  if (model.main_block.first <= first && first < model.main_block.end) UndoSeamFactor(placement.numbers);
  placement.file = KonstruktorFileName(contents.identifier);
  if (whole) placement.block = model.FindBlock(contents.identifier);
  placement.line = contents.matrix_line;
  sink.TakePlacement(placement);
}

}  // namespace

std::string KonstruktorFileName(std::string_view identifier) {
  // Only one "_" is dropped; any further one belongs to the encoded name.
  if (identifier.starts_with('_')) identifier.remove_prefix(1);
  return LdviewFileName(identifier);
}

std::optional<DetectedModel> KonstruktorLayout::Detect(const SourceList& scene) const {
  if (!OpensLikeKonstruktor(scene)) return std::nullopt;
  DetectedModel model;
  std::string_view root;
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    if (const std::optional<std::string_view> identifier = DeclaredBlock(line)) {
      const LineRange lines{index + 1, DeclaredBlockEnd(scene, index + 1)};
      // An end equal to the scene's size means the block was never closed. The index kept is that
      // of the declaration, where RunConversion reports the failure.
      if (lines.end == scene.size()) model.open_block = index;
      model.blocks.push_back(ModelBlock{KonstruktorFileName(*identifier), lines, *identifier});
    } else if (line.starts_with(kObjectOpening)) {
      std::string_view rest = line.substr(kObjectOpening.size());
      // The floor's plane follows the model's object.
      if (const std::string_view word = TakeWord(rest); word.starts_with('_')) root = word;
    }
  }
  // Parts are blocks too, but never the model's own files.
  std::erase_if(model.blocks, [root](const ModelBlock& block) {
    // The root stays even if its name ends in ".dat". The size test comes before the subtraction,
    // which would wrap around for a name shorter than the extension.
    return block.identifier != root && block.name.size() >= kPartExtension.size() &&
           EqualsIgnoringCase(std::string_view(block.name).substr(block.name.size() - kPartExtension.size()),
                              kPartExtension);
  });
  std::sort(model.blocks.begin(), model.blocks.end(),
            [](const ModelBlock& a, const ModelBlock& b) { return a.identifier < b.identifier; });
  model.recorded_name = model.input_name = KonstruktorFileName(root);
  model.sought_name = model.recorded_name;
  model.TakeMainBlock(root);
  return model;
}

void KonstruktorLayout::Read(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                             ResultKind kind, RecoveredLineSink& sink) const {
  ForEachObject(scene, selection, [&](std::size_t first, std::size_t closing, bool selected) {
    if (selected) ReadObject(scene, model, first, closing, kind == ResultKind::kWholeModel, sink);
  });
}

}  // namespace kelvaro

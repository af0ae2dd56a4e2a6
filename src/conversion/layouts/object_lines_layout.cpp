#include "conversion/layouts/object_lines_layout.h"

#include <array>

#include "conversion/error.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/layouts/scene_search.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kMatrixKeyword = "matrix";
constexpr std::string_view kDefaultName = "models\\test.dat";
constexpr std::array<std::string_view, 1> kUnionOpening = {"union {"};

bool HoldsTwoMatrices(std::string_view line) {
  const std::size_t first = line.find(kMatrixKeyword);
  return first != std::string_view::npos && line.find(kMatrixKeyword, first + 1) != std::string_view::npos;
}

}  // namespace

EncodedName ObjectLinesIdentifier(std::optional<std::string_view> input_name, std::string_view prefix) {
  // Only these four characters are rewritten: no "_" before a leading digit, "/"
  // and the case of letters stay as they are.
  const auto piece = [](const char& c) -> std::string_view {
    switch (c) {
      case '\\':
        return "_slash_";
      case '.':
        return "_dot_";
      case '-':
        return "_dash_";
      case ':':
        return "_colon_";
      default:
        return std::string_view(&c, 1);
    }
  };
  return EncodedName(prefix, input_name.value_or(kDefaultName), piece);
}

std::optional<DetectedModel> ObjectLinesLayout::Detect(const SourceList& scene) const {
  DetectedModel model;
  const std::optional<std::size_t> name_line = FindLineStartingWith(scene, kInputFilePrefix);
  std::optional<std::string_view> input_name;
  if (name_line) input_name = FirstWordAfterPrefix(scene.Line(*name_line), kInputFilePrefix);
  if (input_name) model.input_name = model.recorded_name = StorableName(*input_name);
  model.sought_name = StorableName(input_name.value_or(kDefaultName));
  std::optional<std::size_t> header = FindBlockHeader(scene, ObjectLinesIdentifier(input_name), kUnionOpening);
  // L3P puts a "_" before an identifier that starts with a digit.
  const std::string_view name = input_name.value_or(kDefaultName);
  if (!header && !name.empty() && name.front() >= '0' && name.front() <= '9')
    header = FindBlockHeader(scene, ObjectLinesIdentifier(input_name, "_"), kUnionOpening);
  model.holds_model = header.has_value();
  model.writer_unknown = !name_line && !header;
  if (header) model.main_block = LineRange{*header + 1, BlockEnd(scene, *header + 1)};
  if (header && model.main_block.end == scene.size()) model.open_block = *header;
  return model;
}

void ObjectLinesLayout::Read(const SourceList& scene, const DetectedModel&, const Selection& selection, ResultKind,
                             RecoveredLineSink& sink) const {
  Placement placement;
  for (const LineRange& range : selection.Ranges()) {
    for (std::size_t index = range.first; index < range.end && index < scene.size(); ++index) {
      bool places = false;
      try {
        places = ReadObjectLine(scene.Line(index), placement);
      } catch (const Error& failure) {
        // The window shows the number parse's message as it is; the converter adds the line.
        throw SceneError(failure.what(), index + 1, failure.what());
      }
      placement.line = index;
      if (places) sink.TakePlacement(placement);
    }
  }
}

void AssignPartFileName(std::string& file, std::string_view identifier) {
  if (!identifier.empty() && identifier.front() == '_') identifier.remove_prefix(1);
  file.assign(identifier);
  ReplaceAllInPlace(file, "_dot_", ".");
  ReplaceAllInPlace(file, "_dash_", "-");
}

bool ReadObjectLine(std::string_view line, Placement& placement) {
  LineScanner scanner(line);
  if (scanner.ReadWord() == "//") return false;
  scanner.ReadWord();
  const std::string_view identifier = scanner.ReadWord();

  if (HoldsTwoMatrices(line)) {
    // The first vector (the seam matrix) is skipped whole. The character the word
    // stopped on is never examined, and the search stops at the end of the line.
    scanner.ReadWord();
    scanner.Advance();
    scanner.AdvanceTo('>');
    scanner.Advance();
  }

  scanner.ReadWord();
  scanner.SkipBlanks();
  scanner.Advance();  // the "<", whatever it is

  // Straight into the LDraw line's order, with the digits of each text.
  for (const std::size_t field : kLDrawIndexOfPlacementEntry) {
    placement.numbers[field] = ParseNumber(scanner.ReadNumber(), placement.digits[field]);
    scanner.Advance();  // the "," or the closing ">", whatever it is
  }

  // The search for "{" begins with the second character after the last number
  // text, so «40> { Color4 }» finds the brace after the blank while «40>{ Color4 }»
  // never looks at its brace. It stops at the end of the line: the colour is then empty.
  scanner.Advance();
  scanner.AdvanceTo('{');
  scanner.Advance();
  placement.colour.assign(scanner.ReadWord());
  ReplaceFirstInPlace(placement.colour, "color", "");
  AssignPartFileName(placement.file, identifier);
  placement.block.reset();
  return true;
}

}  // namespace kelvaro

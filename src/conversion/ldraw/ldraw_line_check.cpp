/*
 * Decides whether placements and geometry lines make sound LDraw. The placement checks throw at
 * the placement's own scene line, while IsGeometryLine only answers, leaving its caller to choose
 * what becomes of a bad line. CheckPlacement includes CheckVisible, which also serves alone where
 * less is asked.
 */
#include "conversion/ldraw/ldraw_line_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "conversion/error.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr std::string_view kOverflow = "Floating point overflow";
constexpr std::string_view kNoFile = "the placement names no part or model file";

}  // namespace

bool HoldsControl(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControl); }

std::string ControlInNameReason(std::string_view name) {
  return "the name \"" + VisibleText(QuotedText(name)) + "\" holds a control character";
}

void CheckVisible(const Placement& placement) {
  if (HoldsControl(placement.colour))
    ThrowAtLine(placement.line,
                "the colour \"" + VisibleText(QuotedText(placement.colour)) + "\" holds a control character");
  if (HoldsControl(placement.file)) ThrowAtLine(placement.line, ControlInNameReason(placement.file));
}

void CheckPlacement(const Placement& placement) {
  if (!IsLDrawColour(placement.colour))
    ThrowAtLine(placement.line, "the colour \"" + VisibleText(QuotedText(placement.colour)) +
                                    "\" is neither a number nor a known name");
  // Only a placement without a block needs a file here; one with a block takes its section's name.
  if (!placement.block && TrimBlanks(placement.file).empty()) ThrowAtLine(placement.line, std::string(kNoFile));
  CheckVisible(placement);
  for (const double number : placement.numbers)
    if (!std::isfinite(number)) ThrowAtLine(placement.line, std::string(kOverflow));
}

bool IsGeometryLine(std::string_view line) {
  const std::optional<LDrawLine> read = ReadLDrawLine(line);
  // The rest must be empty, or surplus numbers would slip through: a type-2 line with seven
  // numbers reads six and leaves the seventh there.
  return read && read->type != '1' && IsLDrawColour(read->colour) && read->rest.empty();
}

}  // namespace kelvaro

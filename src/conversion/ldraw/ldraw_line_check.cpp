#include "conversion/ldraw/ldraw_line_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "conversion/error.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr std::string_view kOverflow = "Floating point overflow";
constexpr std::string_view kNoFile = "the placement names no part or model file";

template <typename Digit>
bool AllOf(std::string_view text, Digit digit) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!digit(c)) return false;
  return true;
}

// Numbers a type-2 to type-5 line holds after its type and colour.
constexpr std::array<std::size_t, 4> kNumbersOfType = {6, 9, 12, 12};

}  // namespace

bool IsLDrawColour(std::string_view colour) {
  if (colour.starts_with("0x") || colour.starts_with("0X")) return AllOf(colour.substr(2), IsHexDigit);
  return AllOf(colour, IsDigit);
}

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
  if (!placement.block && TrimBlanks(placement.file).empty()) ThrowAtLine(placement.line, std::string(kNoFile));
  CheckVisible(placement);
  for (const double number : placement.numbers)
    if (!std::isfinite(number)) ThrowAtLine(placement.line, std::string(kOverflow));
}

bool IsGeometryLine(std::string_view line) {
  const std::string_view type = TakeWord(line);
  if (type.size() != 1 || type[0] < '2' || type[0] > '5') return false;
  if (!IsLDrawColour(TakeWord(line))) return false;
  for (std::size_t k = 0; k < kNumbersOfType[static_cast<std::size_t>(type[0] - '2')]; ++k) {
    double value = 0;
    if (TryParseNumber(TakeWord(line), value) != NumberStatus::kOk || !std::isfinite(value)) return false;
  }
  return TrimBlanks(line).empty();
}

}  // namespace kelvaro

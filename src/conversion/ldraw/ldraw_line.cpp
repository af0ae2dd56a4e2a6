/*
 * Splits LDraw lines of type 1 to 5 into their pieces and turns colour words into codes.
 * ReadLDrawLine eats words off the front of its own view of the line, so type, colour, numbers and
 * rest have to be taken in that order. The colour is passed on unjudged; IsLDrawColour and
 * LDrawColourCode do that. The views returned point into the caller's text, which must outlive
 * them.
 */
#include "conversion/ldraw/ldraw_line.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "conversion/numbers/number_text.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

template <typename Digit>
bool AllOf(std::string_view text, Digit digit) {
  // Without this, "0x" with no digits after it would pass as a colour.
  if (text.empty()) return false;
  for (const char c : text)
    if (!digit(c)) return false;
  return true;
}

bool IsDirectColour(std::string_view colour) { return colour.starts_with("0x") || colour.starts_with("0X"); }

// The largest code: what a 32-bit long holds, as on Windows.
constexpr std::uint64_t kLargestCode = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool IsLDrawColour(std::string_view colour) {
  return IsDirectColour(colour) ? AllOf(colour.substr(2), IsHexDigit) : AllOf(colour, IsDigit);
}

std::optional<long> LDrawColourCode(std::string_view colour) {
  if (!IsLDrawColour(colour)) return std::nullopt;
  const bool hex = IsDirectColour(colour);
  const std::uint64_t base = hex ? 16 : 10;
  std::uint64_t code = 0;
  for (const char c : hex ? colour.substr(2) : colour) {
    code = code * base + static_cast<std::uint64_t>(HexDigitValue(c));
    // Tested after each digit, so the 64-bit sum cannot wrap however long the text is:
    // "2147483648" stops at its tenth digit.
    if (code > kLargestCode) return std::nullopt;
  }
  return static_cast<long>(code);
}

std::size_t LDrawNumberCount(char type) {
  constexpr std::array<std::size_t, 5> kNumbers = {12, 6, 9, 12, 12};
  return type >= '1' && type <= '5' ? kNumbers[static_cast<std::size_t>(type - '1')] : 0;
}

std::optional<LDrawLine> ReadLDrawLine(std::string_view line) {
  const std::string_view type = TakeWord(line);
  if (type.size() != 1 || LDrawNumberCount(type[0]) == 0) return std::nullopt;
  LDrawLine read;
  read.type = type[0];
  read.colour = TakeWord(line);
  for (std::size_t k = 0; k < LDrawNumberCount(read.type); ++k) {
    double& number = read.numbers[k];
    if (TryParseNumber(TakeWord(line), number) != NumberStatus::kOk || !std::isfinite(number)) return std::nullopt;
  }
  read.rest = TrimBlanks(line);
  return read;
}

}  // namespace kelvaro

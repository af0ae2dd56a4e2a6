/*
 * Puts a text or a double through the program's number code and through the x87 reference and
 * words what disagrees. ParseDifference goes from the status to the bits of the double and then
 * hands the value on to DecimalDifference, so one call on a text covers the way back to decimal
 * too.
 */
#include "x87_differential.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "conversion/numbers/number_text.h"
#include "x87_reference.h"

namespace kelvaro {
namespace {

std::string StatusName(NumberStatus status) {
  switch (status) {
    case NumberStatus::kOk:
      return "ok";
    case NumberStatus::kNotValid:
      return "not valid";
    case NumberStatus::kOverflow:
      return "overflow";
  }
  return "?";
}

std::string Hex(double value) {
  // %a writes the double exactly, so neighbours one bit apart stay distinct.
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// The program's 18 digits N and decimal exponent E0: ToDecimal at precision 18
// leaves them unrounded, only without N's trailing zeros.
x87_reference::EighteenDigits ProgramEighteenDigits(double value) {
  const DecimalForm form = ToDecimal(value, 18);
  x87_reference::EighteenDigits digits;
  digits.exponent = form.exponent;
  for (int i = 0; i < 18; ++i) {
    // A place past digit_count counts as 0, which restores the trailing zeros: 0.5 comes as the
    // digit 5 and becomes 5 x 10^17, the scale of the reference's N.
    digits.n = digits.n * 10 + static_cast<std::uint64_t>(i < form.digit_count ? form.digits[i] - '0' : 0);
  }
  return digits;
}

}  // namespace

std::string ParseDifference(std::string_view text) {
  double ours = 0;
  double reference = 0;
  const NumberStatus our_status = TryParseNumber(text, ours);
  const NumberStatus reference_status = x87_reference::TryParseNumber(text, reference);
  if (our_status != reference_status) return StatusName(our_status) + ", x87 " + StatusName(reference_status);
  if (our_status != NumberStatus::kOk) return "";
  // Comparing bits keeps 0 and -0 apart, which == would take as equal.
  if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(reference)) {
    return Hex(ours) + ", x87 " + Hex(reference);
  }
  return DecimalDifference(ours);
}

std::string DecimalDifference(double value) {
  const x87_reference::EighteenDigits ours = ProgramEighteenDigits(value);
  const x87_reference::EighteenDigits reference = x87_reference::ToEighteenDigits(value);
  if (ours.n == reference.n && ours.exponent == reference.exponent) return "";
  return Hex(value) + ": N " + std::to_string(ours.n) + " E0 " + std::to_string(ours.exponent) + ", x87 N " +
         std::to_string(reference.n) + " E0 " + std::to_string(reference.exponent);
}

}  // namespace kelvaro

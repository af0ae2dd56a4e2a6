#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// Reads a number text into a double, whatever the C library's locale.
///
/// Accepts: leading spaces, an optional sign, digits with an optional "." and more
/// digits (at least one digit or the "." alone), an optional exponent letter "E" or
/// "e" with an optional sign and digits (none means 0), and trailing spaces. The
/// exponent stops at the digit that makes it 500 or more. All arithmetic is done in
/// 80-bit extended precision, rounding to nearest, then narrowed to double; values
/// below the double range become subnormals or zero silently.
///
/// Throws Error("'TEXT' is not a valid floating point value") for a refused text
/// (TEXT as given, empty included), and Error("Floating point overflow") when the
/// value does not fit a double. Floating-point exception flags raised inside never
/// reach the caller.
double ParseNumber(std::string_view text);

/// A value as 0.DIGITS x 10^exponent.
struct DecimalForm {
  int exponent = 0;     ///< position of the decimal point; 1 for values in [1, 10)
  bool negative = false;
  int digit_count = 0;  ///< 0 for zero; never ends in '0'
  char digits[18] = {};
};

/// Decimal conversion of an extended value with 2 <= precision <= 18 digits: the
/// value is scaled to an 18-digit integer, then rounded at digit precision + 1 alone
/// (half away from zero). Zero of either sign gives exponent 0, no digits, not negative.
DecimalForm ToDecimal(long double value, int precision);

/// General number format ("%g" with precision P, clamped to 2..18): fixed notation
/// when -3 <= E <= P, scientific with an upper-case "E", no "+" and no leading
/// exponent zeros otherwise. Negative zero is written "0". Appends to out.
void AppendGeneral(std::string& out, double value, int precision);

/// Appends the text right-aligned in a field of the width: spaces before it up to
/// the width; a longer text stands whole and is never cut.
void AppendField(std::string& out, std::string_view text, std::size_t width);

/// "%4g": the general format with precision 15 in a field of width 4.
void AppendNumberField(std::string& out, double value);

}  // namespace kelvaro

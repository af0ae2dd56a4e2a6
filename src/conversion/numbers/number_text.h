#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro {

/// Reads a number text into a double, whatever the C library's locale.
///
/// Accepts: leading spaces, an optional sign, digits with an optional "." and more
/// digits (at least one digit or the "." alone), an optional exponent letter "E" or
/// "e" with an optional sign and digits (none means 0), and trailing spaces. The
/// exponent stops at the digit that makes it 500 or more. All arithmetic is that of
/// the 80-bit extended format (64-bit significand, rounding to nearest, ties to even),
/// done in integers, then narrowed to double; values below the double range become
/// subnormals or zero silently.
/// Examples: "1e" and " 1 " give 1, "-." gives -0, "1e-400" gives 0.
///
/// Throws Error("'TEXT' is not a valid floating point value") for a refused text
/// (TEXT as given, empty included, cut as QuotedText cuts it), such as "1,5", "e5" or "1e5000" (the exponent
/// reading stops at 500 and leaves a digit over), and also when the extended value
/// overflows at any step ("1" followed by 5000 zeros, and "0." with 6000 ones, whose
/// accumulated digits overflow before the scaling). Throws Error("Floating point overflow")
/// when the value does not fit a double, as for "2e308" and "1e0500".
/// Gives the same bits on every processor; it neither reads nor changes the
/// floating-point environment.
double ParseNumber(std::string_view text);

/// A value as 0.DIGITS x 10^exponent.
struct DecimalForm {
  int exponent = 0;  ///< position of the decimal point; 1 for values in [1, 10)
  bool negative = false;
  int digit_count = 0;  ///< 0 for zero; never ends in '0'
  char digits[18] = {};
};

/// A value with the digits its number field writes, where a number text gave them:
/// a text of at most 15 significant digits, of a magnitude far from both ends of
/// the double range, is written back with its own digits, so its field needs no
/// decimal conversion.
struct TextDigits {
  double value = 0;
  /// The significant digits as an integer, without trailing zeros; 0 where the
  /// text gave none.
  std::uint64_t digits = 0;
  /// The position of the decimal point, as in DecimalForm.
  int exponent = 0;
};

/// ParseNumber, and the text's digits where they are the field's (see TextDigits):
/// the reading folds them into its own scan.
double ParseNumber(std::string_view text, TextDigits& digits);

/// How a number text reads: as a double, refused, or beyond the double range.
enum class NumberStatus { kOk, kNotValid, kOverflow };

/// ParseNumber without the exception, for readers that report a failure in their
/// own words: kNotValid where ParseNumber refuses the text, kOverflow where it
/// reports the overflow. The value is set only for kOk.
NumberStatus TryParseNumber(std::string_view text, double& value);

/// The message ParseNumber throws for a text that TryParseNumber gave this status
/// (kNotValid or kOverflow), for a reader that names the line too.
std::string NumberFailureMessage(NumberStatus status, std::string_view text);

/// Decimal conversion of a finite double, widened to extended, with 2 <= precision <= 18 digits
/// (a precision outside is taken as the nearer bound): the value is scaled to an
/// 18-digit integer, then rounded at digit precision + 1 alone (half away from zero),
/// so 123456789012344.5 at precision 15 gives digits "123456789012345", exponent 15.
/// Zero of either sign gives exponent 0, no digits, not negative.
DecimalForm ToDecimal(double value, int precision);

/// General number format ("%g" with precision P, clamped to 2..18): fixed notation
/// when -3 <= E <= P, scientific with an upper-case "E", no "+" and no leading
/// exponent zeros otherwise. Negative zero is written "0"; infinity "INF" or "-INF",
/// NaN "NAN". Appends to out. At precision 15: 1e14 gives "100000000000000", 1e15
/// "1E15", 0.0001 "0.0001", 0.00001 "1E-5", 999999999999999.9 "1E15".
void AppendGeneral(std::string& out, double value, int precision);

/// "%4g": the general format with precision 15 in a field of width 4 (-40 gives
/// " -40"). Appends to out and allocates nothing else.
void AppendNumberField(std::string& out, double value);

/// The longest field that WriteNumberField writes.
inline constexpr std::size_t kMaxNumberFieldLength = 26;

/// AppendNumberField into the caller's memory, kMaxNumberFieldLength bytes from
/// out; returns the end of the field.
char* WriteNumberField(char* out, double value);

/// WriteNumberField with the digits a text gave for the value, used where they
/// are for this very value (a value worked out after the reading writes as usual).
char* WriteNumberField(char* out, double value, const TextDigits& known);

}  // namespace kelvaro

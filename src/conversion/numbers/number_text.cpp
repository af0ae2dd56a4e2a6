#include "conversion/numbers/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "conversion/error.h"
#include "conversion/numbers/extended_arithmetic.h"
#include "conversion/numbers/power_of_ten_scaling.h"
#include "conversion/text/ascii.h"
#include "conversion/text/byte_runs.h"

namespace kelvaro {

namespace {

constexpr char kNotValidNumberMessage[] = "'%s' is not a valid floating point value";
constexpr char kOverflowMessage[] = "Floating point overflow";

// The exponent reading stops at the digit that brings it to this or more.
constexpr std::int64_t kExponentStop = 500;

constexpr std::uint64_t kIntegerPowersOfTen[19] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
};

constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
constexpr int kNumberFieldPrecision = 15;
constexpr std::size_t kNumberFieldWidth = 4;
// Integers below this in magnitude have at most kNumberFieldPrecision digits.
constexpr double kFixedIntegerLimit = 1e15;
// Longest general text of a double: "-0.000" and 18 digits, or "-d." with 17 digits and "E-324".
constexpr std::size_t kMaxGeneralLength = 26;
static_assert(kMaxNumberFieldLength == kMaxGeneralLength);

int ClampPrecision(int precision) {
  return precision < kMinPrecision ? kMinPrecision : (precision > kMaxPrecision ? kMaxPrecision : precision);
}

// The parts of a number text (sign, digits, power of ten), taken apart with no
// floating-point arithmetic. Its value is the accumulator A of the digits, A = A x
// 10 + d with each step rounded to extended, scaled by the power of ten; while A
// stays below 2^64 the steps are exact, which 19 digits always are, so those go into
// an integer.
struct ScannedNumber {
  bool negative = false;
  std::uint64_t first_digits = 0;  ///< the value of the first 19 digits (or fewer)
  std::string_view more_digits;    ///< the digits after those, a "." perhaps among them
  std::int64_t power = 0;          ///< the exponent less the fraction digits: the power of ten that scales A
};

constexpr int kExactDigits = 19;

// Takes a number text apart; nullopt when its form is refused.
std::optional<ScannedNumber> Scan(std::string_view text) {
  ScannedNumber number;
  const char* p = text.data();
  const char* const end = p + text.size();

  // Leading spaces (not tabs) and an optional sign.
  while (p != end && *p == ' ') ++p;
  number.negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  // Integer digits, then a "." and fraction digits, which are counted. A
  // lone "." counts as taken, so "." reads as 0. The runs are found first and the
  // first 19 digits read after, so that a token of millions of digits costs one
  // quick pass.
  const char* const mantissa = p;
  p = SkipDigits(p, end);
  const char* const point = p;
  if (p != end && *p == '.') p = SkipDigits(p + 1, end);
  if (p == mantissa) return std::nullopt;
  const std::int64_t fraction_digits = p == point ? 0 : p - point - 1;
  int digit_count = 0;
  const char* digit = mantissa;
  for (; digit != p && digit_count < kExactDigits; ++digit) {
    if (digit == point) continue;
    number.first_digits = number.first_digits * 10 + static_cast<std::uint64_t>(*digit - '0');
    ++digit_count;
  }
  if (digit == point && point != p) ++digit;
  number.more_digits = std::string_view(digit, static_cast<std::size_t>(p - digit));

  // The exponent; no digits mean 0, and reading stops once it reaches 500.
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negative_exponent = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    for (; p != end && IsDigit(*p) && exponent < kExponentStop; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative_exponent) exponent = -exponent;
  }

  // Trailing spaces; anything else left over refuses the text.
  while (p != end && *p == ' ') ++p;
  if (p != end) return std::nullopt;

  number.power = exponent - fraction_digits;
  return number;
}

// The usual text in one pass: an optional sign and at most 19 digits with perhaps
// one "." among them, nothing else. Gives what Scan gives for it; false leaves
// every other text to Scan.
bool ScanPlain(std::string_view text, ScannedNumber& number) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p == end) return false;
  number.negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t digits = 0;
  int digit_count = 0;
  const char* point = nullptr;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10 && digit_count < kExactDigits) {
      digits = digits * 10 + digit;
      ++digit_count;
    } else if (*p != '.' || point != nullptr) {
      return false;
    } else {
      point = p;
    }
  }
  if (digit_count == 0) return false;
  number.first_digits = digits;
  number.power = point == nullptr ? 0 : -(end - point - 1);
  return true;
}

// An integer below 2^53 that nothing scales is exact in extended and in double, so
// no step can round it or raise a flag.
bool IsExactInteger(const ScannedNumber& number) {
  return number.power == 0 && number.more_digits.empty() && number.first_digits < (std::uint64_t{1} << 53);
}

// The rest of the accumulator in extended: the digits after the first 19, then the
// scaling by the power of ten; the magnitude only, as the sign changes no rounding.
// Infinity when a step overflowed.
Extended ExtendedMagnitude(const ScannedNumber& number) {
  static constexpr Extended kTen = ExtendedFromInteger(10);
  Extended accumulator = ExtendedFromInteger(number.first_digits);
  std::string_view more_digits = number.more_digits;
  // While the accumulator is zero, a zero digit leaves it exactly zero.
  if (number.first_digits == 0)
    more_digits.remove_prefix(std::min(more_digits.find_first_not_of("0."), more_digits.size()));
  for (const char c : more_digits) {
    if (c == '.') continue;
    accumulator = Add(Multiply(accumulator, kTen), ExtendedFromInteger(static_cast<std::uint64_t>(c - '0')));
    // An overflow refuses the text, however far the scaling after it would go
    // (from 10^-5120 on it gives 0 for any value), and a token of 100 MB need not
    // be read to its end.
    if (accumulator.IsInfinity()) return accumulator;
  }
  return ScaleByPowerOfTen(accumulator, number.power);
}

// |x| 10^(18 - decimal_exponent) to the nearest integer, ties to even.
std::uint64_t ScaledDigits(const Extended& magnitude, int decimal_exponent) {
  return NearestInteger(ScaleByPowerOfTen(magnitude, 18 - decimal_exponent));
}

// How many decimal digits value has; 1 for 0.
int DigitCount(std::uint64_t value) {
  int count = 1;
  while (count < 19 && value >= kIntegerPowersOfTen[count]) ++count;
  return count;
}

// "00" to "99", so that digits are written two at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the count decimal digits of value and returns count.
int WriteDigits(char* out, std::uint64_t value, int count) {
  int end = count;
  for (; end >= 2; end -= 2, value /= 100) std::memcpy(out + end - 2, &kDigitPairs[2 * (value % 100)], 2);
  if (end == 1) out[0] = static_cast<char>('0' + value);
  return count;
}

// Writes the decimal digits of value and returns how many.
int WriteDigits(char* out, std::uint64_t value) { return WriteDigits(out, value, DigitCount(value)); }

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The decimal conversion. Inlined into its callers, so that the fixed precision of
// the number field turns its divisions into multiplications.
[[gnu::always_inline]] inline DecimalForm Decimal(double value, int precision) {
  precision = ClampPrecision(precision);
  DecimalForm form;

  // Zero, of either sign, gives the empty form.
  const Extended magnitude = ExtendedFromDouble(value);
  if (magnitude.IsZero()) return form;
  const std::uint64_t significand = magnitude.significand;
  const int binary_exponent = magnitude.exponent;

  std::uint64_t n;
  int decimal_exponent;
  if (binary_exponent >= 0 && binary_exponent < 59 && (significand << (binary_exponent + 1)) == 0) {
    // An integer below 2^59, so of at most 18 digits, scales to N without rounding
    // in extended too; integer arithmetic gives the same N sooner.
    const std::uint64_t integer = significand >> (63 - binary_exponent);
    decimal_exponent = DigitCount(integer);
    n = integer * kIntegerPowersOfTen[kMaxPrecision - decimal_exponent];
  } else {
    // Estimate the decimal exponent from the binary one: 19728 / 2^16 is just
    // below log10(2), and the arithmetic shift rounds down for negative products too.
    decimal_exponent = ((binary_exponent * 19728) >> 16) + 1;

    // Scale to an 18-digit integer N. For some tiny magnitudes (just below 10^-264 and
    // 10^-205) the estimate is one too high and N comes out below 10^17; we then
    // take it one lower, so N always has 18 significant digits and 9.95e-265 is
    // written 9.95E-265 rather than with a leading zero digit.
    n = ScaledDigits(magnitude, decimal_exponent);
    if (n < kIntegerPowersOfTen[17]) n = ScaledDigits(magnitude, --decimal_exponent);
    if (n >= kIntegerPowersOfTen[18]) {
      n = NearestInteger(Divide(ExtendedFromInteger(n), kPowersOfTen[1]));
      ++decimal_exponent;
    }
  }

  // Keep P digits; digit P + 1 alone decides, and 5 to 9 round away from zero.
  std::uint64_t kept = n / kIntegerPowersOfTen[kMaxPrecision - precision];
  if (precision < kMaxPrecision && n / kIntegerPowersOfTen[kMaxPrecision - 1 - precision] % 10 >= 5) {
    if (++kept == kIntegerPowersOfTen[precision]) {
      kept = 1;
      ++decimal_exponent;
    }
  }

  // Drop trailing zeros: eight at a time, then fewer than eight in three steps.
  while (kept % 100000000 == 0) kept /= 100000000;
  if (kept % 10000 == 0) kept /= 10000;
  if (kept % 100 == 0) kept /= 100;
  if (kept % 10 == 0) kept /= 10;
  form.exponent = decimal_exponent;
  form.negative = std::signbit(value);
  form.digit_count = WriteDigits(form.digits, kept);
  return form;
}

// Writes the general text of a finite value's decimal form at a precision of
// 2 to 18 into out (kMaxGeneralLength bytes) and returns its length.
[[gnu::always_inline]] inline std::size_t FormatDecimal(char* out, const DecimalForm& form, int precision) {
  const std::string_view digits(form.digits, static_cast<std::size_t>(form.digit_count));
  const int e = form.exponent;
  char* p = out;
  if (form.negative) *p++ = '-';

  if (e > precision || e < -3) {
    // Scientific: d[.ddd]E[-]x with no '+' and no leading exponent zeros.
    *p++ = digits[0];
    if (digits.size() > 1) {
      *p++ = '.';
      p = Copy(p, digits.substr(1));
    }
    *p++ = 'E';
    int shown = e - 1;
    if (shown < 0) {
      *p++ = '-';
      shown = -shown;
    }
    p += WriteDigits(p, static_cast<std::uint64_t>(shown));
  } else if (e >= 1) {
    // Fixed with an integer part: the first E digits, padded with zeros.
    const std::size_t integer_digits = static_cast<std::size_t>(e);
    if (digits.size() >= integer_digits) {
      p = Copy(p, digits.substr(0, integer_digits));
      if (digits.size() > integer_digits) {
        *p++ = '.';
        p = Copy(p, digits.substr(integer_digits));
      }
    } else {
      p = Copy(p, digits);
      p = static_cast<char*>(std::memset(p, '0', integer_digits - digits.size())) + (integer_digits - digits.size());
    }
  } else {
    // Fixed below one: "0." then -E zeros and the digits; zero is just "0".
    *p++ = '0';
    if (!digits.empty()) {
      *p++ = '.';
      p = Copy(p, std::string_view("000", static_cast<std::size_t>(-e)));
      p = Copy(p, digits);
    }
  }
  return static_cast<std::size_t>(p - out);
}

// Writes the general text of value into out (kMaxGeneralLength bytes) and returns its length.
[[gnu::always_inline]] inline std::size_t FormatGeneral(char* out, double value, int precision) {
  if (std::isnan(value)) return static_cast<std::size_t>(Copy(out, "NAN") - out);
  if (std::isinf(value)) return static_cast<std::size_t>(Copy(out, value < 0 ? "-INF" : "INF") - out);
  precision = ClampPrecision(precision);
  return FormatDecimal(out, Decimal(value, precision), precision);
}

// Where the number field of a text's value is the text's own digits: at most 15
// significant digits and a decimal exponent well inside the normal doubles. The
// double nearest to such a text is closer to it than a fiftieth of a unit in its
// fifteenth digit, so the rounding at digit 16 gives the text's digits back; below
// the normal doubles (and near the largest) the nearest double is too far.
constexpr int kTextDigitsExponentLimit = 290;

// Kept apart from the digits' text, which only the writer needs.
void TextFieldDigits(const ScannedNumber& number, TextDigits& known) {
  if (!number.more_digits.empty() || number.first_digits == 0) return;
  std::uint64_t kept = number.first_digits;
  std::int64_t power = number.power;
  while (kept % 10 == 0) {
    kept /= 10;
    ++power;
  }
  if (kept >= kIntegerPowersOfTen[kNumberFieldPrecision]) return;
  const std::int64_t exponent = DigitCount(kept) + power;
  if (exponent < -kTextDigitsExponentLimit || exponent > kTextDigitsExponentLimit) return;
  known.digits = kept;
  known.exponent = static_cast<int>(exponent);
}

// The commonest text of all, an optional "-" and at most 15 digits, which a double
// holds exactly; false for every other text.
[[gnu::always_inline]] inline bool ReadPlainInteger(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  if (p == end || end - p > 15) return false;
  std::uint64_t magnitude = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
  return true;
}

// TryParseNumber for every text but the plain integer; kept out of line, so that
// the integer's quick way stays short. With digits, sets them where the text
// gives the field's digits (see TextFieldDigits) and leaves them otherwise.
[[gnu::noinline]] NumberStatus TryParseScanned(std::string_view text, double& value, TextDigits* digits) {
  std::optional<ScannedNumber> number{std::in_place};
  if (!ScanPlain(text, *number)) number = Scan(text);
  if (!number) return NumberStatus::kNotValid;
  if (digits != nullptr) TextFieldDigits(*number, *digits);
  if (IsExactInteger(*number)) {
    const double magnitude = static_cast<double>(number->first_digits);
    value = number->negative ? -magnitude : magnitude;
    return NumberStatus::kOk;
  }

  const Extended magnitude = ExtendedMagnitude(*number);
  // An overflow in any step refuses the text as well.
  if (magnitude.IsInfinity()) return NumberStatus::kNotValid;
  // Narrow to double, ties to even; from 2^1024 - 2^970 up this overflows.
  double narrowed;
  if (!NarrowToDouble(magnitude, narrowed)) return NumberStatus::kOverflow;
  // The sign last, so "-0" and "-1e-400" give negative zero.
  value = number->negative ? -narrowed : narrowed;
  return NumberStatus::kOk;
}

// TryParseNumber with the plain integer's quick way first.
[[gnu::always_inline]] inline NumberStatus TryParse(std::string_view text, double& value) {
  return ReadPlainInteger(text, value) ? NumberStatus::kOk : TryParseScanned(text, value, nullptr);
}

[[noreturn, gnu::noinline]] void ThrowRefused(NumberStatus status, std::string_view text) {
  throw Error(NumberFailureMessage(status, text));
}

// A text in the field of width four: written at out, moved right if shorter.
char* PadField(char* out, std::size_t length) {
  if (length >= kNumberFieldWidth) return out + length;
  const std::size_t pad = kNumberFieldWidth - length;
  std::memmove(out + pad, out, length);
  std::memset(out, ' ', pad);
  return out + kNumberFieldWidth;
}

// WriteNumberField for all but the short integers, out of line, so that theirs
// stays short.
[[gnu::noinline]] char* WriteGeneralField(char* out, double value) {
  return PadField(out, FormatGeneral(out, value, kNumberFieldPrecision));
}

// Zero and the integers of at most 15 digits, which most fields hold, written
// inline; nullptr for any other value.
[[gnu::always_inline]] inline char* WriteShortIntegerField(char* out, double value) {
  // Zero, of either sign, fills most rotations.
  if (value == 0) return Copy(out, "   0");
  if (!(value > -kFixedIntegerLimit && value < kFixedIntegerLimit &&
        static_cast<double>(static_cast<std::int64_t>(value)) == value))
    return nullptr;
  // An integer of at most 15 digits keeps every digit at precision 15 and is
  // written fixed: it is its own digits, and zero of either sign is "0".
  const std::int64_t integer = static_cast<std::int64_t>(value);
  const std::uint64_t magnitude = static_cast<std::uint64_t>(integer < 0 ? -integer : integer);
  const int digit_count = DigitCount(magnitude);
  const std::size_t length = static_cast<std::size_t>(digit_count) + (integer < 0 ? 1 : 0);
  // The whole width in blanks at once; the text then covers those it needs.
  std::memcpy(out, "    ", kNumberFieldWidth);
  char* p = out + (length < kNumberFieldWidth ? kNumberFieldWidth - length : 0);
  if (integer < 0) *p++ = '-';
  return p + WriteDigits(p, magnitude, digit_count);
}

}  // namespace

NumberStatus TryParseNumber(std::string_view text, double& value) { return TryParse(text, value); }

std::string NumberFailureMessage(NumberStatus status, std::string_view text) {
  if (status == NumberStatus::kOverflow) return kOverflowMessage;
  return FillMessage(kNotValidNumberMessage, QuotedText(text));
}

double ParseNumber(std::string_view text, TextDigits& digits) {
  digits.digits = 0;
  double value = 0;
  const NumberStatus status = ReadPlainInteger(text, value) ? NumberStatus::kOk : TryParseScanned(text, value, &digits);
  if (status != NumberStatus::kOk) ThrowRefused(status, text);
  digits.value = value;
  return value;
}

double ParseNumber(std::string_view text) {
  double value = 0;
  const NumberStatus status = TryParse(text, value);
  if (status != NumberStatus::kOk) ThrowRefused(status, text);
  return value;
}

DecimalForm ToDecimal(double value, int precision) { return Decimal(value, precision); }

void AppendGeneral(std::string& out, double value, int precision) {
  char text[kMaxGeneralLength];
  out.append(text, FormatGeneral(text, value, precision));
}

void AppendNumberField(std::string& out, double value) {
  char field[kMaxNumberFieldLength];
  out.append(field, static_cast<std::size_t>(WriteNumberField(field, value) - field));
}

char* WriteNumberField(char* out, double value) {
  if (char* const end = WriteShortIntegerField(out, value)) return end;
  return WriteGeneralField(out, value);
}

char* WriteNumberField(char* out, double value, const TextDigits& known) {
  if (char* const end = WriteShortIntegerField(out, value)) return end;
  // The same bits: the digits are those of this value, whoever made it.
  if (known.digits == 0 || std::bit_cast<std::uint64_t>(known.value) != std::bit_cast<std::uint64_t>(value))
    return WriteGeneralField(out, value);
  DecimalForm form;
  form.exponent = known.exponent;
  form.negative = std::signbit(value);
  form.digit_count = WriteDigits(form.digits, known.digits);
  return PadField(out, FormatDecimal(out, form, kNumberFieldPrecision));
}

}  // namespace kelvaro

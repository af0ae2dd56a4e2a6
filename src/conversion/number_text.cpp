#include "conversion/number_text.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "conversion/byte_runs.h"
#include "conversion/error.h"

namespace kelvaro {

static_assert(std::numeric_limits<long double>::digits == 64,
              "number_text.cpp needs long double to be the x87 80-bit extended format (64-bit significand); "
              "build for x86 or x86-64 with GCC or Clang");

namespace {

constexpr char kNotValidNumberMessage[] = "'%s' is not a valid floating point value";
constexpr char kOverflowMessage[] = "Floating point overflow";

// The exponent reading stops at the digit that brings it to this or more.
constexpr std::int64_t kExponentStop = 500;
// Scaling by 10^5120 or more leaves the extended range in either direction.
constexpr std::int64_t kScalingLimit = 5120;

// The extended values nearest to the powers of ten: 10^i, 10^(32i) and 10^(512i).
// Entries 10^0 to 10^27 are exact. Index 0 of the last two tables is never used.
constexpr long double kPowersOfTen[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr long double kPowersOfTen32[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
constexpr long double kPowersOfTen512[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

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
// Longest general text of a double: "-0.000" and 18 digits, or "-d." with 17 digits and "E-324".
constexpr std::size_t kMaxGeneralLength = 26;

// x87 control word of the parse: every exception masked, 64-bit significand, round
// to nearest; kControlBits are the bits that say so.
constexpr std::uint16_t kQuietControlWord = 0x037F;
constexpr std::uint16_t kControlBits = 0x0F3F;
// x87 status word flags.
constexpr std::uint16_t kInvalidFlag = 0x01;
constexpr std::uint16_t kOverflowFlag = 0x08;
constexpr std::uint16_t kExceptionFlags = 0x3F;

// The "memory" clobbers keep these in order with the volatile store of Settled.
std::uint16_t X87Flags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return status & kExceptionFlags;
}

// The flags once value has been computed: as an input of the read, value cannot be
// computed after it, though the compiler does not know that the arithmetic that
// made it raises flags.
std::uint16_t X87FlagsAfter(long double value) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status) : "m"(value) : "memory");
  return status & kExceptionFlags;
}

std::uint16_t X87ControlWord() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control) : : "memory");
  return control;
}

void SetX87ControlWord(std::uint16_t control) { asm volatile("fldcw %0" : : "m"(control) : "memory"); }

// Sets the x87 exception flags to exactly these. Clearing them all is cheap;
// otherwise loading the stored environment back is the only way to raise a flag
// without arithmetic.
void SetX87Flags(std::uint16_t flags) {
  if (flags == 0) {
    asm volatile("fnclex" : : : "memory");
    return;
  }
  struct {
    std::uint16_t control, unused, status, rest[11];
  } environment;
  static_assert(sizeof environment == 28, "the x87 environment image is 28 bytes");
  asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
  // With every exception masked, the summary bit (0x80) stays clear.
  environment.status = static_cast<std::uint16_t>((environment.status & ~(kExceptionFlags | 0x80)) | flags);
  asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

// Passes a value through a volatile object. The compiler does not treat the
// exception flags as state, so without this it may move the arithmetic that made
// the value past the restoring of the caller's flags.
double Settled(double value) {
  volatile double settled = value;
  return settled;
}

// The parse runs with every exception silent, rounding to nearest with a 64-bit
// significand, and gives the caller's environment back, flags included, on every
// exit. All its arithmetic is x87 arithmetic, so the x87 state is all it changes.
// Usually the caller's x87 state already is that quiet one, with at most flags the
// parse may not test (the decimal conversion leaves "inexact" raised): then only
// the flags are noted, and put back in the rare case the parse raised a new one.
// Otherwise the whole environment is held and restored (feholdexcept, fesetenv),
// which costs more than the rest of the parse.
class QuietFloatEnvironment {
 public:
  QuietFloatEnvironment()
      : callers_flags_(X87Flags()),
        held_((X87ControlWord() & kControlBits) != (kQuietControlWord & kControlBits) ||
              (callers_flags_ & (kOverflowFlag | kInvalidFlag)) != 0) {
    if (held_) {
      std::feholdexcept(&saved_);
      SetX87ControlWord(kQuietControlWord);
    }
  }
  ~QuietFloatEnvironment() {
    if (held_) {
      std::fesetenv(&saved_);
    } else if (X87Flags() != callers_flags_) {
      SetX87Flags(callers_flags_);
    }
  }
  QuietFloatEnvironment(const QuietFloatEnvironment&) = delete;
  QuietFloatEnvironment& operator=(const QuietFloatEnvironment&) = delete;

  // Whether the arithmetic that produced value overflowed or was invalid; neither
  // flag was raised when the parse began.
  bool OverflowedOrInvalid(long double value) const {
    return (X87FlagsAfter(value) & (kOverflowFlag | kInvalidFlag)) != 0;
  }

 private:
  const std::uint16_t callers_flags_;
  const bool held_;
  std::fenv_t saved_;
};

// Tells infinity by its bits: no SSE instruction may touch the caller's flags.
bool IsInfinity(double value) {
  constexpr std::uint64_t kExponentBits = 0x7FF0000000000000;
  return (std::bit_cast<std::uint64_t>(value) & kExponentBits) == kExponentBits;
}

// Tells an extended infinity by its exponent field, for the same reason.
bool IsExtendedInfinity(long double value) {
  std::uint16_t sign_and_exponent;
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&value) + 8, sizeof sign_and_exponent);
  return (sign_and_exponent & 0x7FFF) == 0x7FFF;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ClampPrecision(int precision) {
  return precision < kMinPrecision ? kMinPrecision : (precision > kMaxPrecision ? kMaxPrecision : precision);
}

// Multiplies (n > 0) or divides (n < 0) by 10^|n| in up to three steps, in this
// order and each rounded: 10^(m mod 32), 10^(32 (m div 32 mod 16)), 10^(512 (m div 512)).
long double ScaleByPowerOfTen(long double value, std::int64_t n) {
  if (n == 0) return value;
  const std::int64_t m = n < 0 ? -n : n;
  if (m >= kScalingLimit) return n > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  const auto apply = [n](long double v, long double power) { return n > 0 ? v * power : v / power; };
  value = apply(value, kPowersOfTen[m % 32]);
  if (m / 32 % 16 != 0) value = apply(value, kPowersOfTen32[m / 32 % 16]);
  if (m / 512 != 0) value = apply(value, kPowersOfTen512[m / 512]);
  return value;
}

// What steps 1 to 7 take from a number text, with no floating-point arithmetic.
// The digits form A = A x 10 + d, each step rounded to extended; while A stays
// below 2^64 that is exact, which 19 digits always are, so those go into an integer.
struct ScannedNumber {
  bool negative = false;
  std::uint64_t first_digits = 0;  ///< the value of the first 19 digits (or fewer)
  std::string_view more_digits;    ///< the digits after those, a "." perhaps among them
  std::int64_t power = 0;          ///< n - f: the power of ten that scales A
};

constexpr int kExactDigits = 19;

// Takes a number text apart; nullopt when its form is refused.
std::optional<ScannedNumber> Scan(std::string_view text) {
  ScannedNumber number;
  const char* p = text.data();
  const char* const end = p + text.size();

  // 1-2. Leading spaces (not tabs) and an optional sign.
  while (p != end && *p == ' ') ++p;
  number.negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  // 3-5. Integer digits, then a "." and fraction digits; f counts the latter. A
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

  // 6. Exponent; no digits mean 0, and reading stops once it reaches 500.
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negative_exponent = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    for (; p != end && IsDigit(*p) && exponent < kExponentStop; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative_exponent) exponent = -exponent;
  }

  // 7. Trailing spaces; anything else left over refuses the text.
  while (p != end && *p == ' ') ++p;
  if (p != end) return std::nullopt;

  number.power = exponent - fraction_digits;
  return number;
}

// An integer below 2^53 that nothing scales is exact in extended and in double, so
// no step can round it or raise a flag.
bool IsExactInteger(const ScannedNumber& number) {
  return number.power == 0 && number.more_digits.empty() && number.first_digits < (std::uint64_t{1} << 53);
}

// 3-4 and 8-9 in extended: the digits after the first 19, the scaling, then the
// sign, so "-0" gives negative zero. Overflow is left to the caller's flag test.
long double ExtendedValue(const ScannedNumber& number) {
  long double accumulator = static_cast<long double>(number.first_digits);
  std::string_view more_digits = number.more_digits;
  // While the accumulator is zero, a zero digit leaves it exactly zero.
  if (number.first_digits == 0) more_digits.remove_prefix(std::min(more_digits.find_first_not_of("0."), more_digits.size()));
  for (const char c : more_digits) {
    if (c != '.') accumulator = accumulator * 10 + (c - '0');
    // Once infinite it stays so and raises no further flag; arithmetic on infinity
    // is slow on the x87, and a token of 100 MB would take half a minute.
    if (IsExtendedInfinity(accumulator)) break;
  }
  const long double magnitude = ScaleByPowerOfTen(accumulator, number.power);
  return number.negative ? -magnitude : magnitude;
}

// Nearest integer, ties to even, in the standing rounding mode.
std::uint64_t NearestInteger(long double value) { return static_cast<std::uint64_t>(std::llrint(value)); }

// |x| 10^(18 - decimal_exponent) as an integer.
std::uint64_t ScaledDigits(long double magnitude, int decimal_exponent) {
  return NearestInteger(ScaleByPowerOfTen(magnitude, 18 - decimal_exponent));
}

// How many decimal digits value has; 1 for 0.
int DigitCount(std::uint64_t value) {
  int count = 1;
  while (count < 19 && value >= kIntegerPowersOfTen[count]) ++count;
  return count;
}

// Writes the decimal digits of value and returns how many.
int WriteDigits(char* out, std::uint64_t value) {
  const int count = DigitCount(value);
  for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
  return count;
}

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The decimal conversion. Inlined into its callers, so that the fixed precision of
// the number field turns its divisions into multiplications.
[[gnu::always_inline]] inline DecimalForm Decimal(long double value, int precision) {
  precision = ClampPrecision(precision);
  DecimalForm form;

  // 1. Zero, and extended denormals (exponent field 0, never a widened double), give
  // the empty form.
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&value) + 8, sizeof sign_and_exponent);
  const int exponent_field = sign_and_exponent & 0x7FFF;
  if (exponent_field == 0) return form;
  const int binary_exponent = exponent_field - 16383;

  std::uint64_t n;
  int decimal_exponent;
  if (binary_exponent >= 0 && binary_exponent < 59 && (significand << (binary_exponent + 1)) == 0) {
    // An integer below 2^59, so of at most 18 digits, scales to N without rounding
    // in extended too; integer arithmetic gives the same N sooner.
    const std::uint64_t integer = significand >> (63 - binary_exponent);
    decimal_exponent = DigitCount(integer);
    n = integer * kIntegerPowersOfTen[kMaxPrecision - decimal_exponent];
  } else {
    // 2. Estimate the decimal exponent from the binary one: 19728 / 2^16 is just
    // below log10(2), and the arithmetic shift rounds down for negative products too.
    const long double magnitude = std::fabs(value);
    decimal_exponent = ((binary_exponent * 19728) >> 16) + 1;

    // 3-4. An 18-digit integer N. For some tiny magnitudes (just below 10^-264 and
    // 10^-205) the estimate is one too high and N comes out below 10^17; we then
    // take it one lower, so N always has 18 significant digits and 9.95e-265 is
    // written 9.95E-265 rather than with a leading zero digit.
    n = ScaledDigits(magnitude, decimal_exponent);
    if (n < kIntegerPowersOfTen[17]) n = ScaledDigits(magnitude, --decimal_exponent);
    if (n >= kIntegerPowersOfTen[18]) {
      n = NearestInteger(static_cast<long double>(n) / 10);
      ++decimal_exponent;
    }
  }

  // 5. Keep P digits; digit P + 1 alone decides, and 5 to 9 round away from zero.
  std::uint64_t kept = n / kIntegerPowersOfTen[kMaxPrecision - precision];
  if (precision < kMaxPrecision && n / kIntegerPowersOfTen[kMaxPrecision - 1 - precision] % 10 >= 5) {
    if (++kept == kIntegerPowersOfTen[precision]) {
      kept = 1;
      ++decimal_exponent;
    }
  }

  // 6. Drop trailing zeros: eight at a time, then fewer than eight in three steps.
  while (kept % 100000000 == 0) kept /= 100000000;
  if (kept % 10000 == 0) kept /= 10000;
  if (kept % 100 == 0) kept /= 100;
  if (kept % 10 == 0) kept /= 10;
  form.exponent = decimal_exponent;
  form.negative = (sign_and_exponent & 0x8000) != 0;
  form.digit_count = WriteDigits(form.digits, kept);
  return form;
}

// Writes the general text of value into out (kMaxGeneralLength bytes) and returns its length.
[[gnu::always_inline]] inline std::size_t FormatGeneral(char* out, double value, int precision) {
  if (std::isnan(value)) return static_cast<std::size_t>(Copy(out, "NAN") - out);
  if (std::isinf(value)) return static_cast<std::size_t>(Copy(out, value < 0 ? "-INF" : "INF") - out);

  precision = ClampPrecision(precision);
  const DecimalForm form = Decimal(value, precision);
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

}  // namespace

NumberStatus TryParseNumber(std::string_view text, double& value) {
  const std::optional<ScannedNumber> number = Scan(text);
  if (!number) return NumberStatus::kNotValid;
  if (IsExactInteger(*number)) {
    const double magnitude = static_cast<double>(number->first_digits);
    value = number->negative ? -magnitude : magnitude;
    return NumberStatus::kOk;
  }

  const QuietFloatEnvironment quiet;
  const long double extended = ExtendedValue(*number);
  // 10. Overflow or an invalid operation in the arithmetic refuses the text as well.
  if (quiet.OverflowedOrInvalid(extended)) return NumberStatus::kNotValid;
  // 11. Narrow to double, ties to even; from 2^1024 - 2^970 up this rounds to infinity.
  const double narrowed = Settled(static_cast<double>(extended));
  if (IsInfinity(narrowed)) return NumberStatus::kOverflow;
  value = narrowed;
  return NumberStatus::kOk;
}

double ParseNumber(std::string_view text) {
  double value = 0;
  switch (TryParseNumber(text, value)) {
    case NumberStatus::kOk:
      break;
    case NumberStatus::kNotValid:
      throw Error(FillMessage(kNotValidNumberMessage, QuotedText(text)));
    case NumberStatus::kOverflow:
      throw Error(kOverflowMessage);
  }
  return value;
}

DecimalForm ToDecimal(long double value, int precision) { return Decimal(value, precision); }

void AppendGeneral(std::string& out, double value, int precision) {
  char text[kMaxGeneralLength];
  out.append(text, FormatGeneral(text, value, precision));
}

void AppendField(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

void AppendNumberField(std::string& out, double value) {
  char text[kMaxGeneralLength];
  AppendField(out, std::string_view(text, FormatGeneral(text, value, kNumberFieldPrecision)), kNumberFieldWidth);
}

}  // namespace kelvaro

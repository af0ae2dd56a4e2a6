#include "conversion/number_text.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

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
    1000000000000000000ULL};

constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
constexpr int kNumberFieldPrecision = 15;
constexpr std::size_t kNumberFieldWidth = 4;
// Longest general text of a double: "-0.000" and 18 digits, or "-d." with 17 digits and "E-324".
constexpr std::size_t kMaxGeneralLength = 26;

// The parse runs with every exception flag cleared and silent and with rounding to
// nearest; the caller's environment, flags included, comes back on every exit.
class QuietFloatEnvironment {
 public:
  QuietFloatEnvironment() {
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
  }
  ~QuietFloatEnvironment() { std::fesetenv(&saved_); }
  QuietFloatEnvironment(const QuietFloatEnvironment&) = delete;
  QuietFloatEnvironment& operator=(const QuietFloatEnvironment&) = delete;

 private:
  std::fenv_t saved_;
};

// Passes a value through a volatile object. The compiler does not treat the
// exception flags as state, so without this it may move the arithmetic that made
// the value past fetestexcept or past the fesetenv that restores the caller's flags.
template <typename Float>
Float Settled(Float value) {
  volatile Float settled = value;
  return settled;
}

// Whether the arithmetic that produced value overflowed or was invalid since the
// flags were last cleared.
bool OverflowedOrInvalid(long double value) {
  Settled(value);
  return std::fetestexcept(FE_OVERFLOW | FE_INVALID) != 0;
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

// Reads the text's form and computes its signed extended value; nullopt when the
// form is refused. Overflow of the extended range is left to the caller's flag test.
std::optional<long double> ReadExtended(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();

  // 1-2. Leading spaces (not tabs) and an optional sign.
  while (p != end && *p == ' ') ++p;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  // 3-5. Integer and fraction digits into one accumulator, each step rounded; exact
  // up to 19 digits. A lone "." counts as taken, so "." reads as 0.
  const char* const mantissa = p;
  long double accumulator = 0;
  std::int64_t fraction_digits = 0;
  for (; p != end && IsDigit(*p); ++p) accumulator = accumulator * 10 + (*p - '0');
  if (p != end && *p == '.') {
    for (++p; p != end && IsDigit(*p); ++p, ++fraction_digits) accumulator = accumulator * 10 + (*p - '0');
  }
  if (p == mantissa) return std::nullopt;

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

  // 8-9. Scale, then apply the sign, so "-0" gives negative zero.
  const long double magnitude = ScaleByPowerOfTen(accumulator, exponent - fraction_digits);
  return negative ? -magnitude : magnitude;
}

// Nearest integer, ties to even, in the standing rounding mode.
std::uint64_t NearestInteger(long double value) { return static_cast<std::uint64_t>(std::llrint(value)); }

// |x| 10^(18 - decimal_exponent) as an integer.
std::uint64_t ScaledDigits(long double magnitude, int decimal_exponent) {
  return NearestInteger(ScaleByPowerOfTen(magnitude, 18 - decimal_exponent));
}

// Writes the decimal digits of value (> 0) and returns how many.
int WriteDigits(char* out, std::uint64_t value) {
  int count = 1;
  while (count < 19 && value >= kIntegerPowersOfTen[count]) ++count;
  for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
  return count;
}

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Writes the general text of value into out (kMaxGeneralLength bytes) and returns its length.
std::size_t FormatGeneral(char* out, double value, int precision) {
  if (std::isnan(value)) return static_cast<std::size_t>(Copy(out, "NAN") - out);
  if (std::isinf(value)) return static_cast<std::size_t>(Copy(out, value < 0 ? "-INF" : "INF") - out);

  precision = ClampPrecision(precision);
  const DecimalForm form = ToDecimal(value, precision);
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

double ParseNumber(std::string_view text) {
  const QuietFloatEnvironment quiet;
  const std::optional<long double> value = ReadExtended(text);
  // 10. Overflow or an invalid operation while reading refuses the text as well.
  if (!value || OverflowedOrInvalid(*value)) throw Error(FillMessage(kNotValidNumberMessage, text));
  // 11. Narrow to double, ties to even; from 2^1024 - 2^970 up this rounds to infinity.
  const double narrowed = Settled(static_cast<double>(*value));
  if (std::isinf(narrowed)) throw Error(kOverflowMessage);
  return narrowed;
}

DecimalForm ToDecimal(long double value, int precision) {
  precision = ClampPrecision(precision);
  DecimalForm form;

  // 1. Zero, and extended denormals (exponent field 0, never a widened double), give
  // the empty form.
  std::uint16_t sign_and_exponent;
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&value) + 8, sizeof sign_and_exponent);
  const int exponent_field = sign_and_exponent & 0x7FFF;
  if (exponent_field == 0) return form;

  // 2. Estimate the decimal exponent from the binary one: 19728 / 2^16 is just below
  // log10(2), and the arithmetic shift rounds down for negative products too.
  const long double magnitude = std::fabs(value);
  const int binary_exponent = exponent_field - 16383;
  int decimal_exponent = ((binary_exponent * 19728) >> 16) + 1;

  // 3-4. An 18-digit integer N. For some tiny magnitudes (just below 10^-264 and
  // 10^-205) the estimate is one too high and N comes out below 10^17; we then take
  // it one lower, so N always has 18 significant digits and 9.95e-265 is written
  // 9.95E-265 rather than with a leading zero digit.
  std::uint64_t n = ScaledDigits(magnitude, decimal_exponent);
  if (n < kIntegerPowersOfTen[17]) n = ScaledDigits(magnitude, --decimal_exponent);
  if (n >= kIntegerPowersOfTen[18]) {
    n = NearestInteger(static_cast<long double>(n) / 10);
    ++decimal_exponent;
  }

  // 5. Keep P digits; digit P + 1 alone decides, and 5 to 9 round away from zero.
  std::uint64_t kept = n / kIntegerPowersOfTen[kMaxPrecision - precision];
  if (precision < kMaxPrecision && n / kIntegerPowersOfTen[kMaxPrecision - 1 - precision] % 10 >= 5) {
    if (++kept == kIntegerPowersOfTen[precision]) {
      kept = 1;
      ++decimal_exponent;
    }
  }

  // 6. Drop trailing zeros.
  while (kept % 10 == 0) kept /= 10;
  form.exponent = decimal_exponent;
  form.negative = (sign_and_exponent & 0x8000) != 0;
  form.digit_count = WriteDigits(form.digits, kept);
  return form;
}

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

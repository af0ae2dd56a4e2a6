/*
 * Recomputes number parsing and the 18-digit decimal conversion one rounded 80-bit operation at a
 * time. Both directions pass through ScaleByPowerOfTen, where the order of the operations decides
 * the last bits. The parser installs its own control word before the first digit and reads the
 * flags after the scaling; the other two functions run under whatever control word stands when
 * they are called.
 */
#include "x87_reference.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kelvaro::x87_reference {

static_assert(std::numeric_limits<long double>::digits == 64, "the reference needs the x87 80-bit long double");

const long double kPowersOfTen[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
                                      1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
                                      1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
const long double kPowersOfTen32[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
                                        1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
const long double kPowersOfTen512[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                         1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

namespace {

constexpr std::int64_t kExponentStop = 500;
constexpr std::int64_t kScalingLimit = 5120;

// Every exception masked, 64-bit significand, round to nearest.
constexpr std::uint16_t kQuietControlWord = 0x037F;
constexpr std::uint16_t kInvalidFlag = 0x01;
constexpr std::uint16_t kOverflowFlag = 0x08;

// Runs a scope under the quiet control word with the flags cleared, and gives the
// control word back. The "memory" clobbers keep the asm in order with the loads
// of the text and the volatile store of the result.
class QuietX87 {
 public:
  // The flags are cleared last, so that nothing left by earlier x87 work counts against this text.
  QuietX87() {
    asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    asm volatile("fldcw %0" : : "m"(kQuietControlWord) : "memory");
    asm volatile("fnclex" : : : "memory");
  }
  ~QuietX87() { asm volatile("fldcw %0" : : "m"(saved_) : "memory"); }
  QuietX87(const QuietX87&) = delete;
  QuietX87& operator=(const QuietX87&) = delete;

  // The flags once value has been computed: as an input of the read, it cannot be
  // computed after it.
  static std::uint16_t FlagsAfter(long double value) {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=am"(status) : "m"(value) : "memory");
    return status;
  }

 private:
  std::uint16_t saved_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long double ScaleByPowerOfTen(long double value, std::int64_t n) {
  if (n == 0) return value;
  const std::int64_t m = n < 0 ? -n : n;
  // This bound also keeps m / 512 within the ten entries of the last table.
  if (m >= kScalingLimit) return n > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  const auto apply = [n](long double v, long double power) { return n > 0 ? v * power : v / power; };
  // For n = 1000 the factors are 10^8, 10^480 and 10^512. Each step rounds, so another order could
  // change the last bit, and a negative n divides because 10^-k has no exact binary form.
  value = apply(value, kPowersOfTen[m % 32]);
  if (m / 32 % 16 != 0) value = apply(value, kPowersOfTen32[m / 32 % 16]);
  if (m / 512 != 0) value = apply(value, kPowersOfTen512[m / 512]);
  return value;
}

NumberStatus TryParseNumber(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  const QuietX87 quiet;
  long double accumulator = 0;
  bool took = false;
  for (; p != end && IsDigit(*p); ++p, took = true) accumulator = accumulator * 10 + (*p - '0');
  std::int64_t fraction_digits = 0;
  if (p != end && *p == '.') {
    took = true;
    for (++p; p != end && IsDigit(*p); ++p, ++fraction_digits) accumulator = accumulator * 10 + (*p - '0');
  }
  if (!took) return NumberStatus::kNotValid;

  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negative_exponent = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    // The stop is tested before a digit is taken, so the exponent can reach 4999 (499, then 9). A
    // digit left over after the stop makes the text not valid.
    for (; p != end && IsDigit(*p) && exponent < kExponentStop; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative_exponent) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return NumberStatus::kNotValid;

  long double result = ScaleByPowerOfTen(accumulator, exponent - fraction_digits);
  if (negative) result = -result;
  // The flags are read before the narrowing, which can overflow by itself: 1e400 fits a long
  // double and ends as kOverflow, while 1e4940 overflows in the scaling and ends as kNotValid.
  if ((QuietX87::FlagsAfter(result) & (kOverflowFlag | kInvalidFlag)) != 0) return NumberStatus::kNotValid;
  const volatile double narrowed = static_cast<double>(result);
  if (std::isinf(narrowed)) return NumberStatus::kOverflow;
  value = narrowed;
  return NumberStatus::kOk;
}

EighteenDigits ToEighteenDigits(long double value) {
  std::uint16_t sign_and_exponent;
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&value) + 8, sizeof sign_and_exponent);
  const int exponent_field = sign_and_exponent & 0x7FFF;
  // Even the smallest subnormal double is a normal long double, so among doubles this field is 0
  // just for zero.
  if (exponent_field == 0) return {};
  const int binary_exponent = exponent_field - 16383;
  const long double magnitude = std::fabs(value);

  EighteenDigits result;
  // 19728 / 65536 is close to log10(2). For 1000 the binary exponent 9 gives 2 + 1 = 3 and N =
  // 10^18, one digit too many; the last step then makes it 10^17 with exponent 4.
  result.exponent = ((binary_exponent * 19728) >> 16) + 1;
  const auto scaled = [&] {
    return static_cast<std::uint64_t>(std::llrint(ScaleByPowerOfTen(magnitude, 18 - result.exponent)));
  };
  result.n = scaled();
  if (result.n < 100000000000000000ULL) {
    --result.exponent;
    // Scaling the value anew, instead of multiplying N by ten, gives a computed eighteenth digit
    // and not a filled-in zero.
    result.n = scaled();
  }
  if (result.n >= 1000000000000000000ULL) {
    result.n = static_cast<std::uint64_t>(std::llrint(static_cast<long double>(result.n) / 10));
    ++result.exponent;
  }
  return result;
}

}  // namespace kelvaro::x87_reference

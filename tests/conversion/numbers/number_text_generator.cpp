#include "number_text_generator.h"

#include <bit>
#include <cstdlib>
#include <vector>

namespace kelvaro {
namespace {

// A non-negative integer in base 10^9, lowest limb first: enough to write the exact
// decimal value of any double or extended value.
class DecimalInteger {
 public:
  explicit DecimalInteger(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // The factor must stay below 2^32, so that a limb times it plus the carry fits.
  void Multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  void MultiplyByPowerOf(std::uint64_t base, int exponent, int exponent_per_step) {
    std::uint64_t step = 1;
    for (int i = 0; i < exponent_per_step; ++i) step *= base;
    for (; exponent >= exponent_per_step; exponent -= exponent_per_step) Multiply(step);
    for (; exponent > 0; --exponent) Multiply(base);
  }

  void AddOne() {
    for (std::uint32_t& limb : limbs_) {
      if (++limb < kBase) return;
      limb = 0;
    }
    limbs_.push_back(1);
  }

  std::string Text() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string digits = std::to_string(*limb);
      text += std::string(9 - digits.size(), '0') + digits;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// The exact decimal value of significand x 2^exponent, as digits and a power of ten.
struct ExactDecimal {
  std::string digits;
  int power_of_ten = 0;
};

ExactDecimal Dyadic(DecimalInteger significand, int exponent) {
  if (exponent >= 0) {
    significand.MultiplyByPowerOf(2, exponent, 31);
    return {significand.Text(), 0};
  }
  // m / 2^k = m x 5^k / 10^k.
  significand.MultiplyByPowerOf(5, -exponent, 13);
  return {significand.Text(), exponent};
}

}  // namespace

std::string_view TextKindName(TextKind kind) {
  switch (kind) {
    case TextKind::kFifteenDigits:
      return "15 significant digits";
    case TextKind::kDigits:
      return "any digit count";
    case TextKind::kTiny:
      return "near the tiny end of double";
    case TextKind::kHuge:
      return "near the huge end of double";
    case TextKind::kExtendedLimits:
      return "extended range limits";
    case TextKind::kDyadic:
      return "exact values and midpoints";
    case TextKind::kScrambled:
      return "scrambled characters";
  }
  return "";
}

std::string NumberTextGenerator::Sign() { return Below(2) == 0 ? "-" : (Below(4) == 0 ? "+" : ""); }

std::string NumberTextGenerator::ExponentField(int exponent) {
  const std::string sign = exponent < 0 ? "-" : (Below(3) == 0 ? "+" : "");
  return (Below(2) == 0 ? "e" : "E") + sign + std::string(Below(3), '0') + std::to_string(std::abs(exponent));
}

GeneratedText NumberTextGenerator::FifteenDigits(int min_exponent, int max_exponent, std::string_view leading) {
  GeneratedText g;
  g.digits = leading;
  const std::size_t length = g.digits.size() + Below(16 - g.digits.size());
  if (g.digits.empty()) g.digits += static_cast<char>('1' + Below(9));
  while (g.digits.size() < length) g.digits += static_cast<char>('0' + Below(10));
  while (g.digits.size() > 1 && g.digits.back() == '0') g.digits.pop_back();
  g.exponent = Between(min_exponent, max_exponent);
  g.negative = Below(2) == 0;

  const std::string sign = g.negative ? "-" : (Below(4) == 0 ? "+" : "");
  const int n = static_cast<int>(g.digits.size());
  const int e = g.exponent;
  const bool fixed_fits = e >= n ? e <= 19 : (e > 0 || 1 - e + n <= 19);
  if (fixed_fits && Below(2) == 0) {
    std::string fixed;
    if (e >= n) {
      fixed = g.digits + std::string(static_cast<std::size_t>(e - n), '0');
    } else if (e > 0) {
      fixed = g.digits.substr(0, static_cast<std::size_t>(e)) + "." + g.digits.substr(static_cast<std::size_t>(e));
    } else {
      fixed = "0." + std::string(static_cast<std::size_t>(-e), '0') + g.digits;
    }
    g.text = sign + fixed;
  } else {
    const std::string mantissa = g.digits.substr(0, 1) + (n > 1 ? "." + g.digits.substr(1) : "");
    g.text = sign + mantissa + ExponentField(e - 1);
  }
  return g;
}

// digit_count digits, the first not zero, worth 0.DIGITS x 10^decimal_exponent, with
// the "." anywhere among them or left out, leading zeros now and then, and the
// exponent field that makes up the difference.
std::string NumberTextGenerator::DigitsText(int digit_count, int decimal_exponent) {
  std::string digits(1, static_cast<char>('1' + Below(9)));
  while (static_cast<int>(digits.size()) < digit_count) digits += static_cast<char>('0' + Below(10));
  const int point = Between(0, digit_count + 1);  // digit_count + 1: no "."
  std::string text = Sign() + std::string(Below(4) == 0 ? Below(4) : 0, '0');
  const int integer_digits = point > digit_count ? digit_count : point;
  text += digits.substr(0, static_cast<std::size_t>(integer_digits));
  if (point <= digit_count) text += "." + digits.substr(static_cast<std::size_t>(integer_digits));
  const int exponent = decimal_exponent - integer_digits;
  if (exponent != 0 || Below(8) == 0) text += ExponentField(exponent);
  return text;
}

std::string NumberTextGenerator::DyadicText() {
  ExactDecimal exact;
  switch (Below(3)) {
    case 0: {
      // A double's own value: its significand and exponent.
      const double value = AnyFiniteDouble();
      const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
      const int field = static_cast<int>(bits >> 52);
      const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
      if (bits == 0) return Sign() + "0";
      exact = Dyadic(DecimalInteger(field == 0 ? fraction : fraction | (std::uint64_t{1} << 52)),
                     (field == 0 ? 1 : field) - 1075);
      break;
    }
    case 1: {
      // Half-way between two neighbouring doubles, normal or subnormal.
      const int field = Between(0, 2046);
      const std::uint64_t significand = (engine_() >> 12) | (field == 0 ? 0 : std::uint64_t{1} << 52);
      DecimalInteger midpoint(significand);
      midpoint.Multiply(2);
      midpoint.AddOne();
      exact = Dyadic(midpoint, (field == 0 ? 1 : field) - 1076);
      break;
    }
    default: {
      // Half-way between two neighbouring extended values, over the double range and
      // the integers just past 2^64.
      const int exponent = Below(4) == 0 ? Between(64, 70) : Between(-1090, 1030);
      DecimalInteger midpoint(engine_() | (std::uint64_t{1} << 63));
      midpoint.Multiply(2);
      midpoint.AddOne();
      exact = Dyadic(midpoint, exponent - 64);
      break;
    }
  }
  // The exact value, a hair above it, or its first 17 to 25 digits (a hair below).
  std::string digits = exact.digits;
  int power = exact.power_of_ten;
  switch (Below(3)) {
    case 0:
      break;
    case 1:
      digits += "0001";
      power -= 4;
      break;
    default: {
      const std::size_t kept = static_cast<std::size_t>(Between(17, 25));
      if (digits.size() > kept) {
        power += static_cast<int>(digits.size() - kept);
        digits.resize(kept);
      }
      break;
    }
  }
  return Sign() + digits + (power != 0 ? ExponentField(power) : "");
}

std::string NumberTextGenerator::Scrambled() {
  static constexpr std::string_view kCharacters = "0123456789.eE+- \t,x";
  std::string text;
  for (std::uint64_t length = Below(12); length > 0; --length) {
    text += kCharacters[Below(Below(10) == 0 ? kCharacters.size() : kCharacters.size() - 3)];
  }
  return text;
}

GeneratedText NumberTextGenerator::Any() {
  if (Below(1000) < 370) return FifteenDigits(-306, 308);
  GeneratedText g;
  g.text = AnyText(g.kind);
  return g;
}

// The kinds other than kFifteenDigits, in their shares of the 630 per mille left.
std::string NumberTextGenerator::AnyText(TextKind& kind) {
  const std::uint64_t pick = 370 + Below(630);
  if (pick < 620) {
    kind = TextKind::kDigits;
    const std::uint64_t length = Below(20);
    const int digit_count = length < 14 ? Between(1, 20) : (length < 19 ? Between(21, 40) : Between(41, 400));
    return DigitsText(digit_count, Between(-330, 315));
  }
  if (pick < 740) {
    kind = TextKind::kTiny;
    return DigitsText(Between(1, 25), Between(-345, -300));
  }
  if (pick < 860) {
    kind = TextKind::kHuge;
    return DigitsText(Between(1, 25), Between(300, 312));
  }
  if (pick < 940) {
    kind = TextKind::kExtendedLimits;
    const std::uint64_t shape = Below(100);
    // Around the largest extended value, 1.19e4932, and the smallest, 3.6e-4951.
    if (shape < 45) return DigitsText(Between(1, 25), Between(4925, 4935));
    if (shape < 70) return DigitsText(Between(1, 25), Between(-4965, -4920));
    // Any exponent the reading may meet, to 5200 and beyond where it stops at 500.
    if (shape < 98) return Sign() + std::to_string(Between(1, 99)) + ExponentField(Between(-5200, 5200));
    // Scaled below 10^-5120, and an accumulator past the extended range.
    if (shape == 98) return "0." + std::string(static_cast<std::size_t>(Between(5100, 5130)), '0') + "1";
    return std::to_string(Between(1, 9)) + std::string(static_cast<std::size_t>(Between(4925, 4935)), '0');
  }
  if (pick < 970) {
    kind = TextKind::kDyadic;
    return DyadicText();
  }
  kind = TextKind::kScrambled;
  return Scrambled();
}

double NumberTextGenerator::AnyFiniteDouble() {
  std::uint64_t bits = engine_();
  if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= std::uint64_t{1} << 52;
  return std::bit_cast<double>(bits);
}

}  // namespace kelvaro

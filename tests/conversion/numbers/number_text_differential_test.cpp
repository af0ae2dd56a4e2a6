// The integer model of the 80-bit arithmetic against the x87 unit itself: the
// tables, each operation on random operands up to the ends of the range, and the
// whole parse and decimal conversion on boundary and random texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "conversion/numbers/extended_arithmetic.h"
#include "conversion/numbers/power_of_ten_scaling.h"
#include "number_text_generator.h"
#include "x87_differential.h"
#include "x87_reference.h"

namespace kelvaro {
namespace {

// The long double holding the value the model describes: denormal below the normal
// range, infinity above it.
long double ToLongDouble(const Extended& value) {
  std::uint64_t significand = value.significand;
  std::uint16_t exponent_field = 0;
  if (value.IsZero()) {
    significand = 0;
  } else if (value.exponent >= kExtendedMinExponent) {
    exponent_field = static_cast<std::uint16_t>(value.exponent + 16383);
  } else {
    significand >>= kExtendedMinExponent - value.exponent;
  }
  long double result = 0;
  std::memcpy(&result, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&result) + 8, &exponent_field, sizeof exponent_field);
  return result;
}

// Bit for bit, over the 80 bits that carry the value.
void ExpectSameExtended(long double actual, long double expected) {
  EXPECT_EQ(std::memcmp(&actual, &expected, 10), 0) << std::hexfloat << "model " << actual << ", x87 " << expected;
}

TEST(ExtendedTablesTest, HoldTheLongDoublesNearestToThePowers) {
  for (int i = 0; i < 32; ++i) ExpectSameExtended(ToLongDouble(kPowersOfTen[i].value), x87_reference::kPowersOfTen[i]);
  for (int i = 0; i < 16; ++i) {
    ExpectSameExtended(ToLongDouble(kPowersOfTen32[i].value), x87_reference::kPowersOfTen32[i]);
  }
  for (int i = 0; i < 10; ++i) {
    ExpectSameExtended(ToLongDouble(kPowersOfTen512[i].value), x87_reference::kPowersOfTen512[i]);
  }
}

class RandomExtended {
 public:
  // A normal value with a random significand: now and then one with few bits set,
  // so that exact results and ties come up too.
  Extended Next(int exponent) {
    std::uint64_t significand = engine_() | (std::uint64_t{1} << 63);
    if (engine_() % 4 == 0) significand &= ~std::uint64_t{0} << (engine_() % 64);
    return {significand, std::clamp(exponent, kExtendedMinExponent, kExtendedMaxExponent)};
  }
  // Mostly ordinary exponents, else any up to the ends of the range.
  int AnyExponent() { return Below(2) == 0 ? Between(-100, 100) : Between(kExtendedMinExponent, kExtendedMaxExponent); }
  // Where a result meets an end of the range: through the denormals to zero, or
  // past the largest value.
  int EdgeExponent() {
    return Below(2) == 0 ? Between(kExtendedMinExponent - 68, kExtendedMinExponent + 1)
                         : Between(kExtendedMaxExponent - 1, kExtendedMaxExponent + 1);
  }
  std::uint64_t Below(std::uint64_t bound) { return engine_() % bound; }
  int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1))); }

 private:
  std::mt19937_64 engine_{20250611};
};

constexpr int kRandomOperations = 200000;

TEST(ExtendedArithmeticTest, MultiplyAddAndDivideRoundAsTheX87Does) {
  RandomExtended random;
  for (int i = 0; i < kRandomOperations; ++i) {
    const Extended a = random.Next(random.AnyExponent());
    const Extended b = random.Next(random.Below(2) == 0 ? random.AnyExponent() : random.EdgeExponent() - a.exponent);
    const Extended near_a = random.Next(a.exponent - random.Between(0, 70));
    const ExtendedDivisor& power = kPowersOfTen512[1 + random.Below(9)];
    const Extended dividend = random.Next(random.EdgeExponent() + power.value.exponent);
    SCOPED_TRACE(i);
    ExpectSameExtended(ToLongDouble(Multiply(a, b)), ToLongDouble(a) * ToLongDouble(b));
    ExpectSameExtended(ToLongDouble(Add(a, near_a)), ToLongDouble(a) + ToLongDouble(near_a));
    ExpectSameExtended(ToLongDouble(Add(a, b)), ToLongDouble(a) + ToLongDouble(b));
    ExpectSameExtended(ToLongDouble(Divide(a, power)), ToLongDouble(a) / ToLongDouble(power.value));
    ExpectSameExtended(ToLongDouble(Divide(dividend, power)), ToLongDouble(dividend) / ToLongDouble(power.value));
    if (HasFailure()) return;
  }
}

TEST(ExtendedArithmeticTest, ScalingAndRoundingToIntegersAsTheX87Does) {
  RandomExtended random;
  for (int i = 0; i < kRandomOperations; ++i) {
    const Extended value = random.Next(random.AnyExponent());
    const std::int64_t n = random.Between(-5200, 5200);
    const Extended below_2_63 = random.Next(random.Between(-3, 62));
    SCOPED_TRACE(i);
    ExpectSameExtended(ToLongDouble(ScaleByPowerOfTen(value, n)),
                       x87_reference::ScaleByPowerOfTen(ToLongDouble(value), n));
    EXPECT_EQ(NearestInteger(below_2_63), static_cast<std::uint64_t>(std::llrint(ToLongDouble(below_2_63))));
    if (HasFailure()) return;
  }
}

TEST(ExtendedArithmeticTest, PortableWideProductIsTheFullProduct) {
  RandomExtended random;
  for (int i = 0; i < kRandomOperations; ++i) {
    const std::uint64_t a = random.Next(0).significand >> random.Below(64);
    const std::uint64_t b = random.Next(0).significand >> random.Below(64);
    const Wide portable = MultiplyWidePortable(a, b);
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    ASSERT_EQ(portable.high, static_cast<std::uint64_t>(product >> 64)) << a << " x " << b;
    ASSERT_EQ(portable.low, static_cast<std::uint64_t>(product)) << a << " x " << b;
  }
}

void ExpectSameParse(const std::string& text) {
  const std::string difference = ParseDifference(text);
  EXPECT_EQ(difference, "") << "text " << text.substr(0, 80);
}

TEST(NumberTextDifferentialTest, BoundaryTextsParseAsOnTheX87) {
  std::vector<std::string> texts = {
      "0", "-0", "1", "-40", "0.5", "24.5", "0.707107", "-0.707107", "0.0001", "0.000123", "0.00001", "2.5e-7",
      "1234567890123456", "2.718281828459045", "123456789012344.5", "999999999999999.9", "0.000099999999999999995",
      "0.30000000000000004", "1e-310", "+01.500", "9.95e-265", "9.99e-206", "396154e-79", "6.12303e-017",
      "85609528373995754e241", "45469910729908570e126", "8420677444172921344.4", "766925874957314228294.52",
      // The largest double, the point where rounding carries past it, and beyond.
      "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623158079e308", "1.797693134862315807e308",
      "1.7976931348623159e308", "2e308",
      // The smallest subnormal and half of it.
      "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "2.47032822920623272e-324",
      // Around 2^53 and 2^64, where the accumulator starts to round.
      "9007199254740993", "9007199254740995", "18446744073709551615", "18446744073709551616", "18446744073709551617",
      "18446744073709551619", "36893488147419103235", "184467440737095516150",
      // Around the largest extended value, 1.18973149535723176502e4932.
      "1.18973149535723176502e4932", "1.18973149535723176508e4932", "1.1897314953572317651e4932",
      "1.18973149535723176506e4932", "1.19e4932", "-1.19e4932", "1e4933", "1e4999", "1e-4999", "1e-5000", ".", "-.",
      ".e5", "1e", "5e-", "", "+", "-", "e5", "1.2.3", "1,5", "1e+-5", "1-2", "\t1", "1E3E"};
  for (int k = -5010; k <= 5010; ++k) {
    texts.push_back("1e" + std::to_string(k));
    texts.push_back("9.999999999999999999e" + std::to_string(k));
  }
  texts.push_back(std::string(5000, '9'));
  texts.push_back("0." + std::string(5200, '0') + "1");
  // Digits that overflow, then a scaling by 10^-5120 or more.
  for (const std::size_t ones : {5000u, 5119u, 5120u, 6000u}) texts.push_back("0." + std::string(ones, '1'));
  for (const std::string& text : texts) ExpectSameParse(text);
}

TEST(NumberTextDifferentialTest, RandomTextsParseAsOnTheX87) {
  NumberTextGenerator generator(20250612);
  for (int i = 0; i < 100000; ++i) {
    ExpectSameParse(generator.Any().text);
    if (HasFailure()) return;
  }
}

TEST(NumberTextDifferentialTest, DoublesConvertToDecimalAsOnTheX87) {
  std::vector<double> values;
  for (int b = -1074; b <= 1023; ++b) {
    const double power = std::ldexp(1.0, b);
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
  }
  for (int k = -323; k <= 308; ++k) {
    const double power = std::pow(10.0, k);
    const double above = std::nextafter(power, std::numeric_limits<double>::infinity());
    values.insert(values.end(), {power, std::nextafter(power, 0.0), above, -power});
  }
  values.push_back(std::numeric_limits<double>::max());
  NumberTextGenerator generator(20250613);
  for (int i = 0; i < 100000; ++i) values.push_back(generator.AnyFiniteDouble());
  for (const double value : values) {
    EXPECT_EQ(DecimalDifference(value), "");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace kelvaro

#pragma once

// Random number texts for the tests of the number parse and the decimal conversion.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace kelvaro {

/// What a text was made as; the differential runs count each kind apart.
enum class TextKind { kFifteenDigits, kDigits, kTiny, kHuge, kExtendedLimits, kDyadic, kScrambled };
inline constexpr int kTextKindCount = 7;
std::string_view TextKindName(TextKind kind);

struct GeneratedText {
  std::string text;
  TextKind kind = TextKind::kFifteenDigits;
  /// For kFifteenDigits only: the significant digits, the decimal exponent (the
  /// value is 0.DIGITS x 10^exponent) and the sign.
  std::string digits;
  int exponent = 0;
  bool negative = false;
};

class NumberTextGenerator {
 public:
  explicit NumberTextGenerator(std::uint64_t seed) : engine_(seed) {}

  /// A text of 1 to 15 significant digits (those of leading first) whose decimal
  /// exponent lies in [min_exponent, max_exponent], written as a scene may hold it:
  /// fixed or scientific, "e" or "E", with or without "+" and leading exponent zeros.
  GeneratedText FifteenDigits(int min_exponent, int max_exponent, std::string_view leading = "");

  /// A text of any shape the parse meets, refused ones included: every digit count
  /// up to 40 and now and then hundreds, leading and trailing zeros, the "." anywhere,
  /// exponents over the double range and over the extended range with its limits,
  /// texts near the double's tiny and huge ends, the exact decimal values of doubles
  /// and of the midpoints between neighbouring doubles and extended values, and
  /// scrambled characters.
  GeneratedText Any();

  /// A finite double of any bit pattern.
  double AnyFiniteDouble();

 private:
  std::uint64_t Below(std::uint64_t bound) { return engine_() % bound; }
  int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1))); }
  std::string Sign();
  std::string ExponentField(int exponent);
  std::string DigitsText(int digit_count, int decimal_exponent);
  std::string DyadicText();
  std::string Scrambled();
  std::string AnyText(TextKind& kind);

  std::mt19937_64 engine_;
};

}  // namespace kelvaro

#pragma once

// The number text's arithmetic as the x87 unit does it, in its 80-bit long double:
// the reference the integer model in src/conversion is held to. x86 only.

#include <cstdint>
#include <string_view>

#include "conversion/numbers/number_text.h"

namespace kelvaro::x87_reference {

/// The powers of ten as the compiler rounds them to long double.
extern const long double kPowersOfTen[32];
extern const long double kPowersOfTen32[16];
extern const long double kPowersOfTen512[10];

/// The power-of-ten scaling in long double, under the standing x87 control word.
long double ScaleByPowerOfTen(long double value, std::int64_t n);

/// The number parse step by step: every digit through A x 10 + d in long double,
/// the scaling, the overflow and invalid flags read from the x87 status word, the
/// narrowing by the x87 store. Runs with every exception masked, a 64-bit
/// significand and rounding to nearest, and puts the caller's control word back.
NumberStatus TryParseNumber(std::string_view text, double& value);

/// Steps 1 to 4 of the decimal conversion, step by step in long double: the 18-digit
/// integer N and the decimal exponent E0 (both 0 for zero), with the estimate of E0
/// taken one lower when N comes out below 10^17, as the program does.
struct EighteenDigits {
  std::uint64_t n = 0;
  int exponent = 0;
};
EighteenDigits ToEighteenDigits(long double value);

}  // namespace kelvaro::x87_reference

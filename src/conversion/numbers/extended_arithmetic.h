#pragma once

// The x86 80-bit extended format's arithmetic, done exactly in integers: a 64-bit
// significand, every result rounded to nearest with ties to even, the format's
// exponent range with its overflow to infinity and its gradual underflow. It gives
// the bits the x87 unit gives, on any processor and whatever the floating-point
// environment, which it never reads or changes.

#include <bit>
#include <cstdint>

namespace kelvaro {

/// A non-negative extended value, unpacked: significand x 2^(exponent - 63) with the
/// significand's top bit set, so that 2^exponent <= value < 2^(exponent + 1); zero
/// has significand 0. A value below the normal range (exponent < kExtendedMinExponent)
/// holds what the format's denormal holds, already rounded to its coarser step.
/// kExtendedInfinity, with the exponent kExtendedInfinityExponent, is infinity, the
/// result of an overflow.
struct Extended {
  std::uint64_t significand = 0;
  int exponent = 0;

  constexpr bool IsZero() const { return significand == 0; }
  constexpr bool IsInfinity() const;
  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

/// The binary exponents of the smallest and largest normal extended values.
constexpr int kExtendedMinExponent = -16382;
constexpr int kExtendedMaxExponent = 16383;
constexpr int kExtendedInfinityExponent = kExtendedMaxExponent + 1;
constexpr Extended kExtendedInfinity{std::uint64_t{1} << 63, kExtendedInfinityExponent};

constexpr bool Extended::IsInfinity() const { return exponent == kExtendedInfinityExponent; }

/// A 128-bit unsigned integer as two halves.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

/// The full 128-bit product, from 32-bit halves: for compilers without a 128-bit type.
constexpr Wide MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t low_low = (a & kLow32) * (b & kLow32);
  const std::uint64_t high_low = (a >> 32) * (b & kLow32);
  const std::uint64_t low_high = (a & kLow32) * (b >> 32);
  const std::uint64_t high_high = (a >> 32) * (b >> 32);
  // Below 2^64: the largest product of two halves plus two 32-bit numbers.
  const std::uint64_t middle = (low_low >> 32) + (high_low & kLow32) + low_high;
  return {high_high + (high_low >> 32) + (middle >> 32), (middle << 32) | (low_low & kLow32)};
}

/// The full 128-bit product.
constexpr Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyWidePortable(a, b);
#endif
}

namespace extended_detail {

// wide shifted right by drop bits (64 <= drop), rounded to nearest with ties to even;
// wide.low stands for every bit below wide.high, so a nonzero low below the half-way
// point only breaks ties. The result may carry into one bit more than it kept,
// except that a carry out of 64 bits (drop 64, high all ones) gives 0.
constexpr std::uint64_t RoundedShift(const Wide& wide, int drop) {
  if (drop > 128) return 0;
  constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
  if (drop == 128) return wide.high > kTopBit || (wide.high == kTopBit && wide.low != 0);
  std::uint64_t kept;
  bool above_half;
  bool at_half;
  if (drop == 64) {
    kept = wide.high;
    above_half = wide.low > kTopBit;
    at_half = wide.low == kTopBit;
  } else {
    const int shift = drop - 64;
    const std::uint64_t rest = wide.high & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    kept = wide.high >> shift;
    above_half = rest > half || (rest == half && wide.low != 0);
    at_half = rest == half && wide.low == 0;
  }
  return kept + ((above_half || (at_half && (kept & 1) != 0)) ? 1 : 0);
}

// The exact value wide x 2^(exponent - 127), wide's top bit set, rounded to
// `precision` significant bits but to no finer step than the smallest normal
// value's (2^min_exponent) allows, as a format with gradual underflow rounds.
// The exponent of the result may exceed the format's range; the caller tells.
constexpr Extended Round(const Wide& wide, int exponent, int precision, int min_exponent) {
  const int drop = 128 - precision + (exponent < min_exponent ? min_exponent - exponent : 0);
  const std::uint64_t kept = RoundedShift(wide, drop);
  if (drop == 64 && kept == 0) return {std::uint64_t{1} << 63, exponent + 1};  // carried out of 64 bits
  if (kept == 0) return {};
  const int leading_zeros = std::countl_zero(kept);
  return {kept << leading_zeros, exponent - 127 + drop + 63 - leading_zeros};
}

constexpr Extended RoundToExtended(const Wide& wide, int exponent) {
  const Extended rounded = Round(wide, exponent, 64, kExtendedMinExponent);
  return rounded.exponent > kExtendedMaxExponent ? kExtendedInfinity : rounded;
}

}  // namespace extended_detail

/// The extended value of an integer, exact.
constexpr Extended ExtendedFromInteger(std::uint64_t value) {
  if (value == 0) return {};
  const int leading_zeros = std::countl_zero(value);
  return {value << leading_zeros, 63 - leading_zeros};
}

/// |value| of a finite double, widened exactly.
constexpr Extended ExtendedFromDouble(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int exponent_field = static_cast<int>((bits >> 52) & 0x7FF);
  if (exponent_field == 0) {
    // Zero or subnormal: the widened value is normal in extended.
    if (fraction == 0) return {};
    const int leading_zeros = std::countl_zero(fraction);
    return {fraction << leading_zeros, -1074 + 63 - leading_zeros};
  }
  return {(fraction | (std::uint64_t{1} << 52)) << 11, exponent_field - 1023};
}

/// Narrows a finite value to the nearest double, ties to even, through the double's
/// subnormals down to zero. Returns false, leaving result alone, when the rounded
/// value is beyond the largest double (2^1024 - 2^970 and above round there).
constexpr bool NarrowToDouble(const Extended& value, double& result) {
  if (value.IsZero()) {
    result = 0.0;
    return true;
  }
  const Extended rounded = extended_detail::Round({value.significand, 0}, value.exponent, 53, -1022);
  if (rounded.exponent > 1023) return false;
  if (rounded.IsZero()) {
    result = 0.0;
  } else if (rounded.exponent >= -1022) {
    const std::uint64_t biased = static_cast<std::uint64_t>(rounded.exponent + 1023);
    result = std::bit_cast<double>((biased << 52) | ((rounded.significand >> 11) & ((std::uint64_t{1} << 52) - 1)));
  } else {
    result = std::bit_cast<double>(rounded.significand >> (11 + (-1022 - rounded.exponent)));
  }
  return true;
}

/// The nearest integer, ties to even, of a value below 2^63.
constexpr std::uint64_t NearestInteger(const Extended& value) {
  if (value.IsZero()) return 0;
  return extended_detail::RoundedShift({value.significand, 0}, 127 - value.exponent);
}

/// a x b, rounded. Infinity stays infinity.
constexpr Extended Multiply(const Extended& a, const Extended& b) {
  if (a.IsInfinity() || b.IsInfinity()) return kExtendedInfinity;
  if (a.IsZero() || b.IsZero()) return {};
  Wide product = MultiplyWide(a.significand, b.significand);
  int exponent = a.exponent + b.exponent + 1;
  if ((product.high >> 63) == 0) {
    product = {(product.high << 1) | (product.low >> 63), product.low << 1};
    --exponent;
  }
  return extended_detail::RoundToExtended(product, exponent);
}

/// a + b, rounded. Infinity stays infinity.
constexpr Extended Add(Extended a, Extended b) {
  if (a.IsInfinity() || b.IsInfinity()) return kExtendedInfinity;
  if (b.IsZero()) return a;
  if (a.IsZero()) return b;
  if (a.exponent < b.exponent) {
    const Extended larger = b;
    b = a;
    a = larger;
  }
  // b aligned below a in 128 bits; bits shifted out below them only break ties.
  const int shift = a.exponent - b.exponent;
  Wide aligned;
  if (shift == 0) {
    aligned = {b.significand, 0};
  } else if (shift < 64) {
    aligned = {b.significand >> shift, b.significand << (64 - shift)};
  } else if (shift == 64) {
    aligned = {0, b.significand};
  } else if (shift < 128) {
    const int low_shift = shift - 64;
    const bool lost = (b.significand & ((std::uint64_t{1} << low_shift) - 1)) != 0;
    aligned = {0, (b.significand >> low_shift) | (lost ? 1 : 0)};
  } else {
    aligned = {0, 1};
  }
  Wide sum{a.significand + aligned.high, aligned.low};
  const bool carried = sum.high < a.significand;
  int exponent = a.exponent;
  if (carried) {
    sum = {(sum.high >> 1) | (std::uint64_t{1} << 63), (sum.low >> 1) | (sum.high << 63) | (sum.low & 1)};
    ++exponent;
  }
  return extended_detail::RoundToExtended(sum, exponent);
}

/// A divisor with the reciprocal that turns division into multiplication: the
/// floor of (2^128 - 1) / significand, less 2^64.
struct ExtendedDivisor {
  Extended value;
  std::uint64_t reciprocal = 0;

  constexpr ExtendedDivisor(std::uint64_t significand, int exponent)
      : value{significand, exponent}, reciprocal(ReciprocalOf(significand)) {}

 private:
  // Long division of 2^128 - 1 - d x 2^64 by d, a bit at a time; at compile time only.
  static constexpr std::uint64_t ReciprocalOf(std::uint64_t d) {
    std::uint64_t remainder = ~d;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
      const bool overflowed = (remainder >> 63) != 0;
      remainder = (remainder << 1) | 1;
      quotient <<= 1;
      if (overflowed || remainder >= d) {
        remainder -= d;
        quotient |= 1;
      }
    }
    return quotient;
  }
};

namespace extended_detail {

// (high x 2^64 + low) / d for high < d, d's top bit set: the quotient and the
// remainder, by the reciprocal (Moeller and Granlund, division by invariant integers).
struct QuotientAndRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

constexpr QuotientAndRemainder DivideWide(std::uint64_t high, std::uint64_t low, const ExtendedDivisor& divisor) {
  const std::uint64_t d = divisor.value.significand;
  const Wide estimate = MultiplyWide(divisor.reciprocal, high);
  const std::uint64_t estimate_low = estimate.low + low;
  std::uint64_t quotient = estimate.high + high + 1 + (estimate_low < low ? 1 : 0);
  std::uint64_t remainder = low - quotient * d;
  if (remainder > estimate_low) {
    --quotient;
    remainder += d;
  }
  if (remainder >= d) {
    ++quotient;
    remainder -= d;
  }
  return {quotient, remainder};
}

}  // namespace extended_detail

/// a / divisor, rounded. Infinity stays infinity.
constexpr Extended Divide(const Extended& a, const ExtendedDivisor& divisor) {
  if (a.IsInfinity()) return kExtendedInfinity;
  if (a.IsZero()) return {};
  const std::uint64_t d = divisor.value.significand;
  // A 64-bit quotient with its top bit set: a's significand over 2^64 or 2^63.
  const bool smaller = a.significand < d;
  const std::uint64_t high = smaller ? a.significand : a.significand >> 1;
  const std::uint64_t low = smaller ? 0 : a.significand << 63;
  const int exponent = a.exponent - divisor.value.exponent - (smaller ? 1 : 0);
  const auto [quotient, remainder] = extended_detail::DivideWide(high, low, divisor);
  // What the remainder adds below the quotient: more than half, half, less or nothing.
  const std::uint64_t below = remainder == 0               ? 0
                              : remainder > d - remainder  ? 0xC000000000000000
                              : remainder == d - remainder ? 0x8000000000000000
                                                           : 1;
  return extended_detail::RoundToExtended({quotient, below}, exponent);
}

}  // namespace kelvaro

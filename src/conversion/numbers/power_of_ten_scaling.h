#pragma once

#include <cstdint>

#include "conversion/numbers/extended_arithmetic.h"

namespace kelvaro {

/// The extended values nearest to the powers of ten 10^i (i < 32), 10^(32i) (i < 16)
/// and 10^(512i) (i < 10); 10^0 to 10^27 are exact. Index 0 of the last two tables
/// is never used by the scaling.
inline constexpr ExtendedDivisor kPowersOfTen[32] = {
    {0x8000000000000000, 0},  {0xA000000000000000, 3},  {0xC800000000000000, 6},  {0xFA00000000000000, 9},
    {0x9C40000000000000, 13}, {0xC350000000000000, 16}, {0xF424000000000000, 19}, {0x9896800000000000, 23},
    {0xBEBC200000000000, 26}, {0xEE6B280000000000, 29}, {0x9502F90000000000, 33}, {0xBA43B74000000000, 36},
    {0xE8D4A51000000000, 39}, {0x9184E72A00000000, 43}, {0xB5E620F480000000, 46}, {0xE35FA931A0000000, 49},
    {0x8E1BC9BF04000000, 53}, {0xB1A2BC2EC5000000, 56}, {0xDE0B6B3A76400000, 59}, {0x8AC7230489E80000, 63},
    {0xAD78EBC5AC620000, 66}, {0xD8D726B7177A8000, 69}, {0x878678326EAC9000, 73}, {0xA968163F0A57B400, 76},
    {0xD3C21BCECCEDA100, 79}, {0x84595161401484A0, 83}, {0xA56FA5B99019A5C8, 86}, {0xCECB8F27F4200F3A, 89},
    {0x813F3978F8940984, 93}, {0xA18F07D736B90BE5, 96}, {0xC9F2C9CD04674EDF, 99}, {0xFC6F7C4045812296, 102},
};
inline constexpr ExtendedDivisor kPowersOfTen32[16] = {
    {0x8000000000000000, 0},    {0x9DC5ADA82B70B59E, 106},  {0xC2781F49FFCFA6D5, 212},  {0xEFB3AB16C59B14A3, 318},
    {0x93BA47C980E98CE0, 425},  {0xB616A12B7FE617AA, 531},  {0xE070F78D3927556B, 637},  {0x8A5296FFE33CC930, 744},
    {0xAA7EEBFB9DF9DE8E, 850},  {0xD226FC195C6A2F8C, 956},  {0x81842F29F2CCE376, 1063}, {0x9FA42700DB900AD2, 1169},
    {0xC4C5E310AEF8AA17, 1275}, {0xF28A9C07E9B09C59, 1381}, {0x957A4AE1EBF7F3D4, 1488}, {0xB83ED8DC0795A262, 1594},
};
inline constexpr ExtendedDivisor kPowersOfTen512[10] = {
    {0x8000000000000000, 0},     {0xE319A0AEA60E91C7, 1700},  {0xC976758681750C17, 3401},  {0xB2B8353B3993A7E4, 5102},
    {0x9E8B3B5DC53D5DE5, 6803},  {0x8CA554C020A1F0A6, 8504},  {0xF9895D25D88B5A8B, 10204}, {0xDD5DC8A2BF27F3F8, 11905},
    {0xC46052028A20979B, 13606}, {0xAE3511626ED559F0, 15307},
};

/// Scaling by 10^|n| or more leaves the extended range in either direction.
constexpr std::int64_t kScalingLimit = 5120;

/// value x 10^n: multiplied (n > 0) or divided (n < 0) by 10^(m mod 32), then by
/// 10^(32 ((m div 32) mod 16)), then by 10^(512 (m div 512)) with m = |n|, each step
/// rounded to extended; the last two are skipped when their power is 10^0. From
/// m = 5120 on, 0 for n < 0 and infinity for n > 0.
inline Extended ScaleByPowerOfTen(Extended value, std::int64_t n) {
  if (n == 0) return value;
  const std::int64_t m = n < 0 ? -n : n;
  if (m >= kScalingLimit) return n > 0 ? kExtendedInfinity : Extended{};
  const auto apply = [n](const Extended& v, const ExtendedDivisor& power) {
    return n > 0 ? Multiply(v, power.value) : Divide(v, power);
  };
  value = apply(value, kPowersOfTen[m % 32]);
  if (m / 32 % 16 != 0) value = apply(value, kPowersOfTen32[m / 32 % 16]);
  if (m / 512 != 0) value = apply(value, kPowersOfTen512[m / 512]);
  return value;
}

}  // namespace kelvaro

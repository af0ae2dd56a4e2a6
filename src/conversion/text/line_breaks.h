#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace kelvaro {

// The bytes that split a scene into lines, found many at a time: CR, LF and the
// zero byte that ends the text. One pass over the text looks for all three.

/// Bit i set where bytes[i], of the eight from bytes on, is CR, LF or NUL. Plain
/// integer arithmetic, exact for every byte value: a byte equal to a sought one
/// leaves a zero after the exclusive or, and only a zero byte keeps its high bit
/// clear after adding 0x7F to its low seven bits and or-ing in the byte itself.
inline std::uint32_t PortableLineBreakBits(const char* bytes) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[i]);
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  const auto zero_bytes = [](std::uint64_t x) { return ~(((x & kLowBits) + kLowBits) | x) & ~kLowBits; };
  const std::uint64_t high_bits =
      zero_bytes(word ^ (kEveryByte * '\r')) | zero_bytes(word ^ (kEveryByte * '\n')) | zero_bytes(word);
  // Gathers the high bit of byte i into bit 56 + i; the products never overlap.
  return static_cast<std::uint32_t>(((high_bits >> 7) * 0x0102040810204080) >> 56);
}

#if defined(__SSE2__) || defined(_M_X64)

inline constexpr std::size_t kLineBreakWidth = 16;

/// Bit i set where bytes[i], of the kLineBreakWidth from bytes on, is CR, LF or NUL.
inline std::uint32_t LineBreakBits(const char* bytes) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i breaks =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))),
                   _mm_cmpeq_epi8(chunk, _mm_setzero_si128()));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(breaks));
}

#else

inline constexpr std::size_t kLineBreakWidth = 8;

inline std::uint32_t LineBreakBits(const char* bytes) { return PortableLineBreakBits(bytes); }

#endif

}  // namespace kelvaro

#pragma once

#include <cstdint>
#include <cstring>

namespace kelvaro {

// Runs of bytes found eight at a time, so that a token of 100 MB is passed over in
// a few tens of milliseconds rather than byte by byte.

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

inline std::uint64_t LoadEightBytes(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return bytes;
}

/// Whether all eight bytes are the digits "0" to "9". A byte below "0" borrows from
/// its neighbour, but then its own high bit is already set, so no byte goes unseen.
inline bool AreEightDigits(std::uint64_t bytes) {
  return (((bytes + 0x4646464646464646) | (bytes - 0x3030303030303030)) & kHighBits) == 0;
}

/// Whether any of the eight bytes equals the byte c.
inline bool HasByte(std::uint64_t bytes, char c) {
  const std::uint64_t differences = bytes ^ (kEveryByte * static_cast<unsigned char>(c));
  return ((differences - kEveryByte) & ~differences & kHighBits) != 0;
}

/// The first byte from p on that is not a digit "0" to "9", or end.
inline const char* SkipDigits(const char* p, const char* end) {
  while (end - p >= 8 && AreEightDigits(LoadEightBytes(p))) p += 8;
  while (p != end && *p >= '0' && *p <= '9') ++p;
  return p;
}

}  // namespace kelvaro

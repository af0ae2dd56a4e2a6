#pragma once

namespace kelvaro {

// Scenes and LDraw files are bytes that read the same in every locale, so their
// digits are told here rather than by the C library.

/// Whether the byte is "0" to "9".
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The value of a hex digit ("0"-"9", "a"-"f", "A"-"F"), or -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }

/// Whether the byte is a control character: codes 0 to 31 and 127.
constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

}  // namespace kelvaro

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvaro {

/// Replaces every occurrence of the pattern, found without regard to the case of
/// ASCII letters, from left to right, without overlaps and without searching the
/// inserted text again. An empty pattern changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

/// As ReplaceAll, but only the first occurrence.
std::string ReplaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement);

/// ReplaceAll and ReplaceFirst on the text itself, for a replacement no longer than
/// the pattern: the text keeps its memory, so a reader that reuses one text from
/// line to line allocates nothing.
void ReplaceAllInPlace(std::string& text, std::string_view pattern, std::string_view shorter);
void ReplaceFirstInPlace(std::string& text, std::string_view pattern, std::string_view shorter);

/// The bytes in lower case for LowerAscii: a table rather than comparisons, as the
/// searches without regard to case look up every byte.
inline constexpr auto kLowerAscii = [] {
  std::array<char, 256> lower{};
  for (int c = 0; c < 256; ++c)
    lower[static_cast<std::size_t>(c)] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}();

/// The letter in lower case for "A" to "Z"; any other byte as it is. Inline, for
/// the same reason.
constexpr char LowerAscii(char c) { return kLowerAscii[static_cast<unsigned char>(c)]; }

/// Whether the two texts are equal without regard to the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kelvaro

#pragma once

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

/// The letter in lower case for "A" to "Z"; any other byte as it is. Inline: the
/// searches without regard to case call it for every byte.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Whether the two texts are equal without regard to the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kelvaro

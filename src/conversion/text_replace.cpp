/*
 * Replaces text without regard to ASCII case, into a new string or within the given one.
 * FindIgnoringCase supplies the match positions: it jumps ahead when the pattern's first character
 * has no case, steps byte by byte otherwise, and lets EqualsIgnoringCase judge the rest. Both
 * replacers continue behind each match, so inserted text is not searched.
 */
#include "conversion/text_replace.h"

#include <algorithm>
#include <cstring>

namespace kelvaro {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
  if (pattern.size() > text.size()) return std::string_view::npos;
  const std::size_t last = text.size() - pattern.size();
  const char first = LowerAscii(pattern.front());
  // A first character without case is found by memchr.
  const bool has_case = first >= 'a' && first <= 'z';
  for (std::size_t at = from; at <= last; ++at) {
    if (!has_case) {
      at = text.find(pattern.front(), at);
      // The byte can turn up behind the last start at which the pattern still fits: for ".1" in
      // "ab." last is 1, but the hit is at 2.
      if (at == std::string_view::npos || at > last) return std::string_view::npos;
    } else if (LowerAscii(text[at]) != first) {
      continue;
    }
    // The first character has matched already. For a one-character pattern both remainders are
    // empty and equal, and at + 1 is at most text.size(), which substr accepts.
    if (EqualsIgnoringCase(text.substr(at + 1, pattern.size() - 1), pattern.substr(1))) return at;
  }
  return std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement, bool every) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = FindIgnoringCase(text, pattern, from)) != std::string_view::npos;) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    from = at + pattern.size();
    if (!every) break;
  }
  result.append(text.substr(from));
  return result;
}

// The text is rewritten from its front: what is written never passes what is
// still to be searched, since no replacement is longer than the pattern.
void ReplaceInPlace(std::string& text, std::string_view pattern, std::string_view replacement, bool every) {
  if (pattern.empty()) return;
  char* const data = text.data();
  std::size_t read = 0;
  std::size_t write = 0;
  for (std::size_t at; (at = FindIgnoringCase(text, pattern, read)) != std::string_view::npos;) {
    // memmove, because source and target overlap when the gap between write and read is shorter
    // than the stretch moved.
    std::memmove(data + write, data + read, at - read);
    write += at - read;
    std::memcpy(data + write, replacement.data(), replacement.size());
    write += replacement.size();
    read = at + pattern.size();
    if (!every) break;
  }
  if (read == 0) return;
  std::memmove(data + write, data + read, text.size() - read);
  // text.size() is still the old length here: one "abc" replaced by "x" in 10 bytes leaves read
  // two ahead of write, which gives 8.
  text.resize(write + text.size() - read);
}

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  return Replace(text, pattern, replacement, true);
}

std::string ReplaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement) {
  return Replace(text, pattern, replacement, false);
}

void ReplaceAllInPlace(std::string& text, std::string_view pattern, std::string_view shorter) {
  ReplaceInPlace(text, pattern, shorter, true);
}

void ReplaceFirstInPlace(std::string& text, std::string_view pattern, std::string_view shorter) {
  ReplaceInPlace(text, pattern, shorter, false);
}

// Sizes are compared first, since std::equal reads as many bytes of b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace kelvaro

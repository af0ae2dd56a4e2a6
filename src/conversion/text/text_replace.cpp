/*
 * Finds and replaces text without regard to ASCII case, folding both sides through LowerAscii.
 * Replace builds a new string and takes a replacement of any length, while ReplaceInPlace rewrites
 * the string it is given and relies on a replacement no longer than the pattern. Both resume the
 * search behind the last match in the old text, so inserted text is never matched.
 */
#include "conversion/text/text_replace.h"

#include <algorithm>

namespace kelvaro {
namespace {

// Checks no length: the caller must have pattern.size() bytes from text on, which the loop bound
// in FindIgnoringCase ensures.
bool MatchesIgnoringCase(const char* text, std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (LowerAscii(text[i]) != LowerAscii(pattern[i])) return false;
  return true;
}

// Plain loops: the texts are words and names, a few bytes long.
std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
  // The sizes are unsigned: without this test the subtraction in the loop bound would wrap round
  // for a longer pattern and the search would run past the text.
  if (pattern.size() > text.size()) return std::string_view::npos;
  // Needs a pattern that is not empty; Replace and ReplaceInPlace return before the search
  // otherwise.
  const char first = LowerAscii(pattern.front());
  for (std::size_t at = from; at <= text.size() - pattern.size(); ++at)
    if (LowerAscii(text[at]) == first && MatchesIgnoringCase(text.data() + at, pattern)) return at;
  return std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement, bool every) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = FindIgnoringCase(text, pattern, from)) != std::string_view::npos;) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    // Going on behind the whole match rules out overlaps: "aa" replaced by "b" in "aaa" gives
    // "ba".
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
  std::size_t at = FindIgnoringCase(text, pattern, 0);
  if (at == std::string_view::npos) return;
  char* const data = text.data();
  std::size_t read = 0;
  std::size_t write = 0;
  // With "AB" replaced by "x" in "abcab", the matches at 0 and 3 leave write at 1 and then 3, and
  // the text becomes "xcx". The next search starts at read, which write never passes, so it sees
  // only bytes not yet overwritten.
  for (; at != std::string_view::npos; at = every ? FindIgnoringCase(text, pattern, read) : std::string_view::npos) {
    while (read < at) data[write++] = data[read++];
    for (const char c : replacement) data[write++] = c;
    read = at + pattern.size();
  }
  while (read < text.size()) data[write++] = data[read++];
  text.resize(write);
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

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test must come first, as std::equal reads b for the length of a.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace kelvaro

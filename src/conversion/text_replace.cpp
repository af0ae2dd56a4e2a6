#include "conversion/text_replace.h"

#include <algorithm>

namespace kelvaro {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
  const auto equal = [](char a, char b) { return LowerAscii(a) == LowerAscii(b); };
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), pattern.begin(), pattern.end(), equal);
  return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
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

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  return Replace(text, pattern, replacement, true);
}

std::string ReplaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement) {
  return Replace(text, pattern, replacement, false);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace kelvaro

/*
 * Cuts words and numbers out of a scene line as views into the caller's text, so nothing is copied
 * and the text must outlive them. The two long reads finish what the inline ReadWord and
 * ReadNumber began: they start again from the run's first byte and leave position_ on the stop.
 */
#include "conversion/text/line_scanner.h"

#include "conversion/text/byte_runs.h"

namespace kelvaro {
namespace {

bool HasWordStop(std::uint64_t bytes) { return HasByte(bytes, '\t') || HasByte(bytes, ' ') || HasByte(bytes, ','); }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TakeWord(std::string_view& text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

std::string_view LineScanner::ReadLongWord(std::size_t first) {
  const char* p = line_.data() + first;
  const char* const end = line_.data() + line_.size();
  while (end - p >= 8 && !HasWordStop(LoadEightBytes(p))) p += 8;
  while (p != end && !IsWordStop(*p)) ++p;
  // Positions are 1-based: a 30-byte word with first = 4 ends at offset 34 and leaves position_ at
  // 35, which is AtEnd() when the line has 34 bytes.
  position_ = static_cast<std::size_t>(p - line_.data()) + 1;
  return line_.substr(first, position_ - 1 - first);
}

std::string_view LineScanner::ReadLongNumber(std::size_t first) {
  const char* p = line_.data() + first;
  const char* const end = line_.data() + line_.size();
  while ((p = SkipDigits(p, end)) != end && IsNumberCharacter(*p)) ++p;
  position_ = static_cast<std::size_t>(p - line_.data()) + 1;
  return line_.substr(first, position_ - 1 - first);
}

}  // namespace kelvaro

#include "conversion/line_scanner.h"

#include "conversion/byte_runs.h"

namespace kelvaro {
namespace {

bool IsWordStop(char c) { return c == '\t' || c == ' ' || c == ','; }

bool HasWordStop(std::uint64_t bytes) { return HasByte(bytes, '\t') || HasByte(bytes, ' ') || HasByte(bytes, ','); }

// The upper-case E is deliberately absent: "1E5" reads as "1".
bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e'; }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

void LineScanner::SkipBlanks() {
  while (!AtEnd() && IsBlank(Current())) Advance();
}

std::string_view LineScanner::ReadWord() {
  SkipBlanks();
  const std::size_t start = position_;
  if (AtEnd()) return {};
  const char* p = line_.data() + (start - 1);
  const char* const end = line_.data() + line_.size();
  while (end - p >= 8 && !HasWordStop(LoadEightBytes(p))) p += 8;
  while (p != end && !IsWordStop(*p)) ++p;
  position_ = static_cast<std::size_t>(p - line_.data()) + 1;
  return line_.substr(start - 1, position_ - start);
}

std::string_view LineScanner::ReadNumber() {
  SkipBlanks();
  const std::size_t start = position_;
  if (AtEnd()) return {};
  const char* p = line_.data() + (start - 1);
  const char* const end = line_.data() + line_.size();
  while ((p = SkipDigits(p, end)) != end && IsNumberCharacter(*p)) ++p;
  position_ = static_cast<std::size_t>(p - line_.data()) + 1;
  return line_.substr(start - 1, position_ - start);
}

void LineScanner::AdvanceTo(char wanted) {
  while (!AtEnd() && Current() != wanted) Advance();
}

}  // namespace kelvaro

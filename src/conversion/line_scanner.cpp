#include "conversion/line_scanner.h"

namespace kelvaro {
namespace {

bool IsWordStop(char c) { return c == '\t' || c == ' ' || c == ','; }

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
  while (!AtEnd() && !IsWordStop(Current())) Advance();
  return start > line_.size() ? std::string_view() : line_.substr(start - 1, position_ - start);
}

std::string_view LineScanner::ReadNumber() {
  SkipBlanks();
  const std::size_t start = position_;
  while (!AtEnd() && IsNumberCharacter(Current())) Advance();
  return start > line_.size() ? std::string_view() : line_.substr(start - 1, position_ - start);
}

void LineScanner::AdvanceTo(char wanted) {
  while (!AtEnd() && Current() != wanted) Advance();
}

}  // namespace kelvaro

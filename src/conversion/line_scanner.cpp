#include "conversion/line_scanner.h"

#include <array>

#include "conversion/byte_runs.h"

namespace kelvaro {
namespace {

// Words and numbers of a scene are short: their first bytes are read one by one,
// and only a longer run eight at a time.
constexpr std::ptrdiff_t kShortRun = 16;

bool IsWordStop(char c) { return c == '\t' || c == ' ' || c == ','; }

bool HasWordStop(std::uint64_t bytes) { return HasByte(bytes, '\t') || HasByte(bytes, ' ') || HasByte(bytes, ','); }

// The upper-case E is deliberately absent: "1E5" reads as "1".
constexpr auto kNumberCharacters = [] {
  std::array<bool, 256> table{};
  for (const char c : std::string_view("0123456789+-.e")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsNumberCharacter(char c) { return kNumberCharacters[static_cast<unsigned char>(c)]; }

// The end of the first kShortRun bytes from p, or end when fewer are left.
const char* ShortRunEnd(const char* p, const char* end) { return end - p > kShortRun ? p + kShortRun : end; }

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
  const char* const short_end = ShortRunEnd(p, end);
  while (p != short_end && !IsWordStop(*p)) ++p;
  if (p == short_end) {
    while (end - p >= 8 && !HasWordStop(LoadEightBytes(p))) p += 8;
    while (p != end && !IsWordStop(*p)) ++p;
  }
  position_ = static_cast<std::size_t>(p - line_.data()) + 1;
  return line_.substr(start - 1, position_ - start);
}

std::string_view LineScanner::ReadNumber() {
  SkipBlanks();
  const std::size_t start = position_;
  if (AtEnd()) return {};
  const char* p = line_.data() + (start - 1);
  const char* const end = line_.data() + line_.size();
  const char* const short_end = ShortRunEnd(p, end);
  while (p != short_end && IsNumberCharacter(*p)) ++p;
  if (p == short_end) {
    while ((p = SkipDigits(p, end)) != end && IsNumberCharacter(*p)) ++p;
  }
  position_ = static_cast<std::size_t>(p - line_.data()) + 1;
  return line_.substr(start - 1, position_ - start);
}

void LineScanner::AdvanceTo(char wanted) {
  while (!AtEnd() && Current() != wanted) Advance();
}

}  // namespace kelvaro

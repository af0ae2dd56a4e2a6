#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace kelvaro {

/// Whether the character is a blank: TAB or SPACE, and no other.
inline bool IsBlank(char c) { return c == '\t' || c == ' '; }

/// The text without the blanks at its start and at its end.
std::string_view TrimBlanks(std::string_view text);

/// Takes the blanks at the start of the text and the run of other bytes after them
/// off the text, and returns that run: the next word of an LDraw line.
std::string_view TakeWord(std::string_view& text);

/// Takes one scene line apart: blanks, words and number texts.
///
/// Positions are 1-based; any position past the line's length is the end of the
/// line, and no step ever reads past it. The position only grows.
class LineScanner {
 public:
  /// Words and numbers of a scene are short: their first this many bytes are read
  /// one by one, and only a longer run eight bytes at a time. 24 takes a number of
  /// 17 digits with its sign, point and three-digit exponent.
  static constexpr std::size_t kShortRun = 24;

  explicit LineScanner(std::string_view line) : line_(line) {}

  std::size_t Position() const { return position_; }
  bool AtEnd() const { return position_ > line_.size(); }
  /// The character at the current position; only valid when !AtEnd().
  char Current() const { return line_[position_ - 1]; }
  void Advance() { ++position_; }

  /// Moves past a run of TAB and SPACE (no other character is a blank).
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Current())) Advance();
  }
  /// Skips blanks, then returns the run of characters up to a TAB, SPACE or ",";
  /// the position stays on that stop, so a word read never passes a comma. Inline
  /// for the usual short word, as ReadNumber.
  std::string_view ReadWord() {
    SkipBlanks();
    if (AtEnd()) return {};
    const std::size_t first = position_ - 1;
    const std::size_t short_end = line_.size() - first > kShortRun ? first + kShortRun : line_.size();
    std::size_t stop = first;
    while (stop != short_end && !IsWordStop(line_[stop])) ++stop;
    if (stop == short_end && stop != line_.size()) return ReadLongWord(first);
    position_ = stop + 1;
    return line_.substr(first, stop - first);
  }
  /// Skips blanks, then returns the run of "+-.0123456789e"; the position stays on
  /// the first other character. The form of the number is not checked here.
  /// A placement reads twelve numbers of a few bytes each, so their usual length
  /// is read here, inline, and only a longer run out of line.
  std::string_view ReadNumber() {
    SkipBlanks();
    if (AtEnd()) return {};
    const std::size_t first = position_ - 1;
    const std::size_t short_end = line_.size() - first > kShortRun ? first + kShortRun : line_.size();
    std::size_t stop = first;
    while (stop != short_end && IsNumberCharacter(line_[stop])) ++stop;
    if (stop == short_end && stop != line_.size()) return ReadLongNumber(first);
    position_ = stop + 1;
    return line_.substr(first, stop - first);
  }
  /// Advances until the current character is `wanted` or the line ends; the
  /// character at the position on entry is examined first.
  void AdvanceTo(char wanted) {
    if (AtEnd()) return;
    const void* found = std::memchr(line_.data() + position_ - 1, wanted, line_.size() - (position_ - 1));
    position_ = found == nullptr ? line_.size() + 1
                                 : static_cast<std::size_t>(static_cast<const char*>(found) - line_.data()) + 1;
  }

 private:
  // The upper-case E is deliberately absent: "1E5" reads as "1".
  static constexpr auto kNumberCharacters = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("0123456789+-.e")) table[static_cast<unsigned char>(c)] = true;
    return table;
  }();
  static bool IsNumberCharacter(char c) { return kNumberCharacters[static_cast<unsigned char>(c)]; }

  static bool IsWordStop(char c) { return c == '\t' || c == ' ' || c == ','; }

  // ReadWord and ReadNumber past their first kShortRun bytes, from the first byte.
  std::string_view ReadLongWord(std::size_t first);
  std::string_view ReadLongNumber(std::size_t first);

  std::string_view line_;
  std::size_t position_ = 1;
};

}  // namespace kelvaro

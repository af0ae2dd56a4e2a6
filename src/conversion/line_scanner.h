#pragma once

#include <cstddef>
#include <string_view>

namespace kelvaro {

/// Whether the character is a blank: TAB or SPACE, and no other.
inline bool IsBlank(char c) { return c == '\t' || c == ' '; }

/// The text without the blanks at its start and at its end.
std::string_view TrimBlanks(std::string_view text);

/// Takes one scene line apart: blanks, words and number texts.
///
/// Positions are 1-based; any position past the line's length is the end of the
/// line, and no step ever reads past it. The position only grows.
class LineScanner {
 public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  std::size_t Position() const { return position_; }
  bool AtEnd() const { return position_ > line_.size(); }
  /// The character at the current position; only valid when !AtEnd().
  char Current() const { return line_[position_ - 1]; }
  void Advance() { ++position_; }

  /// Moves past a run of TAB and SPACE (no other character is a blank).
  void SkipBlanks();
  /// Skips blanks, then returns the run of characters up to a TAB, SPACE or ",";
  /// the position stays on that stop, so a word read never passes a comma.
  std::string_view ReadWord();
  /// Skips blanks, then returns the run of "+-.0123456789e"; the position stays on
  /// the first other character. The form of the number is not checked here.
  std::string_view ReadNumber();
  /// Advances until the current character is `wanted` or the line ends; the
  /// character at the position on entry is examined first.
  void AdvanceTo(char wanted);

 private:
  std::string_view line_;
  std::size_t position_ = 1;
};

}  // namespace kelvaro

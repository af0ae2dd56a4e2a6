#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text/large_buffer.h"

namespace kelvaro {

/// The lines of a loaded scene, in file order. A loaded scene never changes: the
/// lines a caller works on are a Selection of its own.
///
/// The file's bytes are kept once and a line is known by where it starts, so a
/// scene of a million lines costs its size plus nine bytes a line. A line never
/// holds a carriage return, a line feed or a zero byte.
class SourceList {
 public:
  SourceList() = default;

  /// Splits the bytes into lines and takes them over.
  /// A zero byte ends the text (see ZeroByteLine). A line ends at CR LF, a lone CR
  /// or a lone LF, so LF CR and CR CR each end a line and then an empty one. A line
  /// end at the end of the text adds no further line. A UTF-8 byte-order mark
  /// before the first line is no part of it.
  /// The bytes are the first `size` of the buffer.
  static SourceList FromBytes(LargeBuffer bytes, std::size_t size);

  /// FromBytes on a copy of the text.
  static SourceList FromText(std::string_view text);

  /// Builds a list from ready-made lines (tests, tools); none may hold CR, LF or NUL.
  static SourceList FromLines(const std::vector<std::string>& lines);

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }

  /// Inline: a conversion asks for every line of its block.
  std::string_view Line(std::size_t index) const {
    const char* const text = bytes_.data();
    const std::size_t start = starts_[index];
    std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : size_;
    // A line holds no CR or LF, so those before the next start are its line end:
    // CR LF, a lone LF or a lone CR.
    if (end > start && text[end - 1] == '\n') --end;
    if (end > start && text[end - 1] == '\r') --end;
    return std::string_view(text + start, end - start);
  }

  /// Where a zero byte ended the text: the 0-based line it stands on, which may be
  /// one past the last line when it begins a line. Nothing when the text had none.
  std::optional<std::size_t> ZeroByteLine() const { return zero_byte_line_; }
  /// How many bytes of the text the lines [first, end) take, line ends included;
  /// first <= end <= size().
  std::size_t BytesOfLines(std::size_t first, std::size_t end) const {
    return (end < starts_.size() ? starts_[end] : size_) - (first < starts_.size() ? starts_[first] : size_);
  }

  /// The first line from `first` on that begins with the byte, which is neither
  /// CR nor LF. The split keeps each line's first byte, so this reads one byte a
  /// line instead of the whole text.
  std::optional<std::size_t> NextLineStartingWith(char byte, std::size_t first) const;

 private:
  LargeBuffer bytes_;
  std::size_t size_ = 0;
  LargeArray<std::size_t> starts_;
  LargeArray<char> first_bytes_;
  std::optional<std::size_t> zero_byte_line_;
};

}  // namespace kelvaro

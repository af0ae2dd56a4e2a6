#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text/large_buffer.h"

namespace kelvaro {

/// The lines of a result, kept as the text that is saved: every line followed by
/// CR LF in one buffer, so a million lines cost no allocation each, and saving
/// writes the buffer as it stands.
class ResultList {
 public:
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  /// The line without its CR LF.
  std::string_view operator[](std::size_t index) const;
  /// Every line, each followed by CR LF.
  std::string_view Text() const { return std::string_view(text_.data(), text_.size()); }
  /// The lines as separate texts.
  std::vector<std::string> Lines() const;

  void clear();
  /// Room for a text of the size, so that a result of about that size is not
  /// copied as it grows; memory that no line reaches is never touched. Only a
  /// hint: where the system refuses that much, the text grows as lines come.
  void ReserveText(std::size_t bytes);
  void push_back(std::string_view line);
  /// Appends a line that `write` appends to the text it is given, piece by piece;
  /// it must add no CR or LF. The text is the one line, in memory kept from line
  /// to line.
  template <typename Write>
  void AppendLine(Write&& write) {
    line_.clear();
    write(line_);
    push_back(line_);
  }
  /// Appends a line of at most max_length bytes that `write` writes at the memory
  /// it is given, returning the end of what it wrote; it must write no CR or LF.
  /// The line goes straight into the result's text.
  template <typename Write>
  void AppendLineOfAtMost(std::size_t max_length, Write&& write) {
    const std::size_t start = text_.size();
    char* const end = write(text_.Extend(max_length + kLineEnd.size()));
    std::memcpy(end, kLineEnd.data(), kLineEnd.size());
    text_.Shrink(static_cast<std::size_t>(end - text_.data()) + kLineEnd.size());
    starts_.push_back(start);
  }
  /// Puts a line before the first one.
  void PushFront(std::string_view line);

 private:
  static constexpr std::string_view kLineEnd = "\r\n";

  LargeArray<char> text_;
  LargeArray<std::size_t> starts_;
  std::string line_;
};

}  // namespace kelvaro

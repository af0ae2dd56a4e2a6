#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
  std::string_view Text() const { return text_; }
  /// The lines as separate texts.
  std::vector<std::string> Lines() const;

  void clear();
  void push_back(std::string_view line);
  /// Appends a line that `write` appends to the buffer it is given, piece by piece;
  /// it must add no CR or LF.
  template <typename Write>
  void AppendLine(Write&& write) {
    starts_.push_back(text_.size());
    write(text_);
    text_ += "\r\n";
  }
  /// Puts a line before the first one.
  void PushFront(std::string_view line);

 private:
  std::string text_;
  std::vector<std::size_t> starts_;
};

}  // namespace kelvaro

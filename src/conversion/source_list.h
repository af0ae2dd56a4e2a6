#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

/// The lines of a loaded scene, in file order, each with a selected flag.
///
/// The file's bytes are kept once and every line is a span into them, so a scene
/// of a million lines costs its size plus a few bytes a line. A line never holds a
/// carriage return, a line feed or a zero byte.
class SourceList {
 public:
  SourceList() = default;

  /// Splits the text into lines and takes it over; every flag starts clear.
  /// A zero byte ends the text. A line ends at CR LF, a lone CR or a lone LF, so
  /// LF CR and CR CR each end a line and then an empty one. A line end at the end
  /// of the text adds no further line.
  static SourceList FromText(std::string text);

  /// Builds a list from ready-made lines (tests, tools); none may hold CR, LF or NUL.
  static SourceList FromLines(const std::vector<std::string>& lines);

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }

  std::string_view Line(std::size_t index) const {
    const Span& span = spans_[index];
    return std::string_view(text_).substr(span.offset, span.length);
  }

  bool IsSelected(std::size_t index) const { return selected_[index] != 0; }
  void SetSelected(std::size_t index, bool selected) { selected_[index] = selected ? 1 : 0; }
  /// Selects the lines from first up to, not including, end.
  void SelectRange(std::size_t first, std::size_t end);
  void ClearSelection();

 private:
  struct Span {
    std::size_t offset;
    std::size_t length;
  };

  std::string text_;
  std::vector<Span> spans_;
  std::vector<std::uint8_t> selected_;
};

/// The generated lines of a conversion, in order.
using ResultList = std::vector<std::string>;

}  // namespace kelvaro

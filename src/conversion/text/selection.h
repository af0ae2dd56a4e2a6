#pragma once

#include <cstddef>
#include <vector>

namespace kelvaro {

/// The lines [first, end) of a scene.
struct LineRange {
  std::size_t first = 0;
  std::size_t end = 0;

  bool empty() const { return end <= first; }
  bool operator==(const LineRange&) const = default;
};

/// Which lines of a scene a conversion reads: ranges kept in order and merged, so
/// that a scan over the scene asks about each line at the cost of one comparison.
class Selection {
 public:
  Selection() = default;
  /// The lines [first, end); nothing when end is not past first.
  static Selection Lines(std::size_t first, std::size_t end);

  /// Adds the lines [first, end), which may overlap or touch those already there.
  void Add(std::size_t first, std::size_t end);

  bool empty() const { return ranges_.empty(); }
  bool Contains(std::size_t line) const;
  /// The ranges in line order, none empty, none touching another.
  const std::vector<LineRange>& Ranges() const { return ranges_; }

 private:
  std::vector<LineRange> ranges_;
};

}  // namespace kelvaro

/*
 * Keeps a set of lines as sorted, separate ranges, which lets both Add and Contains find their
 * place by binary search.
 */
#include "conversion/text/selection.h"

#include <algorithm>

namespace kelvaro {

Selection Selection::Lines(std::size_t first, std::size_t end) {
  Selection selection;
  selection.Add(first, end);
  return selection;
}

void Selection::Add(std::size_t first, std::size_t end) {
  if (end <= first) return;
  // The ranges that the new one overlaps or touches are merged into it.
  auto begin_merge = std::lower_bound(ranges_.begin(), ranges_.end(), first,
                                      [](const LineRange& range, std::size_t line) { return range.end < line; });
  // Adding [5, 8) to [1, 5) and [10, 12) starts merging at [1, 5), whose end is not below 5, and
  // stops before [10, 12), leaving [1, 8) and [10, 12).
  auto end_merge = begin_merge;
  while (end_merge != ranges_.end() && end_merge->first <= end) {
    first = std::min(first, end_merge->first);
    end = std::max(end, end_merge->end);
    ++end_merge;
  }
  const auto at = ranges_.erase(begin_merge, end_merge);
  ranges_.insert(at, LineRange{first, end});
}

bool Selection::Contains(std::size_t line) const {
  const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), line,
                                      [](std::size_t wanted, const LineRange& range) { return wanted < range.first; });
  // Only the last range that starts at or before the line can hold it.
  return after != ranges_.begin() && line < std::prev(after)->end;
}

}  // namespace kelvaro

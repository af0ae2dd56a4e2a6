/*
 * Checks that a selection keeps its half-open line ranges sorted, disjoint and merged whatever
 * order they arrive in, and that membership follows the same bounds.
 */
#include "conversion/text/selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvaro {
namespace {

TEST(Selection, KeepsRangesInOrderAndMerged) {
  const struct {
    const char* name;
    std::vector<LineRange> added;
    std::vector<LineRange> ranges;
  } cases[] = {
      {"nothing", {}, {}},
      {"an empty range adds nothing", {{3, 3}, {5, 2}}, {}},
      {"apart, added out of order", {{10, 12}, {1, 3}, {5, 6}}, {{1, 3}, {5, 6}, {10, 12}}},
      {"touching ranges become one", {{1, 3}, {3, 5}}, {{1, 5}}},
      {"one range bridges several", {{1, 2}, {4, 5}, {7, 8}, {2, 7}}, {{1, 8}}},
      {"inside another", {{1, 10}, {3, 4}}, {{1, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Selection selection;
    // Order matters for the bridging case: {1, 2}, {4, 5} and {7, 8} stay apart until {2, 7}
    // touches the first at 2 and the last at 7, leaving {1, 8}.
    for (const LineRange& range : c.added) selection.Add(range.first, range.end);
    EXPECT_EQ(selection.Ranges(), c.ranges);
  }
}

TEST(Selection, ContainsTheLinesOfItsRanges) {
  Selection selection;
  selection.Add(5, 7);
  selection.Add(0, 2);
  std::vector<bool> contained;
  for (std::size_t line = 0; line < 9; ++line) contained.push_back(selection.Contains(line));
  EXPECT_EQ(contained, (std::vector<bool>{true, true, false, false, false, true, true, false, false}));
}

}  // namespace
}  // namespace kelvaro

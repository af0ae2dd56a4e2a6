/*
 * Checks that a result list keeps its lines as one text with CR LF after each, the last included,
 * so that an empty line is still a line and indexes count from zero.
 */
#include "conversion/ldraw/result_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro {
namespace {

TEST(ResultList, KeepsTheLinesAsTheTextThatIsSaved) {
  ResultList result;
  result.push_back("b");
  result.push_back("");
  result.AppendLine([](std::string& out) { out += "c d"; });
  result.PushFront("a");
  EXPECT_EQ(result.Text(), "a\r\nb\r\n\r\nc d\r\n");
  EXPECT_EQ(result.Lines(), (std::vector<std::string>{"a", "b", "", "c d"}));
  EXPECT_EQ(result[3], "c d");
  result.clear();
  EXPECT_TRUE(result.empty());
  EXPECT_EQ(result.Text(), "");
}

}  // namespace
}  // namespace kelvaro

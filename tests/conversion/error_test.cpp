/*
 * Checks the helpers that build and show error messages: one fills a placeholder, one shortens
 * quoted text and one adds a closing full stop.
 */
#include "conversion/error.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(Error, FillsTheFirstPlaceholderByteForByte) {
  // The inserted text is not searched again, so its own %s survives.
  EXPECT_EQ(FillMessage("Cannot open file %s", "/a b/%s\xE9.pov"), "Cannot open file /a b/%s\xE9.pov");
  EXPECT_EQ(FillMessage("'%s' is not a valid floating point value", ""), "'' is not a valid floating point value");
  EXPECT_EQ(FillMessage("Stream write error", "x"), "Stream write error");
}

TEST(Error, QuotedTextIsCutAfterSixtyBytes) {
  const std::string sixty(60, 'x');
  EXPECT_EQ(QuotedText(""), "");
  EXPECT_EQ(QuotedText(sixty), sixty);
  EXPECT_EQ(QuotedText(sixty + "y"), sixty + "...");
  EXPECT_EQ(QuotedText(std::string(100'000'000, 'x')), sixty + "...");
}

TEST(Error, ShownMessageEndsWithAFullStopUnlessItsLastCodeIsAtMost46) {
  // The full stop itself has code 46. A 1 is 49 and gains a stop; a closing bracket is 41 and does
  // not. Byte E9 must count as 233, since as a signed char it would be negative and get none.
  const struct {
    std::string_view message, shown;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Cannot open file a.pov", "Cannot open file a.pov."},
      {"Cannot open file 1", "Cannot open file 1."},
      {"Done.", "Done."},
      {"(x)", "(x)"},
      {"Stop!", "Stop!"},
      {"a-", "a-"},
      {"a ", "a "},
      {"", ""},
      {"\xE9", "\xE9."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ShownMessage(c.message), c.shown);
  }
}

}  // namespace
}  // namespace kelvaro

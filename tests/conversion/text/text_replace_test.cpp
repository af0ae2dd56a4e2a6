/*
 * Runs one table of cases through the copying and the in-place replacement functions, so both
 * forms must give the same text, and checks that the comparison ignores case for ASCII letters
 * alone.
 */
#include "conversion/text/text_replace.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(TextReplace, ReplacesWithoutRegardToCase) {
  const struct {
    std::string_view text, pattern, replacement, all, first;
  } cases[] = {
      {"a_DoT_b_dot_c", "_dot_", ".", "a.b.c", "a.b_dot_c"},
      // No overlaps, and the inserted text is not searched again.
      {"aaaa", "aa", "a", "aa", "aaa"},
      {"xcolorx", "color", "colorcolor", "xcolorcolorx", "xcolorcolorx"},
      {"ColorColor4", "color", "", "4", "Color4"},
      {"none", "color", "", "none", "none"},
      // A first character without case, searched for as a byte.
      {"x_dash__dash_y_dash", "_DASH_", "-", "x--y_dash", "x-_dash_y_dash"},
      {"abc", "", "x", "abc", "abc"},
      {"", "a", "b", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.pattern));
    EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.all);
    EXPECT_EQ(ReplaceFirst(c.text, c.pattern, c.replacement), c.first);
    // The in-place forms are tried only where the replacement is no longer than the pattern; this
    // skips "colorcolor" for "color" and "x" for the empty pattern.
    if (c.replacement.size() > c.pattern.size()) continue;
    std::string all(c.text);
    std::string first(c.text);
    ReplaceAllInPlace(all, c.pattern, c.replacement);
    ReplaceFirstInPlace(first, c.pattern, c.replacement);
    EXPECT_EQ(all, c.all);
    EXPECT_EQ(first, c.first);
  }
}

TEST(TextReplace, ComparesAsciiLettersOnlyWithoutCase) {
  EXPECT_TRUE(EqualsIgnoringCase("#Declare X = UNION {", "#declare x = union {"));
  EXPECT_FALSE(EqualsIgnoringCase("abc", "abc "));
  // Bytes outside ASCII compare exactly.
  EXPECT_FALSE(EqualsIgnoringCase("\xC4", "\xE4"));
  // These two bytes, 0x5B and 0x7B, differ by 0x20 just as "A" and "a" do, so folding that bit
  // without checking for a letter would make them equal.
  EXPECT_FALSE(EqualsIgnoringCase("[", "{"));
}

}  // namespace
}  // namespace kelvaro

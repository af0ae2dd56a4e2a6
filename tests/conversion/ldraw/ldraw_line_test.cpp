// The one reader of LDraw lines and colour codes that the writer's checks and the
// picture share.

#include "conversion/ldraw/ldraw_line.h"

#include <gtest/gtest.h>

#include "conversion/ldraw/ldraw_line_check.h"

namespace kelvaro {
namespace {

TEST(LDrawLine, TakesALineOfTypeOneToFiveApart) {
  const auto placement = ReadLDrawLine("  1 4  10 -24 0.5  1 0 0  0 1 0  0 0 1   my part.dat ");
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->type, '1');
  EXPECT_EQ(placement->colour, "4");
  EXPECT_EQ(placement->numbers[0], 10);
  EXPECT_EQ(placement->numbers[2], 0.5);
  EXPECT_EQ(placement->numbers[11], 1);
  EXPECT_EQ(placement->rest, "my part.dat");

  const auto edge = ReadLDrawLine("2 0x2FF0000 0 0 0 1 1 1");
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->colour, "0x2FF0000");
  EXPECT_EQ(edge->rest, "");

  for (const std::string_view none : {"0 // 3 16 0 0 0 1 0 0 0 1 0", "3 16 0 0 0 1 0 0 0 1", "6 16 0 0 0 1 1 1",
                                      "22 16 0 0 0 1 1 1", "2 16 0 0 0 1 x 1", "2 16 0 0 0 1 1 1e999", ""})
    EXPECT_FALSE(ReadLDrawLine(none)) << none;
}

// The writer keeps only sound geometry; the line reader does not judge the colour or what follows.
TEST(LDrawLine, GeometryIsSoundWithAColourAndNothingAfterItsNumbers) {
  EXPECT_TRUE(IsGeometryLine("4 16 0 0 0 1 0 0 1 0 1 0 0 1"));
  EXPECT_TRUE(IsGeometryLine("5 24 0 0 0 1 0 0 0 1 0 0 0 1"));
  EXPECT_FALSE(IsGeometryLine("2 16 0 0 0 1 1 1 extra"));
  EXPECT_FALSE(IsGeometryLine("2 red 0 0 0 1 1 1"));
  EXPECT_FALSE(IsGeometryLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat"));
  EXPECT_TRUE(ReadLDrawLine("2 red 0 0 0 1 1 1 extra"));
}

// A code too large for any colour is still a colour's syntax, so a placement with
// it is written; the picture draws no such line.
TEST(LDrawLine, AColourCodeIsDecimalOrADirectColourThatFitsALong) {
  const struct {
    std::string_view text;
    bool is_colour;
    std::optional<long> code;
  } cases[] = {
      {"16", true, 16},
      {"0", true, 0},
      {"0x2FF0000", true, 0x2FF0000},
      {"0X02f05c00", true, 0x2F05C00},
      {"2147483647", true, 2147483647},
      {"2147483648", true, std::nullopt},
      {"0x80000000", true, std::nullopt},
      {"0x", false, std::nullopt},
      {"-1", false, std::nullopt},
      {"4a", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLDrawColour(c.text), c.is_colour) << c.text;
    EXPECT_EQ(LDrawColourCode(c.text), c.code) << c.text;
  }
}

}  // namespace
}  // namespace kelvaro

#include "conversion/ldraw/ldraw_colours.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelvaro {
namespace {

TEST(LDrawColours, NamesInEveryWritersSpelling) {
  const struct {
    const char* name;
    std::optional<int> code;
  } cases[] = {
      {"Red", 4},
      {"Light_Bluish_Gray", 71},  // LeoCAD 2018
      {"Light_Bluish_Grey", 71},  // LeoCAD 2019
      {"light bluish grey", 71},  // LDView's comment, any case
      {"Light_Gray", 7},
      {"Main_Colour", 16},
      {"Edge_Colour", 24},
      {"Main_Color", 16},
      {"Trans_Clear", 47},
      {"Light_Purple", 69},  // an older configuration's name
      {"Trans_Light_Purple", 44},
      {"Bright_Reddish_Lilac", 69},
      {"Rubber_White", 511},
      {"Mystery", std::nullopt},
      {"", std::nullopt},
      {"Red_", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColourCodeOfName(c.name), c.code);
  }
}

TEST(LDrawColours, NearestByRgb) {
  EXPECT_EQ(NearestColour(0.8, 0.1, 0.05).code, 4);
  EXPECT_EQ(NearestColour(201 / 255.0, 26 / 255.0, 9 / 255.0).code, 4);
  EXPECT_EQ(NearestColour(0, 0, 0).code, 32);  // four colours are 0 0 0: the lowest code wins
  EXPECT_EQ(NearestColour(1, 1, 1).code, 15);  // white before the rubber and trans whites
}

}  // namespace
}  // namespace kelvaro

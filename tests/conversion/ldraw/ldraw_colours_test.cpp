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
      // The 2025 names, and the spellings they replaced.
      {"Light_Nougat", 78},
      {"Light_Flesh", 78},
      {"Nougat", 92},
      {"Flesh", 92},
      {"Medium_Nougat", 84},
      {"Medium_Dark_Flesh", 84},
      {"Modulex_Foil_Dark_Blue", 30086},
      {"Trans_Black", 10375},  // 40 before 2023: see EarlierNamesFirst
      {"Trans_Brown", 40},
      {"Mystery", std::nullopt},
      {"", std::nullopt},
      {"Red_", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColourCodeOfName(c.name), c.code);
  }
}

TEST(LDrawColours, EarlierNamesFirst) {
  const struct {
    const char* name;
    int current;
    int earlier;
  } cases[] = {
      {"Trans_Black", 10375, 40}, {"Light_Orange", 121, 125},
      {"Flat_Silver", 315, 179},  {"Light_Nougat", 78, 78},  // one meaning only
      {"Light_Flesh", 78, 78},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColourCodeOfName(c.name, ColourNames::kCurrent), c.current);
    EXPECT_EQ(ColourCodeOfName(c.name, ColourNames::kEarlier), c.earlier);
  }
}

TEST(LDrawColours, NearestByRgb) {
  EXPECT_EQ(NearestColour(180 / 255.0, 0, 0).code, 4);
  EXPECT_EQ(NearestColour(201 / 255.0, 26 / 255.0, 9 / 255.0).code, 36);
  EXPECT_EQ(NearestColour(0, 0, 0).code, 32);  // several colours are 0 0 0: the lowest code wins
  // Told that the colour is opaque, or translucent, the match keeps to such colours.
  EXPECT_EQ(NearestColour(201 / 255.0, 26 / 255.0, 9 / 255.0, Translucency::kOpaque).code, 4);
  EXPECT_EQ(NearestColour(180 / 255.0, 0, 0, Translucency::kTranslucent).code, 36);
  EXPECT_EQ(NearestColour(0, 0, 0, Translucency::kOpaque).code, 75);
  EXPECT_EQ(NearestColour(244 / 255.0, 244 / 255.0, 244 / 255.0).code, 15);
  // 16 and 24 are no colours, even at their own values.
  EXPECT_NE(NearestColour(1, 1, 128 / 255.0).code, 16);
  EXPECT_NE(NearestColour(127 / 255.0, 127 / 255.0, 127 / 255.0).code, 24);
}

}  // namespace
}  // namespace kelvaro

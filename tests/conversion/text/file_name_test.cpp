// The one rule for a file name's base, stem and extension, and for the name a
// second file of one name takes.

#include "conversion/text/file_name.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(FileName, SplitsTheBaseNamesLastDot) {
  const struct {
    std::string_view name;
    std::string_view stem;
    std::string_view extension;
  } cases[] = {
      {"car.ldr", "car", ".ldr"},
      {"D:\\My Models\\car.ldr", "D:\\My Models\\car", ".ldr"},
      {"car.v2.ldr", "car.v2", ".ldr"},
      {"car", "car", ""},
      // A dot of a folder, or a base name's leading dot, starts no extension.
      {"models.v2/car", "models.v2/car", ""},
      {"models.v2\\car", "models.v2\\car", ""},
      {".hidden", ".hidden", ""},
      {"dir/.hidden", "dir/.hidden", ""},
      {"car.", "car", "."},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const FileNameParts parts = SplitExtension(c.name);
    EXPECT_EQ(parts.stem, c.stem) << c.name;
    EXPECT_EQ(parts.extension, c.extension) << c.name;
  }
}

TEST(FileName, RecordedBaseNameTakesEitherSeparator) {
  EXPECT_EQ(RecordedBaseName("D:\\My Models\\car.ldr"), "car.ldr");
  EXPECT_EQ(RecordedBaseName("/home/me/car.ldr"), "car.ldr");
  EXPECT_EQ(RecordedBaseName("car.ldr"), "car.ldr");
  EXPECT_EQ(RecordedBaseName("models\\"), "");
}

TEST(FileName, ANewExtensionOrANumberGoesBeforeTheOldExtension) {
  EXPECT_EQ(WithExtension("castle.pov", ".ldr"), "castle.ldr");
  EXPECT_EQ(WithExtension(".hidden", ".png"), ".hidden.png");
  EXPECT_EQ(WithExtension("tree", ".mpd"), "tree.mpd");
  EXPECT_EQ(NumberedName("WHEEL.ldr", 2), "WHEEL_2.ldr");
  EXPECT_EQ(NumberedName("sub_2.ldr", 2), "sub_2_2.ldr");
  EXPECT_EQ(NumberedName("model", 10), "model_10");
  EXPECT_EQ(NumberedName(".ldr", 3), ".ldr_3");
}

}  // namespace
}  // namespace kelvaro

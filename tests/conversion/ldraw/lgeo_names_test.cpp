/*
 * Checks how LGEO identifiers turn into part file names and colour codes, and how a part library
 * then settles which file is meant. Most tests run a table of cases through one function and print
 * the failing row's input. The library cases go through TitleTable, an in-memory PartLibrary, so
 * their results depend only on the titles listed in each test.
 */
#include "conversion/ldraw/lgeo_names.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace kelvaro {
namespace {

TEST(LgeoNames, PartFiles) {
  // Leading zeros go but a lone zero stays: "lg_0313" gives "313.dat", "lg_0" gives "0.dat".
  // Letters joined to the number are kept, as in "3062b.dat", while "_clear" is dropped.
  const struct {
    const char* identifier;
    const char* file;
  } cases[] = {
      {"lg_3039", "3039.dat"},      {"lg_0313", "313.dat"},        {"lg_0008", "8.dat"},
      {"lg_0973p68", "973p68.dat"}, {"lg_3855_clear", "3855.dat"}, {"lg_knob", "stud.dat"},
      {"lg_6153", "6153.dat"},      {"lg_3062b", "3062b.dat"},     {"lg_0", "0.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(LgeoPartFile(c.identifier), c.file) << c.identifier;
}

TEST(LgeoNames, Colours) {
  EXPECT_EQ(LgeoColourCode("lg_bluish_grey"), 71);
  EXPECT_EQ(LgeoColourCode("lg_dark_bluish_grey"), 72);
  EXPECT_EQ(LgeoColourCode("lg_white"), 15);
  // Black's code is 0, so a caller must test whether the optional holds a value, not whether the
  // code is nonzero.
  EXPECT_EQ(LgeoColourCode("lg_black"), 0);
  EXPECT_EQ(LgeoColourCode("lg_pearl_gold"), 142);
  EXPECT_TRUE(LgeoColourIsShared("lg_pearl_gold"));
  EXPECT_FALSE(LgeoColourIsShared("lg_white"));
  EXPECT_EQ(LgeoColourCode("lg_no_such_colour"), std::nullopt);
  EXPECT_EQ(LgeoColourCode("lg_"), std::nullopt);
}

// A library that knows its parts' titles from a table.
class TitleTable final : public PartLibrary {
 public:
  explicit TitleTable(std::map<std::string, std::string> titles) : titles_(std::move(titles)) {}
  std::optional<std::string> PartTitle(std::string_view file) const override {
    // The map's default ordering compares only std::string keys, so the view has to be copied for
    // the lookup.
    const auto found = titles_.find(std::string(file));
    if (found == titles_.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> PartWithTitle(std::string_view title) const override {
    // Scans in file name order, so the first file wins if two share a title. The comparison is
    // exact: the case with spaces around its title passes only if they are stripped before this
    // call.
    for (const auto& [file, part_title] : titles_)
      if (part_title == title) return file;
    return std::nullopt;
  }

 private:
  std::map<std::string, std::string> titles_;
};

TEST(LgeoNames, TheLibraryTellsLetterVariantsApartByTitle) {
  // There is no plain "6153.dat" here, so only the title can choose between the a and b files.
  const TitleTable library({{"6153a.dat", "Wedge 6 x 4 Cutout"},
                            {"6153b.dat", "Wedge 6 x 4 Cutout with Notches"},
                            {"3039.dat", "Slope Brick 45  2 x  2"}});
  const struct {
    const char* file;
    const char* title;
    const char* expected;
  } cases[] = {
      {"6153.dat", "Wedge 6 x 4 Cutout", "6153a.dat"},     {"6153.dat", "Wedge 6 x 4 Cutout with Notches", "6153b.dat"},
      {"6153.dat", "  Wedge 6 x 4 Cutout  ", "6153a.dat"}, {"3039.dat", "Slope Brick 45  2 x  2", "3039.dat"},
      {"6153.dat", "Something else", "6153.dat"},       // no title agrees: the plain name
      {"4444.dat", "Wedge 6 x 4 Cutout", "6153a.dat"},  // a number the library lacks: the title names the part
      {"4444.dat", "No such title", "4444.dat"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LibraryFileWithTitle(c.file, c.title, library), c.expected) << c.file << " " << c.title;
}

// LGEO keeps numbers the library has since moved ("~Moved to"), or dropped.
TEST(LgeoNames, TheLibraryFollowsMovedNumbersAndFindsAPartByItsTitle) {
  // 4218 and 4219 point at each other, so following moves without a stop would never return.
  const TitleTable library({{"971.dat", "~Moved to 3816"},
                            {"3816.dat", "~Minifig Leg Right (Obsolete)"},
                            {"4218.dat", "~Moved to 4219"},
                            {"4219.dat", "~Moved to 4218"},
                            {"4229.dat", "Plate  2 x  2 with Jet Engine with 12 Fins"}});
  const struct {
    const char* file;
    const char* title;
    const char* expected;
  } cases[] = {
      {"971.dat", "~Minifig Leg Right (Obsolete)", "3816.dat"},
      {"971.dat", "Another part", "971.dat"},   // the move leads to a part of another title
      {"4218.dat", "Roller Door", "4218.dat"},  // moves in a circle end
      {"217.dat", "Plate  2 x  2 with Jet Engine with 12 Fins", "4229.dat"},  // gone from the library
  };
  for (const auto& c : cases)
    EXPECT_EQ(LibraryFileWithTitle(c.file, c.title, library), c.expected) << c.file << " " << c.title;
  EXPECT_EQ(LgeoPartFile("ar_2446"), "2446.dat");
  EXPECT_TRUE(IsLgeoPart("ar_2446"));
  EXPECT_FALSE(IsLgeoPart("lc_2446"));
  const std::optional<LgeoInclude> include = ReadLgeoInclude("#include \"ar_2446.inc\" // Minifig Helmet Modern");
  // Ends the test here if nothing was read, since the next lines dereference the optional.
  ASSERT_TRUE(include);
  EXPECT_EQ(include->identifier, "ar_2446");
  EXPECT_EQ(include->title, "Minifig Helmet Modern");
  // The "lg_" prefix alone does not make an include a part.
  EXPECT_FALSE(ReadLgeoInclude("#include \"lg_color.inc\""));
}

}  // namespace
}  // namespace kelvaro

/*
 * Checks how part titles are read from a small library in the test data, and how the library's
 * folder is taken from the LDRAWDIR environment variable.
 */
#include "files/part_library_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scoped_environment.h"

namespace kelvaro {
namespace {

const std::string kLibrary = std::string(KELVARO_TEST_DATA_DIR) + "/ldraw";

TEST(PartLibraryFolder, ReadsEachPartsTitleFromItsFirstLine) {
  const PartLibraryFolder library(kLibrary);
  const struct {
    const char* file;
    std::optional<std::string> title;
  } cases[] = {
      {"6153a.dat", "Wedge 6 x 4 Cutout"},  // CR LF
      {"6153b.dat", "Wedge 6 x 4 Cutout with Notches"},
      {"3039.dat", "Slope Brick 45  2 x  2"},
      {"3039.DAT", "Slope Brick 45  2 x  2"},  // a name in capitals finds the file in lower case
      {"s\\3039s01.dat", "~Slope Brick 45 Sub-part"},
      {"9999.dat", std::nullopt},  // its first line is no title
      {"6153.dat", std::nullopt},
      {"s", std::nullopt},  // a folder
  };
  for (const auto& c : cases) EXPECT_EQ(library.PartTitle(c.file), c.title) << c.file;
  // A folder that does not exist still gives a usable library object, one that knows no titles.
  EXPECT_EQ(PartLibraryFolder("/no/such/folder").PartTitle("3039.dat"), std::nullopt);
}

TEST(PartLibraryFolder, TheEnvironmentNamesTheLibrary) {
  {
    // The inner block ends this guard's life before the next one is created, so the two settings
    // of the variable never overlap.
    const testing::ScopedEnvironment set("LDRAWDIR", kLibrary.c_str());
    const std::optional<PartLibraryFolder> library = PartLibraryFolder::FromEnvironment();
    ASSERT_TRUE(library);
    EXPECT_EQ(library->PartTitle("3039.dat"), "Slope Brick 45  2 x  2");
  }
  const testing::ScopedEnvironment empty("LDRAWDIR", "");
  // A variable that is set but empty gives no library at all, rather than one with an empty folder
  // name.
  EXPECT_FALSE(PartLibraryFolder::FromEnvironment());
}

}  // namespace
}  // namespace kelvaro

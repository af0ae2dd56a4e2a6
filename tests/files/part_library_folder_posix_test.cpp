// What a parts library may hold besides parts, on POSIX systems: named pipes and
// names that lead out of it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "conversion/ldraw/lgeo_names.h"
#include "files/part_library_folder.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A library with a part, named pipes where parts would be, a part of a huge first
// line, files beside "parts" that no name of a part may reach, and a link to one.
class HostileLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.File("ldraw/parts/s"));
    WriteText(dir_.File("ldraw/parts/3039.dat"), "0 Slope Brick 45  2 x  2\r\n");
    WriteText(dir_.File("ldraw/parts/big.dat"), "0 " + std::string(PartLibraryFolder::kTitleBytes, 'x') + "\n");
    WriteText(dir_.File("ldraw/secret.dat"), "0 Slope Brick 45  2 x  2\n");
    WriteText(dir_.File("secret.dat"), "0 Slope Brick 45  2 x  2\n");
    ASSERT_EQ(mkfifo(dir_.File("ldraw/parts/6153.dat").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir_.File("ldraw/parts/s/6153a.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir_.File("secret.dat"), dir_.File("ldraw/parts/linked.dat"));
  }

  testing::ScopedTempDir dir_;
};

TEST_F(HostileLibrary, ReadsRegularFilesOfPartsOnly) {
  const PartLibraryFolder library(dir_.File("ldraw"));
  const struct {
    const char* file;
    std::optional<std::string> title;
  } cases[] = {
      {"3039.dat", "Slope Brick 45  2 x  2"},
      {"6153.dat", std::nullopt},       // a named pipe: never waited on
      {"s\\6153a.dat", std::nullopt},   // nor in "s"
      {"big.dat", std::nullopt},        // a first line longer than what is read
      {"linked.dat", std::nullopt},     // a link, which may lead anywhere
      {"../secret.dat", std::nullopt},  // beside "parts"
      {"../../secret.dat", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"s", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(library.PartTitle(c.file), c.title) << c.file;
}

// LGEO's "lg_../../secret" is "../../secret.dat" by its naming: it stays that name,
// or the title names a part of the library itself.
TEST_F(HostileLibrary, ASceneNameNeverLeadsOutOfTheLibrary) {
  const PartLibraryFolder library(dir_.File("ldraw"));
  EXPECT_EQ(LibraryFileWithTitle(LgeoPartFile("lg_../../secret"), "No part's title", library), "../../secret.dat");
  EXPECT_EQ(LibraryFileWithTitle(LgeoPartFile("lg_../../secret"), "Slope Brick 45  2 x  2", library), "3039.dat");
  EXPECT_EQ(LibraryFileWithTitle("6153.dat", "Wedge", library), "6153.dat");
}

// The folder is listed once: a part that appears later is not looked for on disk.
TEST_F(HostileLibrary, ListsTheFolderOnce) {
  const PartLibraryFolder library(dir_.File("ldraw"));
  EXPECT_EQ(library.PartTitle("3040.dat"), std::nullopt);
  WriteText(dir_.File("ldraw/parts/3040.dat"), "0 Slope Brick 45  2 x  1\n");
  EXPECT_EQ(library.PartTitle("3040.dat"), std::nullopt);
  EXPECT_EQ(PartLibraryFolder(dir_.File("ldraw")).PartTitle("3040.dat"), "Slope Brick 45  2 x  1");
}

}  // namespace
}  // namespace kelvaro

/*
 * Checks the rules for file names in two ways. The tests of existence and identity create real
 * entries in a temporary folder and ask the system about them. The tests that split and join paths
 * use names that need not exist and pass a PathStyle with each one, so the Windows and POSIX rules
 * are both checked on every system.
 */
#include "files/file_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ScopedTempDir;
using testing::WriteBytes;

// The entries every system has; links, pipes and dates are in the POSIX tests.
TEST(IsExistingFileTest, FilesFoldersAndNames) {
  const ScopedTempDir dir;
  WriteBytes(dir.File("scene.pov"), "x\n");
  WriteBytes(dir.File("empty.pov"), "");
  WriteBytes(dir.File("abc"), "");
  std::filesystem::create_directory(dir.File("folder"));
  const struct {
    // A std::string rather than a C string, because one name ends in a zero byte that would
    // otherwise be lost, turning it into the name of an existing file.
    std::string name;
    bool file;
    bool folder;
  } cases[] = {
      {dir.File("scene.pov"), true, false},
      {dir.File("empty.pov"), true, false},
      {dir.File("missing.pov"), false, false},
      {dir.File("folder"), false, true},
      {dir.File("folder/"), false, true},
      {dir.File("scene.pov/"), false, false},
      {dir.File("a*"), false, false},  // a pattern would find "abc"
      {dir.File("ab?"), false, false},
      {dir.File("scene.pov") + std::string(1, '\0'), false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both questions are asked of each name, since a missing entry must be neither a file nor a
    // folder.
    EXPECT_EQ(IsExistingFile(c.name), c.file);
    EXPECT_EQ(IsExistingFolder(c.name), c.folder);
  }
}

TEST(IsSameFileTest, TheSameFileUnderAnyName) {
  const ScopedTempDir dir;
  WriteBytes(dir.File("scene.pov"), "x\n");
  // Same bytes as the first file, so a comparison by content would wrongly call the two the same.
  WriteBytes(dir.File("other.pov"), "x\n");
  // The folder has to exist: a POSIX system looks up "folder" before it follows "..", so without
  // it the path through it would lead nowhere.
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_TRUE(IsSameFile(dir.File("scene.pov"), dir.File("folder/../scene.pov")));
  EXPECT_FALSE(IsSameFile(dir.File("scene.pov"), dir.File("other.pov")));
  // Equal names are not enough: with no file behind them the answer is false.
  EXPECT_FALSE(IsSameFile(dir.File("missing.pov"), dir.File("missing.pov")));
  EXPECT_FALSE(IsSameFile("", ""));
}

// The rules of both systems hold wherever the program runs.
TEST(FileNameRulesTest, FolderBaseNameAndInitialFolder) {
  const struct {
    const char* path;
    PathStyle style;
    const char* folder;
    const char* initial_folder;
  } cases[] = {
      {"/pov/car.pov", PathStyle::kPosix, "/pov/", "/pov"},
      {"/car.pov", PathStyle::kPosix, "/", "/"},
      {"car.pov", PathStyle::kPosix, "", ""},
      {"pov/car.pov", PathStyle::kPosix, "pov/", "pov"},
      {"/pov/models/", PathStyle::kPosix, "/pov/models/", "/pov/models"},
      {"c:\\pov\\car.pov", PathStyle::kPosix, "", ""},  // "\" is an ordinary character here
      {"/a\\b/car.pov", PathStyle::kPosix, "/a\\b/", "/a\\b"},
      {"c:car.pov", PathStyle::kPosix, "", ""},
      {"", PathStyle::kPosix, "", ""},
      {"c:\\pov\\car.pov", PathStyle::kWindows, "c:\\pov\\", "c:\\pov"},
      {"c:\\car.pov", PathStyle::kWindows, "c:\\", "c:\\"},
      {"c:car.pov", PathStyle::kWindows, "c:", "c:"},
      {"car.pov", PathStyle::kWindows, "", ""},
      {"c:/pov/car.pov", PathStyle::kWindows, "c:/pov/", "c:/pov"},
      {"pov/models\\car.pov", PathStyle::kWindows, "pov/models\\", "pov/models"},
      {"\\car.pov", PathStyle::kWindows, "\\", "\\"},
      {"\\\\server\\share\\car.pov", PathStyle::kWindows, "\\\\server\\share\\", "\\\\server\\share"},
      {"", PathStyle::kWindows, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.style == PathStyle::kWindows ? " (Windows)" : " (POSIX)"));
    const std::string folder = FolderOfPath(c.path, c.style);
    EXPECT_EQ(folder, c.folder);
    // Folder and base name together give back the whole path, with nothing lost or repeated:
    // "c:car.pov" splits into "c:" and "car.pov" under Windows rules, but is all base name under
    // POSIX rules.
    EXPECT_EQ(BaseName(c.path, c.style), std::string(c.path).substr(folder.size()));
    // Takes the folder with its closing separator and drops that separator unless it is what makes
    // the path a root: "c:\pov\" becomes "c:\pov", while "c:\" stays whole.
    EXPECT_EQ(InitialFolder(folder, c.style), c.initial_folder);
  }
  // Inputs that the table above does not produce: a root of several separators shrinks to one,
  // never to an empty name.
  EXPECT_EQ(InitialFolder("//", PathStyle::kPosix), "/");
  EXPECT_EQ(InitialFolder("c:", PathStyle::kWindows), "c:");
  EXPECT_EQ(InitialFolder("c:/", PathStyle::kWindows), "c:/");
}

TEST(FileNameRulesTest, JoinPath) {
  const struct {
    const char* folder;
    PathStyle style;
    const char* path;
  } cases[] = {
      {"out", PathStyle::kPosix, "out/car.dat"},      {"out/", PathStyle::kPosix, "out/car.dat"},
      {"/", PathStyle::kPosix, "/car.dat"},           {"out\\", PathStyle::kPosix, "out\\/car.dat"},
      {"c:", PathStyle::kPosix, "c:/car.dat"},        {"out", PathStyle::kWindows, "out\\car.dat"},
      {"out\\", PathStyle::kWindows, "out\\car.dat"}, {"out/", PathStyle::kWindows, "out/car.dat"},
      {"c:", PathStyle::kWindows, "c:car.dat"},  // the drive's current folder
      {"c:\\", PathStyle::kWindows, "c:\\car.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + (c.style == PathStyle::kWindows ? " (Windows)" : " (POSIX)"));
    // A separator is added only where the folder does not already end in one by the given style.
    // Under POSIX rules "out\" still gets a "/", and under Windows rules "c:" gets none, because
    // "c:\car.dat" would name the drive's root instead.
    EXPECT_EQ(JoinPath(c.folder, "car.dat", c.style), c.path);
  }
}

}  // namespace
}  // namespace kelvaro

/*
 * Checks how OutputFileName picks the name of the file to write. The last component of the
 * recorded name wins when it can name a file; when it is empty or only dots, the scene's base name
 * is used with its last extension replaced by .dat. The tables run under both path styles, and a
 * recorded name that is too long must end in an Error.
 */
#include "cli/output_name.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/error.h"

namespace kelvaro {
namespace {

TEST(OutputFileName, KeepsOnlyTheBaseNameOfTheRecordedFile) {
  const struct {
    std::string_view recorded, scene, expected;
  } cases[] = {
      {"car.dat", "x/scene.pov", "car.dat"},   {"D:\\Working\\models\\prop_monolith.dat", "s.pov", "prop_monolith.dat"},
      {"../../etc/passwd", "s.pov", "passwd"}, {"a/b\\c.ldr", "s.pov", "c.ldr"},
      {"", "/scenes/tower.pov", "tower.dat"},  {"..", "tower.v2.pov", "tower.v2.dat"},
      {"models\\.", "tower", "tower.dat"},     {"C:\\", ".pov", ".pov.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recorded);
    for (const PathStyle style : {PathStyle::kPosix, PathStyle::kWindows}) {
      EXPECT_EQ(OutputFileName(c.recorded, c.scene, style), c.expected);
    }
  }
}

// A drive's ":" ends the folder part on Windows only; elsewhere it is a character
// of the name.
TEST(OutputFileName, FollowsThePlatformsFileNames) {
  // A scene path, unlike a recorded name, is split at a backslash under kWindows only.
  const struct {
    std::string_view recorded, scene, posix, windows;
  } cases[] = {
      {"C:car.dat", "s.pov", "C:car.dat", "car.dat"},
      {"", "C:tower.pov", "C:tower.dat", "tower.dat"},
      {"", "scenes\\tower.pov", "scenes\\tower.dat", "tower.dat"},
      {"", "D:\\scenes/tower.v2.pov", "tower.v2.dat", "tower.v2.dat"},
      {"C:", "tower.pov", "C:", "tower.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.recorded) + " " + std::string(c.scene));
    EXPECT_EQ(OutputFileName(c.recorded, c.scene, PathStyle::kPosix), c.posix);
    EXPECT_EQ(OutputFileName(c.recorded, c.scene, PathStyle::kWindows), c.windows);
  }
}

TEST(OutputFileName, RefusesARecordedNameNoFileCanCarry) {
  // The limit is 255 bytes for the base name alone; the folder in front does not count.
  const std::string longest(255, 'n');
  EXPECT_EQ(OutputFileName("C:\\models\\" + longest, "s.pov"), longest);
  try {
    OutputFileName("C:\\models\\" + longest + "n", "s.pov");
    ADD_FAILURE() << "accepted";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "The recorded name '" + std::string(60, 'n') + "...' is too long for a file name");
  }
}

}  // namespace
}  // namespace kelvaro

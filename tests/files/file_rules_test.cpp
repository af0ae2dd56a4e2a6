#include "files/file_rules.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "support/scoped_environment.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ScopedEnvironment;
using testing::ScopedTempDir;
using testing::WriteBytes;

TEST(IsExistingFileTest, KindsOfEntries) {
  const ScopedTempDir dir;
  WriteBytes(dir.File("scene.pov"), "x\n");
  WriteBytes(dir.File("empty.pov"), "");
  WriteBytes(dir.File("a*b"), "");
  WriteBytes(dir.File("abc"), "");
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0777), 0);
  ASSERT_EQ(symlink("scene.pov", dir.File("to-file").c_str()), 0);
  ASSERT_EQ(symlink("folder", dir.File("to-folder").c_str()), 0);
  ASSERT_EQ(symlink("missing.pov", dir.File("dangling").c_str()), 0);

  struct Case {
    std::string name;
    bool file;
    bool folder;
  };
  const Case cases[] = {
      {dir.File("scene.pov"), true, false},
      {dir.File("empty.pov"), true, false},
      {dir.File("missing.pov"), false, false},
      {dir.File("folder"), false, true},
      {dir.File("folder/"), false, true},
      {dir.File("scene.pov/"), false, false},
      {dir.File("to-file"), true, false},
      {dir.File("to-folder"), false, true},
      {dir.File("dangling"), false, false},
      {dir.File("a*b"), true, false},
      {dir.File("a*"), false, false},  // a pattern would find "a*b" and "abc"
      {dir.File("ab?"), false, false},
      {dir.File("scene.pov") + std::string(1, '\0'), false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsExistingFile(c.name), c.file);
    EXPECT_EQ(IsExistingFolder(c.name), c.folder);
  }
}

// Sets the time zone for one scope; localtime_r reads it only after tzset.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : environment_("TZ", zone) { tzset(); }
  ~ScopedTimeZone() { tzset(); }

 private:
  ScopedEnvironment environment_;
};

// The last-write time must lie from 1980-01-01 to 2107-12-31 in local time, the
// range of a DOS date; UTC+1 shows that the local date counts, not the UTC one.
TEST(IsExistingFileTest, LastWriteTimeInLocalTime) {
  constexpr time_t k1980 = 315532800;   // 1980-01-01 00:00:00 UTC
  constexpr time_t k2108 = 4354819200;  // 2108-01-01 00:00:00 UTC
  constexpr time_t kHour = 3600;
  struct Case {
    const char* zone;
    time_t mtime;
    bool file;
  };
  const Case cases[] = {
      {"UTC0", k1980 - 1, false},
      {"UTC0", k1980, true},
      {"UTC0", k2108 - 1, true},
      {"UTC0", k2108, false},
      {"UTC0", 298296000, false},  // mid-1979
      {"<+01>-1", k1980 - kHour - 1, false},
      {"<+01>-1", k1980 - kHour, true},
      {"<+01>-1", k2108 - kHour - 1, true},
      {"<+01>-1", k2108 - kHour, false},
  };
  const ScopedTempDir dir;
  const std::string name = dir.File("scene.pov");
  WriteBytes(name, "x\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.mtime));
    const ScopedTimeZone zone(c.zone);
    const timespec times[2] = {{c.mtime, 0}, {c.mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
    EXPECT_EQ(IsExistingFile(name), c.file);
  }
}

TEST(FolderOfPathTest, FolderAndInitialFolder) {
  struct Case {
    const char* path;
    const char* folder;
    const char* initial_folder;
  };
  const Case cases[] = {
      {"/pov/car.pov", "/pov/", "/pov"},
      {"/car.pov", "/", "/"},
      {"car.pov", "", ""},
      {"pov/car.pov", "pov/", "pov"},
      {"/pov/models/", "/pov/models/", "/pov/models"},
      {"c:\\pov\\car.pov", "", ""},  // "\" is an ordinary character here
      {"/a\\b/car.pov", "/a\\b/", "/a\\b"},
      {"c:car.pov", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string folder = FolderOfPath(c.path);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(InitialFolder(folder), c.initial_folder);
  }
  EXPECT_EQ(InitialFolder("c:"), "c:");
  EXPECT_EQ(InitialFolder("//"), "/");
}

}  // namespace
}  // namespace kelvaro

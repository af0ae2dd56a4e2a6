#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "files/file_rules.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ScopedTempDir;
using testing::WriteBytes;

// Links are followed; "*" and "?", which Windows keeps out of file names, are
// taken literally.
TEST(IsExistingFileTest, LinksAndPatternCharacters) {
  const ScopedTempDir dir;
  WriteBytes(dir.File("scene.pov"), "x\n");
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
      {dir.File("to-file"), true, false}, {dir.File("to-folder"), false, true}, {dir.File("dangling"), false, false},
      {dir.File("a*b"), true, false},     {dir.File("a*"), false, false},  // a pattern would find "a*b" and "abc"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsExistingFile(c.name), c.file);
    EXPECT_EQ(IsExistingFolder(c.name), c.folder);
  }
  EXPECT_TRUE(IsSameFile(dir.File("to-file"), dir.File("scene.pov")));
}

// Archives, build systems and package stores stamp files with 1 January 1970;
// a file's dates never decide whether it can be loaded.
TEST(IsExistingFileTest, AnyLastWriteTime) {
  const time_t times[] = {
      0,           // 1970-01-01 00:00:00 UTC
      -86400,      // 1969-12-31
      315532799,   // 1979-12-31 23:59:59 UTC
      4354819200,  // 2108-01-01
      7258118400,  // 2200-01-01
  };
  const ScopedTempDir dir;
  const std::string name = dir.File("scene.pov");
  WriteBytes(name, "x\n");
  for (const time_t mtime : times) {
    SCOPED_TRACE(mtime);
    const timespec stamps[2] = {{mtime, 0}, {mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), stamps, 0), 0);
    EXPECT_TRUE(IsExistingFile(name));
  }
}

}  // namespace
}  // namespace kelvaro

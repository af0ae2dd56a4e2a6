#include "files/result_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "files/save_checks.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::Entries;
using testing::ExpectSaveFails;
using testing::kThreeLines;
using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

TEST(SaveResultFileTest, WritesTheTextWhole) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"three lines", std::string(kThreeLines)},
      {"empty text", ""},
      {"high bytes and a zero byte", "\xA0\xFF x\0y\r\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedTempDir dir;
    const std::string name = dir.File("car.dat");
    SaveResultFile(name, c.text);
    EXPECT_EQ(ReadBytes(name), c.text);
    // A longer file of the same name is replaced whole.
    WriteBytes(name, std::string(1000, 'x'));
    SaveResultFile(name, c.text);
    EXPECT_EQ(ReadBytes(name), c.text);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"car.dat"});
  }
}

// Nothing is created and an existing entry is left as it was.
TEST(SaveResultFileTest, CannotCreate) {
  const ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  WriteBytes(dir.File("folder/inside.dat"), "kept\r\n");
  WriteBytes(dir.File("file.dat"), "kept\r\n");
  const std::set<std::string> before = Entries(dir);

  const std::string names[] = {
      dir.File("missing/car.dat"),
      dir.File("folder"),
      dir.File("file.dat/car.dat"),
      "",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ExpectSaveFails(name, kThreeLines, "Cannot create file " + name);
    EXPECT_EQ(Entries(dir), before);
    EXPECT_EQ(ReadBytes(dir.File("folder/inside.dat")), "kept\r\n");
    EXPECT_EQ(ReadBytes(dir.File("file.dat")), "kept\r\n");
  }
}

// Putting a new file in place of the old one would split hard links, so the file is
// rewritten in place: every link shows the new text, and an old text longer or
// shorter than the new one leaves no trace.
TEST(SaveResultFileTest, RewritesAHardLinkedFileInPlace) {
  for (const std::string& old_text : {std::string(1000, 'x'), std::string("old\r\n")}) {
    SCOPED_TRACE(old_text.size());
    const ScopedTempDir dir;
    const std::string name = dir.File("car.dat");
    WriteBytes(name, old_text);
    std::filesystem::create_hard_link(name, dir.File("other.dat"));
    SaveResultFile(name, kThreeLines);
    EXPECT_EQ(ReadBytes(name), kThreeLines);
    EXPECT_EQ(ReadBytes(dir.File("other.dat")), kThreeLines);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"car.dat", "other.dat"}));
    SaveResultFile(name, "");
    EXPECT_EQ(ReadBytes(dir.File("other.dat")), "");
  }
}

}  // namespace
}  // namespace kelvaro

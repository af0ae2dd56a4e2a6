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

// A prepared save changes nothing until it is committed, so that a result and its
// picture are written both or neither: a new file, a file replaced, a file rewritten
// in place (hard-linked) that grows and one that shrinks.
TEST(PreparedSaveTest, ChangesNothingUntilCommitted) {
  const std::string longer(5000, 'n');
  const struct {
    const char* name;
    const char* old_text;  // nullptr: no file yet
    bool linked;
    std::string text;
  } cases[] = {
      {"new", nullptr, false, longer},
      {"replaced", "old\r\n", false, longer},
      {"in place, growing", "old\r\n", true, longer},
      {"in place, shrinking", "a much longer old text\r\n", true, "new\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedTempDir dir;
    const std::string model = dir.File("car.dat");
    const std::string picture = dir.File("car.png");
    for (const std::string& name : {model, picture}) {
      if (c.old_text != nullptr) WriteBytes(name, c.old_text);
      if (c.linked) std::filesystem::create_hard_link(name, name + ".link");
    }
    const std::set<std::string> before = Entries(dir);
    {
      const PreparedSave first(model, c.text);
      const PreparedSave second(picture, c.text);
    }
    EXPECT_EQ(Entries(dir), before);
    if (c.old_text != nullptr) {
      EXPECT_EQ(ReadBytes(model), c.old_text);
      EXPECT_EQ(ReadBytes(picture), c.old_text);
    }

    PreparedSave first(model, c.text);
    PreparedSave second(picture, c.text);
    first.Commit();
    second.Commit();
    EXPECT_EQ(ReadBytes(model), c.text);
    EXPECT_EQ(ReadBytes(picture), c.text);
    EXPECT_EQ(Entries(dir), before.empty() ? (std::set<std::string>{"car.dat", "car.png"}) : before);
    if (c.linked) {
      EXPECT_EQ(ReadBytes(model + ".link"), c.text);
    }
  }
}

}  // namespace
}  // namespace kelvaro

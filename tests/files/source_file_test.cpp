/*
 * Runs the copying and the mapping load through the same cases by way of a table of function
 * pointers, so both must split a scene into the same lines. Each case writes a file, loads it into
 * a list and compares the lines. Names that cannot be opened must raise an error in both.
 */
#include "files/source_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "files/load_checks.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ExpectLoadFails;
using testing::Lines;
using testing::PreviousList;
using testing::ScopedTempDir;
using testing::Text;
using testing::WriteBytes;

// Both ways to load a scene: copied for the window, mapped for one conversion.
const struct {
  const char* name;
  // Mapping also returns a watch on the file; its lambda checks that at once, so both loads fit
  // this signature.
  void (*load)(std::string_view, SourceList&);
} kLoads[] = {
    {"copied", LoadSourceFile},
    {"mapped", [](std::string_view name, SourceList& list) { MapSourceFile(name, list, "fault\n").ThrowIfChanged(); }},
};

TEST(LoadSourceFileTest, ReplacesTheListByTheLinesOfTheFile) {
  using namespace std::string_literals;
  // Bytes 1 to 255 in order, so byte n is at index n - 1: LF (10) at 9 and CR (13) at 12. The
  // doubled text thus splits into bytes 1-9, 11-12, then 14-255 joined to the second copy's 1-9,
  // as nothing ends the line between the copies.
  std::string binary;
  for (int byte = 1; byte < 256; ++byte) binary += static_cast<char>(byte);
  struct Case {
    const char* name;
    std::string bytes;
    Text lines;
  };
  // CR LF is one line end but LF CR is two, hence the empty line. A zero byte ends the whole text,
  // not just its line: the 16-bit case yields a single line although CR and LF follow.
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"LF CR", "a\n\rb", {"a", "", "b"}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"only CR LF", "\r\n", {""}},
      {"empty file", "", {}},
      {"zero byte", "a\r\nb\0c\r\n"s, {"a", "b"}},
      {"16-bit text", "\xFF\xFE/\0/\0\r\0\n\0"s, {"\xFF\xFE/"}},
      {"binary",
       binary + binary,
       {binary.substr(0, 9), binary.substr(10, 2), binary.substr(13) + binary.substr(0, 9), binary.substr(10, 2),
        binary.substr(13)}},
  };
  const ScopedTempDir dir;
  for (const auto& load : kLoads) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(load.name) + ", " + c.name);
      const std::string name = dir.File("scene.pov");
      WriteBytes(name, c.bytes);
      // The list is filled beforehand, so lines that a load failed to clear would show.
      SourceList list = PreviousList();
      load.load(name, list);
      EXPECT_EQ(Lines(list), c.lines);
    }
  }
}

TEST(LoadSourceFileTest, KeepsALongLineWhole) {
  const ScopedTempDir dir;
  const std::string long_line(10 * 1024 * 1024, 'x');
  const std::string name = dir.File("long.pov");
  WriteBytes(name, "first\r\n" + long_line + "\r\nlast\r\n");
  for (const auto& load : kLoads) {
    SCOPED_TRACE(load.name);
    SourceList list;
    load.load(name, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.Line(0), "first");
    EXPECT_EQ(list.Line(1), long_line);
    EXPECT_EQ(list.Line(2), "last");
  }
}

TEST(LoadSourceFileTest, AFileThatCannotBeOpenedLeavesTheListAsItWas) {
  const ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  WriteBytes(dir.File("scene.pov"), "a\r\n");
  const std::string names[] = {
      dir.File("missing.pov"), dir.File("folder"), dir.File("missing/scene.pov"), dir.File("scene.pov/"), "",
  };
  for (const std::string& name : names) ExpectLoadFails(name, "Cannot open file " + name);
  for (const std::string& name : names) {
    SourceList list;
    EXPECT_THROW(MapSourceFile(name, list, "fault\n"), Error) << name;
  }
}

}  // namespace
}  // namespace kelvaro

/*
 * Checks ParseCommandLine directly, without running the converter. The first test hands it
 * argument lists it accepts and compares fields of the CommandLine it returns. The second hands it
 * lists it must refuse and compares the text of the thrown Error, so a changed wording fails here
 * too.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "conversion/error.h"

namespace kelvaro {
namespace {

TEST(ParseCommandLine, ReadsScenesAndOutputs) {
  const CommandLine single = ParseCommandLine({"a.pov", "-o", "a.dat"});
  EXPECT_EQ(single.scenes, (std::vector<std::string>{"a.pov"}));
  EXPECT_EQ(single.output, "a.dat");

  // After "--" nothing is read as an option, so -b.pov is a scene here, while -x is refused in the
  // test below.
  const CommandLine batch = ParseCommandLine({"--out-dir", "out", "a.pov", "--", "-b.pov"});
  EXPECT_EQ(batch.output_dir, "out");
  EXPECT_EQ(batch.scenes, (std::vector<std::string>{"a.pov", "-b.pov"}));

  const CommandLine options = ParseCommandLine({"-v", "--out-dir", "o", "--name-from-scene", "-", "a.pov"});
  EXPECT_TRUE(options.verbose);
  EXPECT_FALSE(options.quiet);
  EXPECT_TRUE(options.name_from_scene);
  EXPECT_EQ(options.scenes, (std::vector<std::string>{"-", "a.pov"}));
  EXPECT_TRUE(ParseCommandLine({"--quiet", "a.pov"}).quiet);

  EXPECT_EQ(ParseCommandLine({"x", "--help"}).action, CommandLine::Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"--version"}).action, CommandLine::Action::kVersion);
}

TEST(ParseCommandLine, RefusesWhatItCannotDo) {
  // The last row has a folder, so its two scenes are allowed; it fails because "-" still means
  // standard input after "--".
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{}, "no scene given"},
      {{"-x", "a.pov"}, "unknown option -x"},
      {{"a.pov", "-o"}, "option -o needs a value"},
      {{"a.pov", "-o", ""}, "-o needs a file name"},
      {{"a.pov", "--output", ""}, "-o needs a file name"},
      {{"a.pov", "b.pov"}, "several scenes need --out-dir"},
      {{"--out-dir", "d", "-o", "x", "a.pov"}, "-o and --out-dir exclude each other"},
      {{"--out-dir", "", "a.pov"}, "--out-dir needs a folder"},
      {{"-v", "-q", "a.pov"}, "-v and -q exclude each other"},
      {{"--name-from-scene", "a.pov"}, "--name-from-scene needs --out-dir"},
      {{"--out-dir", "d", "-", "--", "-"}, "standard input can be read only once"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParseCommandLine(c.arguments);
      // Not fatal, so the rows after a wrongly accepted one still run.
      ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace kelvaro

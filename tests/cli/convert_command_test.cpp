// End-to-end runs of the kelvaro-convert binary on small scenes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

constexpr std::string_view kCarScene =
    "// Input file: models\\car.dat\n"
    "#declare models_slash_car_dot_dat = union {\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n"
    "\t// a comment line\n"
    "\tobject { _3003_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,-40> matrix <0,0,-1,0,1,0,1,0,0,20,-8.5,40> texture { Color14 } }\n"
    "}\n"
    "object { models_slash_car_dot_dat }\n";

// Everything after the date and time of header line 1, byte for byte.
constexpr std::string_view kCarModelTail =
    "0 by KELVARO version 1.0, by Orvel Tammick\r\n"
    "\r\n"
    "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   3001.dat\r\n"
    "1  14   20 -8.5   40     0    0    1     0    1    0    -1    0    0   3003.dat\r\n";

struct RunOutcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the converter in the folder with the given arguments (already quoted for the shell).
RunOutcome Convert(const ScopedTempDir& dir, const std::string& arguments, const std::string& environment = "LC_ALL=C") {
  const std::string command = "cd '" + dir.path().string() + "' && " + environment + " '" KELVARO_CONVERT_BINARY "' " +
                              arguments + " >.stdout 2>.stderr </dev/null";
  const int raw = std::system(command.c_str());
  RunOutcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(dir.File(".stdout")), ReadBytes(dir.File(".stderr"))};
  std::filesystem::remove(dir.File(".stdout"));
  std::filesystem::remove(dir.File(".stderr"));
  return run;
}

// Checks a converted model: header line 1 names the scene and carries a date and a
// time; everything after it is compared whole.
void ExpectModel(const std::string& bytes, std::string_view scene, std::string_view tail) {
  const std::string prefix = "0 Generated from POV-file: " + std::string(scene) + "  ";
  ASSERT_TRUE(bytes.starts_with(prefix)) << bytes;
  const std::size_t line_end = bytes.find("\r\n");
  ASSERT_NE(line_end, std::string::npos);
  const std::string stamp = bytes.substr(prefix.size(), line_end - prefix.size());
  EXPECT_NE(stamp.find(", "), std::string::npos) << stamp;
  EXPECT_EQ(bytes.substr(line_end + 2), tail);
}

TEST(ConvertCommand, WritesTheModelToStandardOutputOrAFile) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  for (const char* arguments : {"car.pov", "car.pov -o -", "-o out.dat car.pov", "car.pov --output out.dat"}) {
    SCOPED_TRACE(arguments);
    const RunOutcome run = Convert(dir, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const bool to_file = std::string_view(arguments).find("out.dat") != std::string_view::npos;
    ExpectModel(to_file ? ReadBytes(dir.File("out.dat")) : run.out, "car.pov", kCarModelTail);
    std::filesystem::remove(dir.File("out.dat"));
  }
}

TEST(ConvertCommand, GivesTheSameBytesInEveryLocale) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  for (const char* environment : {"LC_ALL=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8 LC_NUMERIC=fr_FR.UTF-8"}) {
    SCOPED_TRACE(environment);
    const RunOutcome run = Convert(dir, "car.pov", environment);
    EXPECT_EQ(run.status, 0);
    ExpectModel(run.out, "car.pov", kCarModelTail);
  }
}

TEST(ConvertCommand, ReportsAFailureAfterTheSceneNameAndWritesNothing) {
  ScopedTempDir dir;
  WriteBytes(dir.File("bad.pov"), "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,0,1.5.3,0> }\n}\n");
  WriteBytes(dir.File("old.dat"), "keep me");
  std::filesystem::create_directory(dir.File("folder"));
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"missing.pov -o old.dat", "missing.pov: Cannot open file missing.pov.\n"},
      {"folder -o old.dat", "folder: Cannot open file folder.\n"},
      {"bad.pov -o old.dat", "bad.pov: '1.5.3' is not a valid floating point value.\n"},
      {"bad.pov", "bad.pov: '1.5.3' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunOutcome run = Convert(dir, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(dir.File("old.dat")), "keep me");
  }
}

TEST(ConvertCommand, OutDirNamesEachModelAfterItsRecordedFileAndNeverLeavesTheFolder) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("out"));
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("again.pov"), kCarScene);
  WriteBytes(dir.File("sneaky.pov"), "// Input file: ../../etc/evil.dat\n");
  WriteBytes(dir.File("dots.pov"), "// Input file: C:\\models\\..\n");
  WriteBytes(dir.File("unnamed.scene.pov"), "nothing recorded here\n");

  const RunOutcome run = Convert(dir, "--out-dir out car.pov missing.pov again.pov sneaky.pov dots.pov unnamed.scene.pov");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "car.pov: wrote out/car.dat (2 type-1 lines)\n"
            "missing.pov: Cannot open file missing.pov.\n"
            "again.pov: out/car.dat was already written for an earlier scene.\n"
            "sneaky.pov: wrote out/evil.dat (0 type-1 lines)\n"
            "dots.pov: wrote out/dots.dat (0 type-1 lines)\n"
            "unnamed.scene.pov: wrote out/unnamed.scene.dat (0 type-1 lines)\n");
  ExpectModel(ReadBytes(dir.File("out/car.dat")), "car.pov", kCarModelTail);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("out")), {}), 4);
}

TEST(ConvertCommand, OutDirThatDoesNotExistFailsEachScene) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  const RunOutcome run = Convert(dir, "--out-dir nowhere car.pov");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "car.pov: Cannot create file nowhere/car.dat.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

TEST(ConvertCommand, UsageErrorsExitWithStatusTwo) {
  ScopedTempDir dir;
  for (const char* arguments : {"", "--bogus car.pov", "a.pov b.pov", "-o", "--out-dir d -o x a.pov", "--out-dir ''"}) {
    SCOPED_TRACE(arguments);
    const RunOutcome run = Convert(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Usage: kelvaro-convert"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(ConvertCommand, AnswersHelpAndVersion) {
  ScopedTempDir dir;
  const RunOutcome help = Convert(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kelvaro-convert [--block] SCENE [-o OUTPUT]\n")) << help.out;
  const RunOutcome version = Convert(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kelvaro-convert 1.0\n");
}

}  // namespace
}  // namespace kelvaro

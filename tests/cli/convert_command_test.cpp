// End-to-end runs of the kelvaro-convert binary on small scenes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "conversion/model_detection.h"
#include "conversion/text/text_replace.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

// Names no writer, and holds two placements. The second has two matrices, and the expected model
// takes the last one alone: its x is 20, where applying both would give -40 + 20 = -20. The nine
// rotation numbers come out transposed, 0,0,-1,0,1,0,1,0,0 in the scene becoming 0 0 1 0 1 0 -1 0
// 0 in the model.
constexpr std::string_view kCarScene =
    "// Input file: models\\car.dat\n"
    "#declare models_slash_car_dot_dat = union {\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n"
    "\t// a comment line\n"
    "\tobject { _3003_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,-40> matrix <0,0,-1,0,1,0,1,0,0,20,-8.5,40> texture { "
    "Color14 } }\n"
    "}\n"
    "object { models_slash_car_dot_dat }\n";

// Everything after the date and time of header line 1, byte for byte.
constexpr std::string_view kCarModelTail =
    "0 by KELVARO version 1.0, by Orvel Tammick\r\n"
    "\r\n"
    "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   3001.dat\r\n"
    "1  14   20 -8.5   40     0    0    1     0    1    0    -1    0    0   3003.dat\r\n";

// What one run left behind: the exit status, or -1 when the shell did not exit normally, and the
// whole of both output streams.
struct RunOutcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the converter in the folder with the given arguments (already quoted for the shell).
RunOutcome Convert(const ScopedTempDir& dir, const std::string& arguments,
                   const std::string& environment = "LC_ALL=C") {
  // The shell sees the folder and the binary in single quotes, so neither path may hold one. The
  // environment assignments apply to the converter alone, and the empty standard input keeps a run
  // from waiting for a person.
  const std::string command = "cd '" + dir.path().string() + "' && " + environment + " '" KELVARO_CONVERT_BINARY "' " +
                              arguments + " >.stdout 2>.stderr </dev/null";
  const int raw = std::system(command.c_str());
  RunOutcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(dir.File(".stdout")),
                 ReadBytes(dir.File(".stderr"))};
  // The captured streams lie in the test's own folder; removing them leaves there only what the
  // test and the converter made.
  std::filesystem::remove(dir.File(".stdout"));
  std::filesystem::remove(dir.File(".stderr"));
  return run;
}

// Runs a bash script in the folder, with $CONVERT naming the converter; returns its
// exit status. Pipelines fail when any part fails.
int RunScript(const ScopedTempDir& dir, const std::string& script) {
  // The script is passed in single quotes, so it must not contain one. Those quotes also keep the
  // outer shell from expanding $CONVERT, which is set only for the bash that runs the script.
  const std::string command = "cd '" + dir.path().string() +
                              "' && CONVERT='" KELVARO_CONVERT_BINARY "' LC_ALL=C bash -o pipefail -c '" + script +
                              "' </dev/null";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Hidden files are listed too, so a comparison with the result also notices a temporary file that
// was left behind.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Checks a converted model: header line 1 names the scene and carries a date and a
// time; everything after it is compared whole.
void ExpectModel(const std::string& bytes, std::string_view scene, std::string_view tail) {
  // Two spaces part the scene's name from the date.
  const std::string prefix = "0 Generated from POV-file: " + std::string(scene) + "  ";
  // A fatal check ends only this function, not the test that called it; here it keeps the cuts
  // below from working on a header that is not there.
  ASSERT_TRUE(bytes.starts_with(prefix)) << bytes;
  const std::size_t line_end = bytes.find("\r\n");
  ASSERT_NE(line_end, std::string::npos);
  const std::string stamp = bytes.substr(prefix.size(), line_end - prefix.size());
  // The binary reads the real clock, so the stamp cannot be compared whole; only the separator
  // between date and time is looked for.
  EXPECT_NE(stamp.find(", "), std::string::npos) << stamp;
  EXPECT_EQ(bytes.substr(line_end + 2), tail);
}

TEST(ConvertCommand, WritesTheModelToStandardOutputOrAFile) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  // "-o -" means standard output, and the option may stand before or after the scene.
  for (const char* arguments : {"car.pov", "car.pov -o -", "-o out.dat car.pov", "car.pov --output out.dat"}) {
    SCOPED_TRACE(arguments);
    const RunOutcome run = Convert(dir, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const bool to_file = std::string_view(arguments).find("out.dat") != std::string_view::npos;
    ExpectModel(to_file ? ReadBytes(dir.File("out.dat")) : run.out, "car.pov", kCarModelTail);
    // Without this the last spelling could pass on the file that the one before it wrote. Where no
    // file was made, remove does nothing.
    std::filesystem::remove(dir.File("out.dat"));
  }
}

// German and French write a decimal comma. The scene's -8.5 must still be read, and written, with
// a point; the last environment sets the number format apart from the language.
TEST(ConvertCommand, GivesTheSameBytesInEveryLocale) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  for (const char* environment :
       {"LC_ALL=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8 LC_NUMERIC=fr_FR.UTF-8"}) {
    SCOPED_TRACE(environment);
    const RunOutcome run = Convert(dir, "car.pov", environment);
    EXPECT_EQ(run.status, 0);
    ExpectModel(run.out, "car.pov", kCarModelTail);
  }
}

TEST(ConvertCommand, ReportsAFailureAfterTheSceneNameAndWritesNothing) {
  ScopedTempDir dir;
  WriteBytes(
      dir.File("bad.pov"),
      "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,0,1.5.3,0> }\n}\n");
  WriteBytes(dir.File("empty.pov"), "");
  WriteBytes(dir.File("noise.pov"), std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe\n\x9a", 12));
  WriteBytes(dir.File("utf16.pov"), std::string("\xff\xfe/\0/\0 \0I\0n\0p\0u\0t\0", 18));
  WriteBytes(dir.File("ldview_zero.pov"),
             std::string("// Generated By: LDView 4.4\n// Input LDraw File: m.ldr\n\0#declare LDX_m_dot_ldr = union {\n"
                         "}\nobject {\n\tLDX_m_dot_ldr\n}\n",
                         117));
  WriteBytes(dir.File("leocad_zero.pov"),
             std::string("#declare lc_Black = texture { pigment { rgb <0, 0, 0> } }\nobject {\n lc_3005_dat\n"
                         " texture { lc_Black }\n matrix <1,0,0,0,1,0,0,0,1,0,0,0>\n}\nobject {\n lc_3005_dat\n"
                         " texture { lc_Black }\n matrix <1,0,0,0,1,0,0,0,1,0,0,0>\0\n}\n",
                         219));
  WriteBytes(dir.File("elsewhere.pov"), "// Input file: car.dat\n#declare other_dot_dat = union {\n}\n");
  WriteBytes(dir.File("cut.pov"),
             "// Generated by L3P v1.4\n// Input file: a.ldr\n#declare a_dot_ldr = union {\n"
             "\tobject { x_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> }\n");
  WriteBytes(dir.File("old.dat"), "keep me");
  std::filesystem::create_directory(dir.File("folder"));
  const struct {
    const char* arguments;
    std::string message;
  } cases[] = {
      // The system's reason follows the fixed text.
      {"missing.pov -o old.dat", "missing.pov: Cannot open file missing.pov: no such file.\n"},
      {"nowhere/car.pov -o old.dat", "nowhere/car.pov: Cannot open file nowhere/car.pov: no such folder.\n"},
      {"folder -o old.dat", "folder: Cannot open file folder: it is a folder.\n"},
      {"bad.pov -o nowhere/out.dat", "bad.pov:3: '1.5.3' is not a valid floating point value.\n"},
      {"bad.pov -o old.dat", "bad.pov:3: '1.5.3' is not a valid floating point value.\n"},
      {"bad.pov", "bad.pov:3: '1.5.3' is not a valid floating point value.\n"},
      // A result of header lines alone would pass for a model; a scene that records
      // no model and holds none was made by no writer Kelvaro knows.
      {"empty.pov -o old.dat", "empty.pov: " + UnknownWriterMessage("empty.pov") + ".\n"},
      // What follows a zero byte is never read, so no model could be the whole one.
      {"noise.pov", "noise.pov:1: the scene holds a zero byte here, and the text after it is not read.\n"},
      {"utf16.pov", "utf16.pov:1: the scene holds a zero byte here, and the text after it is not read.\n"},
      {"ldview_zero.pov", "ldview_zero.pov:3: the scene holds a zero byte here, and the text after it is not read.\n"},
      {"leocad_zero.pov", "leocad_zero.pov:10: the scene holds a zero byte here, and the text after it is not read.\n"},
      {"elsewhere.pov -o old.dat", "elsewhere.pov: No block of the model \"car.dat\" was found in the scene.\n"},
      {"cut.pov -o old.dat",
       "cut.pov:3: the model's block that begins here is not closed: the scene ends inside it.\n"},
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

// Whatever wrote the scene, the message leads to the placement: the scene, then
// the line the reader stopped at.
TEST(ConvertCommand, AnUnreadablePlacementNamesItsSceneAndLine) {
  constexpr std::string_view kExpectedMatrix = "expected \"matrix <...>\" with twelve numbers.\n";
  const struct {
    const char* writer;
    const char* scene;
    std::string_view text;
    std::string message;  // after "SCENE:"
  } cases[] = {
      {"L3P", "l3p.pov",
       "// Generated by L3P v1.4\n// Input file: a.ldr\n#declare a_dot_ldr = union {\n\tobject { x matrix <1> }\n}\n",
       "4: " + std::string(kExpectedMatrix)},
      {"LDView", "ldview.pov",
       "// Generated By: LDView 4.4\n// Input LDraw File: rover.ldr\n#declare LDX_rover_dot_ldr = union {\n"
       "\tobject {\n\t\tLDX_3001_dot_dat\n\t\tLDXSeamMatrix(1, 1, 1, 0, 0, 0)\n\t\tmatrix <1,0,0>\n"
       "\t\tmaterial { LDXColor4 }\n\t}\n}\nobject {\n\tLDX_rover_dot_ldr\n}\n",
       "7: " + std::string(kExpectedMatrix)},
      {"LDCad", "ldcad.pov",
       "// Generated by LDCad 1.6b\n//Main file: D:\\m\\house.ldr\n#declare sf_house_dot_ldr=union {\n object {\n"
       "  sf_3001_dot_dat\n  matrix <1,0,0,0,1,0>\n  material {ldMat14}\n }\n}\nsf_house_dot_ldr\n",
       "6: " + std::string(kExpectedMatrix)},
      {"LeoCAD", "leocad.pov",
       "#declare lc_Red = texture { pigment { rgb <0.8, 0.1, 0.03> } }\nobject {\n lc_3001\n texture { lc_Red }\n"
       " matrix <1.0000, 0.0000, x>\n}\n",
       "5: " + std::string(kExpectedMatrix)},
      {"any other writer", "other.pov",
       "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,0,1.5.3,0> }\n}\n",
       "3: '1.5.3' is not a valid floating point value.\n"},
  };
  ScopedTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writer);
    WriteBytes(dir.File(c.scene), c.text);
    // The whole model and the single block must report the same failure, in the same words.
    for (const char* mode : {"", "--block "}) {
      const RunOutcome run = Convert(dir, std::string(mode) + c.scene);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, std::string(c.scene) + ":" + c.message);
      EXPECT_EQ(run.out, "");
    }
  }
}

// A token of a megabyte in a message would flood the terminal: messages quote the
// first 60 bytes of scene text.
TEST(ConvertCommand, QuotesOnlyTheStartOfAHugeToken) {
  ScopedTempDir dir;
  // With "1." before it and ".5" after it this makes a token with two points, which is no number.
  // The quoted 60 bytes are "1." and 58 sevens, followed by "...".
  const std::string huge(1'000'000, '7');
  WriteBytes(dir.File("number.pov"),
             "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,0,1." + huge +
                 ".5,0> }\n}\n");
  // A name of 300 bytes is kept, but no file can carry it.
  const std::string long_name(300, '7');
  WriteBytes(dir.File("name.pov"),
             "// Input file: C:\\" + long_name + "\n#declare C_colon__slash_" + long_name + " = union {\n}\n");
  // Both scenes go in one run, so the second message also shows that the first failure did not end
  // the batch. The second scene needs --out-dir, since only then does its recorded name become a
  // file name; the quoted part starts after "C:\".
  const RunOutcome run = Convert(dir, "--out-dir . number.pov name.pov");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "number.pov:3: '1." + huge.substr(0, 58) +
                         "...' is not a valid floating point value.\n"
                         "name.pov: The recorded name '" +
                         long_name.substr(0, 60) + "...' is too long for a file name.\n");
}

TEST(ConvertCommand, OutDirNamesEachModelAfterItsRecordedFileAndNeverLeavesTheFolder) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("out"));
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("again.pov"), kCarScene);
  WriteBytes(dir.File("sneaky.pov"),
             "// Input file: ../../etc/evil.dat\n#declare _dot__dot_/_dot__dot_/etc/evil_dot_dat = union {\n}\n");
  WriteBytes(dir.File("dots.pov"),
             "// Input file: C:\\models\\..\n#declare C_colon__slash_models_slash__dot__dot_ = union {\n}\n");
  WriteBytes(dir.File("unnamed.scene.pov"), "#declare models_slash_test_dot_dat = union {\n}\n");

  const RunOutcome run =
      Convert(dir, "--out-dir out car.pov missing.pov again.pov sneaky.pov dots.pov unnamed.scene.pov");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "car.pov: wrote out/car.dat (2 type-1 lines)\n"
            "missing.pov: Cannot open file missing.pov: no such file.\n"
            "again.pov: out/car.dat was already written for an earlier scene; --name-from-scene names each model "
            "after its scene.\n"
            "sneaky.pov: wrote out/evil.dat (0 type-1 lines)\n"
            "dots.pov: wrote out/dots.dat (0 type-1 lines)\n"
            "unnamed.scene.pov: wrote out/unnamed.scene.dat (0 type-1 lines)\n");
  ExpectModel(ReadBytes(dir.File("out/car.dat")), "car.pov", kCarModelTail);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("out")), {}), 4);
}

// On the file systems of Windows and macOS, and on a FAT stick, names that differ
// only in case are one file: the second scene would replace the first one's.
TEST(ConvertCommand, OutDirTakesNamesThatDifferOnlyInCaseForOne) {
  ScopedTempDir dir;
  const auto recording = [](const std::string& name) {
    return "// Generated by L3P v1.4\n// Input file: " + name + "\n#declare " + ReplaceAll(name, ".", "_dot_") +
           " = union {\n\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> material { L3Color4 } }\n}\n";
  };
  WriteBytes(dir.File("upper.pov"), recording("Car.ldr"));
  WriteBytes(dir.File("lower.pov"), recording("car.ldr"));
  WriteBytes(dir.File("picture.pov"), recording("CAR.png"));
  std::filesystem::create_directories(dir.File("s1"));
  std::filesystem::create_directories(dir.File("s2"));
  WriteBytes(dir.File("s1/castle.pov"), recording("a.ldr"));
  WriteBytes(dir.File("s2/Castle.pov"), recording("b.ldr"));
  const std::string hint = "; --name-from-scene names each model after its scene.\n";
  const struct {
    const char* arguments;
    std::string failure;  // of the last scene
    std::set<std::string> written;
  } cases[] = {
      {"upper.pov lower.pov",
       "lower.pov: out/car.ldr differs only in case from out/Car.ldr, written for an earlier scene" + hint,
       {"Car.ldr"}},
      {"upper.pov upper.pov", "upper.pov: out/Car.ldr was already written for an earlier scene" + hint, {"Car.ldr"}},
      {"--name-from-scene s1/castle.pov s2/Castle.pov",
       "s2/Castle.pov: out/Castle.ldr differs only in case from out/castle.ldr, written for an earlier scene.\n",
       {"castle.ldr"}},
      // A model recorded as a PNG would be its own picture.
      {"--png picture.pov", "picture.pov: out/CAR.png would be both the model and its picture.\n", {}},
      // A picture's name is taken as well: nothing of the second scene is written.
      {"--png upper.pov picture.pov",
       "picture.pov: out/CAR.png differs only in case from out/Car.png, written for an earlier scene" + hint,
       {"Car.ldr", "Car.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove_all(dir.File("out"));
    std::filesystem::create_directory(dir.File("out"));
    const RunOutcome run = Convert(dir, std::string("-q --out-dir out ") + c.arguments, "LDRAWDIR=");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with(c.failure)) << run.err;
    EXPECT_EQ(Entries(dir.File("out")), c.written);
  }
}

// Nothing is written for a scene that fails: every file of the scene is ready
// before the first is written.
TEST(ConvertCommand, AFailingSceneWritesNoneOfItsFiles) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("car2.pov"),
             "// Input file: car.ldr\n#declare car_dot_ldr = union {\n\tobject { _3001_dot_dat matrix "
             "<1,0,0,0,1,0,0,0,1,0,0,0> texture { Color4 } }\n}\n");
  std::filesystem::create_directory(dir.File("folder"));
  const struct {
    const char* arguments;
    std::string failure;
  } cases[] = {
      {"car.pov -o out.ldr --png /no/dir/x.png", "car.pov: Cannot create file /no/dir/x.png: no such folder.\n"},
      {"car.pov -o out.ldr --png folder", "car.pov: Cannot create file folder: it is a folder.\n"},
      {"car.pov -o out.ldr --png car.pov", "car.pov: car.pov is the scene itself, which its result never replaces.\n"},
      // The second scene's picture, od/car.png, is the first one's.
      {"-q --out-dir od --png car.pov car2.pov",
       "car2.pov: od/car.png was already written for an earlier scene; --name-from-scene names each model after its "
       "scene.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    WriteBytes(dir.File("out.ldr"), "keep me");
    std::filesystem::remove_all(dir.File("od"));
    std::filesystem::create_directory(dir.File("od"));
    const RunOutcome run = Convert(dir, c.arguments, "LDRAWDIR=");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with(c.failure)) << run.err;
    EXPECT_EQ(ReadBytes(dir.File("out.ldr")), "keep me");
    EXPECT_EQ(ReadBytes(dir.File("car.pov")), kCarScene);
    EXPECT_FALSE(std::filesystem::exists(dir.File("od/car.ldr")));
  }
  EXPECT_EQ(Entries(dir.path().string()), (std::set<std::string>{"car.pov", "car2.pov", "folder", "od", "out.ldr"}));
}

// -o and --png naming one file would leave it holding the picture alone. The names
// are compared as files: links, folders on the way, and case.
TEST(ConvertCommand, OutputAndPictureNamingOneFileIsAUsageError) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("x.dat"), "keep me");
  std::filesystem::create_symlink("x.dat", dir.File("link.dat"));
  std::filesystem::create_directory(dir.File("sub"));
  for (const char* arguments : {"-o F --png F", "-o F --png ./F", "-o sub/f --png sub/../sub/F",
                                "-o link.dat --png x.dat", "--png x.dat -o sub/../link.dat"}) {
    SCOPED_TRACE(arguments);
    const RunOutcome run = Convert(dir, std::string("car.pov ") + arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("kelvaro-convert: -o and --png name one file, ")) << run.err;
    EXPECT_EQ(ReadBytes(dir.File("x.dat")), "keep me");
    EXPECT_EQ(Entries(dir.path().string()), (std::set<std::string>{"car.pov", "link.dat", "sub", "x.dat"}));
  }
}

// A redirect onto the scene is refused as -o onto it is: the result would
// overwrite or lengthen the scene.
TEST(ConvertCommand, StandardOutputThatIsTheSceneIsRefused) {
  ScopedTempDir dir;
  const std::string refused = "standard output is the scene itself, which its result never replaces.\n";
  const struct {
    const char* script;
    std::string failure;
  } cases[] = {
      {"$CONVERT car.pov 1<>car.pov", "car.pov: " + refused},
      {"$CONVERT car.pov >>car.pov", "car.pov: " + refused},
      {"$CONVERT ./car.pov -o - >>car.pov", "./car.pov: " + refused},
      {"$CONVERT - <car.pov >>car.pov", "standard input: " + refused},
      {"$CONVERT - -o car.pov <car.pov",
       "standard input: car.pov is the scene itself, which its result never replaces.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    WriteBytes(dir.File("car.pov"), kCarScene);
    EXPECT_EQ(RunScript(dir, std::string(c.script) + " 2>err.txt"), 1);
    EXPECT_EQ(ReadBytes(dir.File("err.txt")), c.failure);
    EXPECT_EQ(ReadBytes(dir.File("car.pov")), kCarScene);
  }
  // Another file still takes the redirect.
  EXPECT_EQ(RunScript(dir, "$CONVERT car.pov >>other.ldr"), 0);
  ExpectModel(ReadBytes(dir.File("other.ldr")), "car.pov", kCarModelTail);
}

TEST(ConvertCommand, ReadsTheSceneFromStandardInput) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  ASSERT_EQ(RunScript(dir, "$CONVERT - <car.pov >out.dat && cat car.pov | $CONVERT - -o piped.dat"), 0);
  ExpectModel(ReadBytes(dir.File("out.dat")), "standard input", kCarModelTail);
  ExpectModel(ReadBytes(dir.File("piped.dat")), "standard input", kCarModelTail);

  // Failures name it as the header does; --name-from-scene has no file to name it after.
  ASSERT_EQ(RunScript(dir, "printf \"x\\n\" | $CONVERT - 2>err1.txt; test $? = 1"), 0);
  EXPECT_EQ(ReadBytes(dir.File("err1.txt")), "standard input: " + UnknownWriterMessage("The scene") + ".\n");
  std::filesystem::create_directory(dir.File("out"));
  ASSERT_EQ(RunScript(dir, "$CONVERT --out-dir out --name-from-scene - <car.pov 2>err2.txt; test $? = 1"), 0);
  EXPECT_EQ(ReadBytes(dir.File("err2.txt")),
            "standard input: --name-from-scene needs a scene file, not standard input.\n");

  // Into a folder the result is named after the model the scene records; standard
  // input has no name to fall back on.
  ASSERT_EQ(RunScript(dir, "$CONVERT -q --out-dir out - <car.pov"), 0);
  ExpectModel(ReadBytes(dir.File("out/car.dat")), "standard input", kCarModelTail);
  WriteBytes(dir.File("leocad.pov"),
             "#declare lc_Black = texture { pigment { rgb <0, 0, 0> } }\nobject {\n lc_3005_dat\n"
             " texture { lc_Black }\n matrix <1,0,0,0,1,0,0,0,1,0,0,0>\n}\n");
  ASSERT_EQ(RunScript(dir, "$CONVERT --out-dir out - <leocad.pov 2>err3.txt; test $? = 1"), 0);
  EXPECT_EQ(ReadBytes(dir.File("err3.txt")),
            "standard input: The scene records no model name, and standard input has no file name to name the result "
            "after.\n");
  EXPECT_EQ(Entries(dir.File("out")), std::set<std::string>{"car.dat"});
}

TEST(ConvertCommand, VerboseSaysWhatCameBackAndQuietOnlyFailures) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("out"));
  WriteBytes(dir.File("car.pov"), kCarScene);
  const std::string summary =
      "car.pov: written by an unknown writer; model car.dat; 1 file, 2 placements; lost: everything but the selected "
      "placements\n";

  const RunOutcome verbose = Convert(dir, "-v car.pov");
  EXPECT_EQ(verbose.status, 0);
  EXPECT_EQ(verbose.err, summary);
  ExpectModel(verbose.out, "car.pov", kCarModelTail);

  const RunOutcome batch = Convert(dir, "--verbose --out-dir out car.pov missing.pov");
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(
      batch.err,
      summary +
          "car.pov: wrote out/car.dat (2 type-1 lines)\nmissing.pov: Cannot open file missing.pov: no such file.\n");

  const RunOutcome quiet = Convert(dir, "-q --out-dir out --name-from-scene car.pov missing.pov");
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.err, "missing.pov: Cannot open file missing.pov: no such file.\n");
}

// A model's own comment on a colour is no colour matched by value, and a folder
// with a blank does not cut the model's name short.
TEST(ConvertCommand, VerboseNamesTheModelsFileAndCountsOnlyItsOwnNotes) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"),
             "// Generated by L3P v1.4\n// Input file: D:\\My Models\\car.ldr\n#declare car_dot_ldr = union {\n"
             "// // The colour of the roof is red\n"
             "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> material { L3Color4 } }\n}\n");
  const RunOutcome verbose = Convert(dir, "-v car.pov");
  EXPECT_EQ(verbose.status, 0);
  EXPECT_EQ(verbose.err, "car.pov: written by L3P 1.4; model car.ldr; 1 file, 1 placement; nothing lost\n");
}

// A colour the scene's author wrote by hand keeps the model: the converter says on
// standard error what the window's status line says, unless asked to be quiet.
TEST(ConvertCommand, AColourWrittenByHandIsSaidOnStandardError) {
  ScopedTempDir dir;
  WriteBytes(dir.File("rover.pov"),
             "// Generated by L3P v1.3\n// Input file: rover.dat\n#declare rover_dot_dat = union {\n"
             "\tobject { _2346_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> material { ColorTire } }\n}\n");
  const std::string note = "1 colour not known, written as 16 (see the \"0 //\" notes)";
  const RunOutcome plain = Convert(dir, "rover.pov");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "rover.pov: note: " + note + "\n");
  ExpectModel(
      plain.out, "rover.pov",
      "0 by KELVARO version 1.0, by Orvel Tammick\r\n\r\n0 // the scene gives this placement, and those after "
      "it, the colour \"ColorTire\", which is no LDraw colour: written as 16\r\n1  16    0    0    0     1    0 "
      "   0     0    1    0     0    0    1   2346.dat\r\n");
  EXPECT_EQ(Convert(dir, "-v rover.pov").err,
            "rover.pov: written by L3P 1.3; model rover.dat; 1 file, 1 placement; lost: " + note + "\n");
  EXPECT_EQ(Convert(dir, "-q rover.pov").err, "");
}

TEST(ConvertCommand, NameFromSceneNamesEachModelAfterItsScene) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("out"));
  std::filesystem::create_directory(dir.File("other"));
  // Two scenes that record the same model: refused by the recorded name, kept apart by their own.
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("car2.pov"), kCarScene);
  WriteBytes(dir.File("other/car.pov"), kCarScene);
  WriteBytes(dir.File("train.pov"),
             "// Generated by L3P v1.4\n// Input file: train.ldr\n"
             "//// Submodel wheel.ldr\n#declare wheel_dot_ldr = union {\n"
             "\tobject { _3482_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> material { L3Color0 } }\n}\n"
             "//// Model train.ldr\n#declare train_dot_ldr = union {\n"
             "\tobject { wheel_dot_ldr matrix <1,0,0,0,1,0,0,0,1,20,0,0> }\n}\n");

  const RunOutcome recorded = Convert(dir, "-q --out-dir out car.pov car2.pov");
  EXPECT_EQ(recorded.status, 1);
  EXPECT_EQ(recorded.err,
            "car2.pov: out/car.dat was already written for an earlier scene; --name-from-scene names each model after "
            "its scene.\n");

  const RunOutcome named = Convert(dir, "--out-dir out --name-from-scene car.pov car2.pov train.pov other/car.pov");
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.err,
            "car.pov: wrote out/car.ldr (2 type-1 lines)\n"
            "car2.pov: wrote out/car2.ldr (2 type-1 lines)\n"
            "train.pov: wrote out/train.mpd (2 type-1 lines)\n"
            "other/car.pov: out/car.ldr was already written for an earlier scene.\n");
  ExpectModel(ReadBytes(dir.File("out/car2.ldr")), "car2.pov", kCarModelTail);

  const RunOutcome block = Convert(dir, "-q --block --out-dir other --name-from-scene train.pov");
  EXPECT_EQ(block.status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("other/train.ldr")));
}

// A folder that cannot take the results is one failure before any scene is read,
// with the system's reason.
TEST(ConvertCommand, AnOutDirThatCannotBeWrittenFailsOnceBeforeAnyScene) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("file"), "");
  std::filesystem::create_directory(dir.File("locked"));
  ASSERT_EQ(chmod(dir.File("locked").c_str(), 0555), 0);
  const struct {
    const char* folder;
    const char* reason;
  } cases[] = {
      {"nowhere", "no such folder"},
      {"file", "it is not a folder"},
      {"locked", "permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    if (std::string_view(c.folder) == "locked" && geteuid() == 0) {
      // root may write into any folder: run as nobody where that can be done.
      if (std::system("command -v setpriv >/dev/null") != 0) continue;
      std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
      ASSERT_EQ(chmod(dir.File("car.pov").c_str(), 0644), 0);
      ASSERT_EQ(RunScript(dir,
                          "setpriv --reuid=nobody --regid=nogroup --clear-groups $CONVERT --out-dir locked "
                          "car.pov missing.pov 2>err.txt; test $? = 1"),
                0);
      EXPECT_EQ(ReadBytes(dir.File("err.txt")),
                "kelvaro-convert: Cannot write into folder locked: permission denied.\n");
      continue;
    }
    const RunOutcome run = Convert(dir, std::string("--out-dir ") + c.folder + " car.pov missing.pov");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kelvaro-convert: Cannot write into folder " + std::string(c.folder) + ": " + c.reason + ".\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("locked")));
}

// Where the output cannot be made, the message says why after its fixed text.
TEST(ConvertCommand, AnOutputThatCannotBeMadeSaysWhy) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  std::filesystem::create_directory(dir.File("folder"));
  const struct {
    const char* output;
    const char* reason;
  } cases[] = {
      {"nowhere/out.dat", "no such folder"},
      {"car.pov/out.dat", "no such folder"},
      {"folder", "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const RunOutcome run = Convert(dir, std::string("car.pov -o ") + c.output);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "car.pov: Cannot create file " + std::string(c.output) + ": " + c.reason + ".\n");
  }
  EXPECT_EQ(Entries(dir.path().string()), (std::set<std::string>{"car.pov", "folder"}));
}

// A name that leads to one of the converter's own streams is written through that
// stream, as a shell redirect is: appending keeps what the file held, and a pipe
// works like a file.
TEST(ConvertCommand, WritesToItsOwnStreamsLikeARedirect) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  // The second field is the text that must still stand before the model. It is empty where the
  // shell's own ">" has already cut the file to nothing. In the last row the order of the
  // redirects counts: the error stream is joined to the pipe first, and only then is standard
  // output thrown away.
  const struct {
    const char* script;
    const char* kept;
  } cases[] = {
      {"$CONVERT car.pov -o /dev/stdout >> app.txt", "keep\n"},
      {"$CONVERT car.pov -o /dev/fd/1 >> app.txt", "keep\n"},
      {"$CONVERT car.pov -o /proc/self/fd/1 >> app.txt", "keep\n"},
      {"$CONVERT car.pov -o /dev/stderr 2>> app.txt", "keep\n"},
      {"$CONVERT car.pov -o /dev/stdout > app.txt", ""},
      {"$CONVERT car.pov -o /dev/stdout | cat > app.txt", ""},
      {"$CONVERT car.pov -o /dev/fd/1 | cat > app.txt", ""},
      {"$CONVERT car.pov -o /dev/stderr 2>&1 >/dev/null | cat > app.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    WriteBytes(dir.File("app.txt"), "keep\n");
    // The script's pipelines fail when any part does, so a converter that fails before "cat" is
    // noticed.
    EXPECT_EQ(RunScript(dir, c.script), 0);
    const std::string written = ReadBytes(dir.File("app.txt"));
    EXPECT_EQ(written.substr(0, std::string_view(c.kept).size()), c.kept);
    // What follows the kept text must be exactly one model, which also rules out a message mixed
    // into the error stream.
    ExpectModel(written.substr(std::string_view(c.kept).size()), "car.pov", kCarModelTail);
    // No temporary file may remain, nor a file made under the name given with -o.
    EXPECT_EQ(Entries(dir.path().string()), (std::set<std::string>{"app.txt", "car.pov"}));
  }
}

// The scene's name alone does not say which file could not be written.
TEST(ConvertCommand, AWriteErrorNamesTheOutput) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  const RunOutcome to_file = Convert(dir, "car.pov -o /dev/full");
  EXPECT_EQ(to_file.status, 1);
  EXPECT_EQ(to_file.err, "car.pov: /dev/full: Stream write error: no space left on the disk.\n");
  EXPECT_EQ(RunScript(dir, "$CONVERT car.pov >/dev/full 2>err.txt"), 1);
  EXPECT_EQ(ReadBytes(dir.File("err.txt")),
            "car.pov: standard output: Stream write error: no space left on the disk.\n");
}

// Whoever may plant an entry in a shared output folder must not be able to send
// another user's output elsewhere: links and special files there are refused and
// the next scene goes on. No scene is ever replaced by its own result.
TEST(ConvertCommand, OutDirWritesOnlyIntoTheFolderItself) {
  ScopedTempDir dir;
  for (const char* folder : {"od", "outside"}) std::filesystem::create_directory(dir.File(folder));
  WriteBytes(dir.File("outside/victim.txt"), "victim\n");
  // The target is relative to the folder that holds the link, so it does lead to the existing
  // victim.txt. Writing through the link would change that file.
  std::filesystem::create_symlink("../outside/victim.txt", dir.File("od/car.dat"));
  // Opening a pipe for writing waits until someone reads from it, so a converter that simply
  // opened the name would hang here.
  ASSERT_EQ(mkfifo(dir.File("od/pipe.dat").c_str(), 0600), 0);
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("pipe.pov"), "// Input file: pipe.dat\n#declare pipe_dot_dat = union {\n}\n");
  // No name recorded: the output is named after the scene, which is od/self.dat.
  const std::string unnamed = "#declare models_slash_test_dot_dat = union {\n}\n";
  WriteBytes(dir.File("od/self.dat"), unnamed);
  WriteBytes(dir.File("next.pov"), "// Input file: next.dat\n#declare next_dot_dat = union {\n}\n");

  // Three refusals stand before the last scene, whose success shows that none of them ended the
  // run.
  const RunOutcome run = Convert(dir, "--out-dir od car.pov pipe.pov od/self.dat next.pov");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "car.pov: od/car.dat is a symbolic link, which is not followed.\n"
            "pipe.pov: od/pipe.dat is not a regular file.\n"
            "od/self.dat: od/self.dat is the scene itself, which its result never replaces.\n"
            "next.pov: wrote od/next.dat (0 type-1 lines)\n");
  EXPECT_EQ(ReadBytes(dir.File("outside/victim.txt")), "victim\n");
  EXPECT_EQ(ReadBytes(dir.File("od/self.dat")), unnamed);
  // The folder gained only next.dat; no refusal left a temporary file.
  EXPECT_EQ(Entries(dir.File("od")), (std::set<std::string>{"car.dat", "next.dat", "pipe.dat", "self.dat"}));
  // The link itself must survive as well: replacing it with a regular file would spare the victim
  // but still change what lies in the folder.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("od/car.dat")));

  // The output is spelled differently from the scene, so comparing the two names as text would not
  // find that they are one file.
  const RunOutcome self = Convert(dir, "car.pov -o ./car.pov");
  EXPECT_EQ(self.status, 1);
  EXPECT_EQ(self.err, "car.pov: ./car.pov is the scene itself, which its result never replaces.\n");
  EXPECT_EQ(ReadBytes(dir.File("car.pov")), kCarScene);
}

// Where renaming a new file over the old one is not allowed to a user, or would
// give the file to them, the file is rewritten in place: a file they may write in
// a folder they may not, and another user's writable file in a sticky folder.
TEST(ConvertCommand, AnUnprivilegedUserRewritesAFileInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the converter as nobody";
  if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv";
  ScopedTempDir dir;
  // The converter runs as nobody and must be able to pass through this folder and read the scene,
  // but not to create files in it.
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  WriteBytes(dir.File("car.pov"), kCarScene);
  ASSERT_EQ(chmod(dir.File("car.pov").c_str(), 0644), 0);
  // In "locked" nobody can neither create a file nor rename one. In "shared" anyone may create
  // files, but the sticky bit lets only the owner of a file or of the folder replace it by a
  // rename.
  const struct {
    const char* folder;
    mode_t folder_mode;
  } cases[] = {{"locked", 0755}, {"shared", 01777}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    std::filesystem::create_directory(dir.File(c.folder));
    // Set apart from the creation, whose mode the process's umask would reduce.
    ASSERT_EQ(chmod(dir.File(c.folder).c_str(), c.folder_mode), 0);
    const std::string output = std::string(c.folder) + "/car.dat";
    // Longer than the new model, which has a few hundred bytes: a rewrite that did not shorten the
    // file would leave a tail of x behind.
    WriteBytes(dir.File(output), std::string(1000, 'x'));
    ASSERT_EQ(chmod(dir.File(output).c_str(), 0666), 0);

    EXPECT_EQ(RunScript(dir, "setpriv --reuid=nobody --regid=nogroup --clear-groups $CONVERT car.pov -o " + output), 0);
    ExpectModel(ReadBytes(dir.File(output)), "car.pov", kCarModelTail);
    struct stat info {};
    ASSERT_EQ(stat(dir.File(output).c_str(), &info), 0);
    // The owner is still root. A new file put in the old one's place would belong to nobody.
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(Entries(dir.File(c.folder)), std::set<std::string>{"car.dat"});
  }
}

// An in-place rewrite reserves its space before the first byte changes: on a full
// disk the file keeps its text and the message says why. The disk is a small
// file system mounted for the test alone.
TEST(ConvertCommand, AFullDiskLeavesAFileToRewriteInPlaceAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  ScopedTempDir dir;
  // Each placement becomes a line of 81 bytes, so the 200 of them need about 16 kB.
  std::string scene = "// Input file: big.dat\n#declare big_dot_dat = union {\n";
  for (int i = 0; i < 200; ++i)
    scene += "object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n";
  WriteBytes(dir.File("big.pov"), scene + "}\n");
  std::filesystem::create_directory(dir.File("small"));
  // The file system has 64 kB, of which the filler takes 60 and the old text the last page of 4.
  // The second hard link matters: a rename over car.dat would part the two names. The mount lives
  // in a namespace that ends with the inner bash, so the evidence is copied out to the test's
  // folder. The backslash before $? leaves it to the inner bash; $CONVERT is expanded by the outer
  // one.
  const int status = RunScript(dir,
                               "unshare -m bash -c \""
                               "mount -t tmpfs -o size=64k tmpfs small || exit 77; "
                               "printf \\\"old\\\\r\\\\n\\\" > small/car.dat && ln small/car.dat small/link.dat && "
                               "head -c 61440 /dev/zero > small/filler && "
                               "{ $CONVERT big.pov -o small/car.dat 2> err.txt; echo \\$? > status.txt; } && "
                               "cat small/link.dat > kept.txt && ls -A small > entries.txt\"");
  // The script returns 77 only when the mount was refused, which tells that apart from a failed
  // check.
  if (status == 77) GTEST_SKIP() << "cannot mount a file system here";
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(dir.File("status.txt")), "1\n");
  EXPECT_EQ(ReadBytes(dir.File("err.txt")),
            "big.pov: Not enough disk space to write small/car.dat; it was left as it was.\n");
  // Read through the second link, so it is the text of the original file and not of one that
  // replaced it.
  EXPECT_EQ(ReadBytes(dir.File("kept.txt")), "old\r\n");
  EXPECT_EQ(ReadBytes(dir.File("entries.txt")), "car.dat\nfiller\nlink.dat\n");
}

// A save stopped by a signal leaves no temporary file (each signal is shown on the
// temporary file itself). The converter is stopped as soon as its temporary file
// appears; while it is stopped the file cannot be renamed into place, so a signal
// sent then comes in the midst of the save. A converter stopped too late (a busy
// machine) is let go and tried again.
TEST(ConvertCommand, AStoppedSaveLeavesNoTemporaryFile) {
  ScopedTempDir dir;
  std::string scene = "// Input file: big.dat\n#declare big_dot_dat = union {\n";
  for (int i = 0; i < 50000; ++i)
    scene += "object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n";
  scene += "}\n";
  WriteBytes(dir.File("big.pov"), scene);
  const std::string out = dir.File("out");

  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, out.c_str(), IN_CREATE), 0);
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execl(KELVARO_CONVERT_BINARY, "kelvaro-convert", dir.File("big.pov").c_str(), "-o",
            dir.File("out/big.dat").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    char event[sizeof(inotify_event) + NAME_MAX + 1];
    ASSERT_GT(read(watch, event, sizeof event), 0);
    close(watch);
    kill(child, SIGSTOP);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    if (WIFSTOPPED(status)) {
      caught = Entries(out) != std::set<std::string>{"big.dat"};
      if (caught) kill(child, SIGTERM);
      kill(child, SIGCONT);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    if (caught) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
      EXPECT_TRUE(std::filesystem::is_empty(out));
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(Entries(out), std::set<std::string>{"big.dat"});
    }
  }
  EXPECT_TRUE(caught) << "no try stopped the converter while its temporary file was there";
}

TEST(ConvertCommand, UsageErrorsExitWithStatusTwo) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  // The arguments are refused before a scene is opened: a.pov and b.pov do not exist, yet the
  // status is 2 and not the 1 of a missing file. The quoted '' reaches the converter as an empty
  // argument.
  for (const char* arguments :
       {"", "--bogus car.pov", "a.pov b.pov", "-o", "--out-dir d -o x a.pov", "--out-dir ''", "car.pov -o ''"}) {
    SCOPED_TRACE(arguments);
    const RunOutcome run = Convert(dir, arguments);
    EXPECT_EQ(run.status, 2);
    // One line that says what is wrong, then where to read more: not the whole help.
    EXPECT_TRUE(run.err.starts_with("kelvaro-convert: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nTry 'kelvaro-convert --help' for more information.\n")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(ConvertCommand, AnswersHelpAndVersion) {
  ScopedTempDir dir;
  const RunOutcome help = Convert(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kelvaro-convert [OPTION]... SCENE [-o OUTPUT]\n")) << help.out;
  // Some of these stop inside a parenthesis on purpose, so that the text after them may change
  // without failing the test.
  for (const char* named : {"L3P (1.3 and 1.4)", "LDView (4.2 to 4.7", "python-ldraw (ldr2pov)", "LDCad (1.6)",
                            "LeoCAD (", "LDRAWDIR", "--block", "--out-dir", "--name-from-scene", "--verbose", "--quiet",
                            "Exit status: 0", "1 when", "2 for a usage error", "\"-\" is read from standard input"}) {
    EXPECT_NE(help.out.find(named), std::string::npos) << named;
  }
  const RunOutcome version = Convert(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kelvaro-convert 1.0\n");
}

}  // namespace
}  // namespace kelvaro

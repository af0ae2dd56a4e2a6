// kelvaro-convert --png: the picture of the result beside the model.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/command_line.h"
#include "cli/picture_output.h"
#include "conversion/error.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

// Of the two placements only 3001.dat is ever put into a test's library, so 3003.dat is the part
// the picture has to report missing. The recorded name keeps its folder, models\car.dat, while the
// batch run expects its result at out/car.dat, so the folder must drop out of the name.
constexpr std::string_view kCarScene =
    "// Input file: models\\car.dat\n"
    "#declare models_slash_car_dot_dat = union {\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n"
    "\tobject { _3003_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,-40> texture { Color14 } }\n"
    "}\n"
    "object { models_slash_car_dot_dat }\n";

// Four LDraw quads, the sides of a box open at top and bottom: x and z run from -10 to 10, y from
// 0 to 24. Colour 16 leaves each side in the colour of the placement that uses the part.
constexpr std::string_view kBrick =
    "4 16 -10 0 -10 10 0 -10 10 24 -10 -10 24 -10\n4 16 -10 0 10 10 0 10 10 24 10 -10 24 10\n"
    "4 16 -10 0 -10 -10 0 10 -10 24 10 -10 24 -10\n4 16 10 0 -10 10 0 10 10 24 10 10 24 -10\n";

// What a test can check of a finished run: its exit status and all it wrote to standard error.
struct ConvertRun {
  int status;
  std::string err;
};

// Runs the real program through the shell, inside dir, so file names in the arguments and a
// relative LDRAWDIR are looked up there. The environment text stands before the program and holds
// for that one command. The arguments go to the shell unquoted, so a caller quotes what the shell
// must not split, and dir's path must hold no single quote.
ConvertRun Convert(const ScopedTempDir& dir, const std::string& environment, const std::string& arguments) {
  const std::string command = "cd '" + dir.path().string() + "' && " + environment + " '" KELVARO_CONVERT_BINARY "' " +
                              arguments + " >/dev/null 2>.stderr </dev/null";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. Anything but a normal exit becomes -1,
  // which equals neither 0 nor 1, the statuses the tests expect.
  ConvertRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(dir.File(".stderr"))};
  // Each run leaves the folder without this helper file, and its text is already in run.
  std::filesystem::remove(dir.File(".stderr"));
  return run;
}

// Width and height from a PNG's header, after checking its signature.
std::pair<int, int> PngSize(const std::string& png) {
  // The first 24 bytes are the 8 of the signature, 4 of length, 4 of chunk type, and 4 each for
  // width and height. Shorter or other data gives 0 by 0, which no test expects.
  if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n") return {0, 0};
  const auto at = [&](std::size_t i) {
    int value = 0;
    // PNG stores numbers with the high byte first: 00 00 03 20 gives 3 * 256 + 32 = 800. Without
    // the cast a byte from 0x80 up could be negative where char is signed, and would spoil the
    // bits above it.
    for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(png[i + k]);
    return value;
  };
  return {at(16), at(20)};
}

TEST(PictureCommand, ReadsPngAndSize) {
  const CommandLine single = ParseCommandLine({"--png", "car.png", "--size", "64x48", "a.pov"});
  EXPECT_TRUE(single.picture);
  EXPECT_EQ(single.picture_file, "car.png");
  EXPECT_EQ(single.picture_width, 64);
  EXPECT_EQ(single.picture_height, 48);
  // Here --png comes before --out-dir, and in the batch run further down after it. Neither order
  // may make it take the next word as its file, or a scene would go missing from the list.
  const CommandLine batch = ParseCommandLine({"--png", "--out-dir", "out", "a.pov", "b.pov"});
  EXPECT_TRUE(batch.picture);
  EXPECT_TRUE(batch.picture_file.empty()) << "with --out-dir, --png takes no file";
  EXPECT_EQ(batch.scenes.size(), 2u);

  // Each row must throw an Error with exactly this text, which repeats the size as it was typed.
  // The sizes cover a missing height, a width of zero, a number too big for a 32-bit int and a
  // negative height.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } refused[] = {
      {{"a.pov", "--png"}, "option --png needs a value"},
      {{"--png", "", "a.pov"}, "--png needs a file name"},
      {{"--size", "64", "a.pov"}, "--size needs WxH, each from 1 to 16384, not 64"},
      {{"--size", "0x10", "a.pov"}, "--size needs WxH, each from 1 to 16384, not 0x10"},
      {{"--size", "99999999999x10", "a.pov"}, "--size needs WxH, each from 1 to 16384, not 99999999999x10"},
      {{"--size", "10x-1", "a.pov"}, "--size needs WxH, each from 1 to 16384, not 10x-1"},
  };
  for (const auto& c : refused) {
    try {
      ParseCommandLine(c.arguments);
      // Reached only when the parse came back without throwing.
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(PictureCommand, PutsThePictureBesideTheResult) {
  // Only a real extension is replaced. A dot in a folder's name is none, nor is the dot that
  // begins a hidden file's name, so those two names get .png added.
  EXPECT_EQ(PictureBeside("out/car.mpd"), "out/car.png");
  EXPECT_EQ(PictureBeside("out.d/car"), "out.d/car.png");
  EXPECT_EQ(PictureBeside("out/.hidden"), "out/.hidden.png");
}

TEST(PictureCommand, DrawsTheResultAndNamesTheMissingParts) {
  ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  // The library holds 3001.dat alone, so the first run can draw one of the scene's two parts.
  std::filesystem::create_directories(dir.File("lib/parts"));
  WriteBytes(dir.File("lib/parts/3001.dat"), kBrick);

  const ConvertRun single = Convert(dir, "LDRAWDIR=lib", "--png car.png --size 64x48 car.pov");
  // A part missing from the library is a note, not a failure: the status stays 0 and the picture
  // is still written.
  EXPECT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(PngSize(ReadBytes(dir.File("car.png"))), (std::pair{64, 48}));
  // The whole of standard error is compared, so a second message, or 3001.dat named as missing
  // too, would fail here.
  EXPECT_EQ(single.err, "car.pov: picture without parts missing from the library: 3003.dat\n");

  std::filesystem::create_directory(dir.File("out"));
  // An empty LDRAWDIR is the case without a library. No --size is given either, so the picture
  // must come out at 800 by 600.
  const ConvertRun batch = Convert(dir, "LDRAWDIR=", "--out-dir out --png car.pov");
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_TRUE(std::filesystem::exists(dir.File("out/car.dat")));
  EXPECT_EQ(PngSize(ReadBytes(dir.File("out/car.png"))), (std::pair{800, 600}));
  EXPECT_NE(batch.err.find("LDRAWDIR names no parts library; the picture shows each part as a box"), std::string::npos)
      << batch.err;
}

// Names from the scene reach the terminal as every message writes them: an escape
// sequence or a line feed in a scene's name is shown as "\xHH". A part's name
// with one fails the scene at its line, and is shown the same way.
TEST(PictureCommand, WritesControlBytesOfNamesInItsNoteAsHex) {
  ScopedTempDir dir;
  const std::string scene = "car\x1b[2J\n.pov";
  const std::string placement = "matrix <1,0,0,0,1,0,0,0,1,0,0,0> texture { Color4 } }\n}\n";
  WriteBytes(dir.File(scene),
             "// Input file: car.dat\n#declare car_dot_dat = union {\n\tobject { _30_dot_dat " + placement);
  std::filesystem::create_directories(dir.File("lib/parts"));
  // The shell's printf builds the file name, with the escape byte in octal because POSIX printf
  // knows no \x. The double quotes keep the line feed inside one argument; $(...) would strip it
  // only at the very end, and .pov follows it.
  const std::string command = "--png car.png -o car.dat \"$(printf 'car\\033[2J\\n.pov')\"";
  const ConvertRun run = Convert(dir, "LDRAWDIR=lib", command);
  EXPECT_EQ(run.status, 0) << run.err;
  // The library folder is empty, so 30.dat is missing and its note carries the scene's name, with
  // the escape byte as \x1B and the line feed as \x0A.
  EXPECT_EQ(run.err, "car\\x1B[2J\\x0A.pov: picture without parts missing from the library: 30.dat\n");

  // The same scene and command again, now with the control bytes inside the part's name on the
  // third line. This ends the run with status 1 instead of a note.
  WriteBytes(dir.File(scene),
             "// Input file: car.dat\n#declare car_dot_dat = union {\n"
             "\tobject { _30\x1b]0;x\x07_dot_dat " +
                 placement);
  const ConvertRun failed = Convert(dir, "LDRAWDIR=lib", command);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "car\\x1B[2J\\x0A.pov:3: the name \"30\\x1B]0;x\\x07.dat\" holds a control character.\n");
}

}  // namespace
}  // namespace kelvaro

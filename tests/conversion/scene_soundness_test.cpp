// Whatever a scene holds, a conversion either fails with a message or gives a
// sound result: never part of a model as if it were all of it, never an LDraw
// file that another program would read otherwise than it was meant.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/error.h"
#include "conversion/layouts/leocad_layout.h"
#include "conversion/model_detection.h"
#include "conversion/zero_byte_check.h"
#include "support/conversion_fixture.h"
#include "support/ldraw_structure.h"

namespace kelvaro {
namespace {

// The model's result, or nothing when the conversion fails.
std::optional<std::string> Convert(std::string_view text, ResultKind kind) {
  // Detection runs first because the selection further down is built from the main block it finds.
  // A text in which it finds no model gives nothing, the same answer as a failed conversion, so a
  // caller can't tell the two apart; a test that needs the error itself uses ExpectFailureAt.
  const SourceList scene = SourceList::FromText(text);
  const DetectedModel model = DetectModel(scene);
  if (!model.holds_model) return std::nullopt;
  ResultList result;
  try {
    // The file name and the clock are the same on each call, so two conversions of the same text
    // can be compared as whole strings, which the cut test relies on.
    RunConversion(scene, model, Selection::Lines(model.main_block.first, model.main_block.end), kind, "m.pov",
                  testing::kTestClock, result);
  } catch (const Error&) {
    // Only the converter's own Error counts as a failed conversion. Any other exception passes
    // through and fails the calling test, so a crash-like fault is not mistaken for a proper
    // refusal.
    return std::nullopt;
  }
  return std::string(result.Text());
}

// Gathers the scenes that lie directly in the test data folder and in the fuzz seeds, which are
// found by a path relative to it: moving either folder breaks the lookup, and directory_iterator
// then throws. Subfolders are not entered. The order is whatever the file system gives, so no test
// may depend on it.
std::vector<std::filesystem::path> FixtureScenes() {
  std::vector<std::filesystem::path> scenes;
  for (const std::filesystem::path& folder : {std::filesystem::path(KELVARO_TEST_DATA_DIR),
                                              std::filesystem::path(KELVARO_TEST_DATA_DIR) / "../../fuzz/seeds"})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".pov") scenes.push_back(entry.path());
  return scenes;
}

// Binary mode keeps line ends and control bytes as they are on disk. A file that can't be opened
// reads as empty text rather than raising an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits with the converter's own SourceList, so a line here is the same line the converter counts
// and reports. The lines are copied into strings because the list ends with this function.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  const SourceList list = SourceList::FromText(text);
  for (std::size_t index = 0; index < list.size(); ++index) lines.emplace_back(list.Line(index));
  return lines;
}

TEST(SceneSoundness, EveryFixtureGivesASoundWholeModel) {
  const std::vector<std::filesystem::path> scenes = FixtureScenes();
  // Guards against passing for nothing: with the folders found but empty, the loop below would
  // check no scene at all.
  ASSERT_GE(scenes.size(), 6u);
  for (const std::filesystem::path& scene : scenes) {
    SCOPED_TRACE(scene.string());
    const std::optional<std::string> whole = Convert(ReadText(scene), ResultKind::kWholeModel);
    // Has to be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(whole.has_value());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // faults themselves.
    EXPECT_EQ(testing::WholeModelFaults(*whole), std::vector<std::string>{});
  }
}

// A scene cut short after any of its lines fails, or still holds the whole model.
// LeoCAD's scenes end with their last placement and nothing else, so a cut between
// two placements leaves a scene that cannot be told from a whole one: there the
// result must be the full one's first lines, every placement read whole.
TEST(SceneSoundness, EverySeedCutAfterAnyLineFailsOrGivesTheWholeModel) {
  // Each scene is converted once per line and per result kind, so the time grows with about the
  // square of a scene's length; a long fixture makes this test slow.
  for (const std::filesystem::path& path : FixtureScenes()) {
    SCOPED_TRACE(path.string());
    const std::vector<std::string> lines = SplitLines(ReadText(path));
    for (const ResultKind kind : {ResultKind::kClassic, ResultKind::kWholeModel}) {
      std::string text;
      // The full text is put together again from its lines, each ended by a plain newline, just as
      // the cuts are. A difference between the two results can then only come from the lines left
      // out, not from the file's own line ends.
      for (const std::string& line : lines) text += line + "\n";
      const std::optional<std::string> full = Convert(text, kind);
      ASSERT_TRUE(full.has_value());
      // LeoCAD scenes are recognised by the type of the layout that detection chose for the full
      // text. A cut may lose the lines that detection needs, so the choice is made once here and
      // not again for each cut.
      const bool leocad = dynamic_cast<const LeocadLayout*>(DetectModel(SourceList::FromText(text)).layout) != nullptr;
      std::string cut;
      // The cut holds the first `kept` lines: for a scene of three lines the loop tries 0, 1 and 2
      // of them. It starts with the empty text and stops short of the complete one, which is
      // already in `full`.
      for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        SCOPED_TRACE("cut after line " + std::to_string(kept));
        const std::optional<std::string> result = Convert(cut, kind);
        // A cut that gives no result passes without a check, since failing is one of the two
        // accepted outcomes.
        if (result && leocad) {
          EXPECT_TRUE(full->starts_with(*result));
        } else if (result) {
          // Equality can hold when the lines cut off add nothing to the model, such as a blank
          // line at the end.
          EXPECT_EQ(*result, *full);
        }
        // Appended after the check, so that the traced number matches the lines the cut held when
        // it was converted.
        cut += lines[kept] + "\n";
      }
    }
  }
}

TEST(SceneSoundness, AZeroByteFailsAtItsLine) {
  using namespace std::string_literals;
  // The `s` suffix is needed on the texts with a zero byte: a plain literal would be turned into a
  // string only up to that byte, and the case would test nothing.
  const struct {
    std::string text;
    // The 1-based line of the failure, or nothing where the check must not throw.
    std::optional<std::size_t> line;
  } cases[] = {
      {"a\nb\n", std::nullopt},
      {"a\n\0b\n"s, 2},
      {"a\nb\0\n"s, 2},
  };
  for (const auto& c : cases) {
    const SourceList scene = SourceList::FromText(c.text);
    if (!c.line) {
      EXPECT_NO_THROW(ThrowIfEndedByZeroByte(scene));
      continue;
    }
    try {
      ThrowIfEndedByZeroByte(scene);
      // Reached only when the check returns normally; without it, a check that never threw would
      // pass.
      ADD_FAILURE() << "no failure";
    } catch (const SceneError& error) {
      EXPECT_EQ(error.line(), *c.line);
      EXPECT_EQ(error.reason(), "the scene holds a zero byte here, and the text after it is not read");
    }
  }
}

// ---- Scenes that once gave unsound whole models ----

std::string LdviewObject(std::string_view identifier, std::string_view colour, bool seam = false) {
  // Takes five lines, or six with the seam matrix, and the expected line numbers of the failure
  // cases depend on that. The matrix has the identity first and the position 0,-24,0 last, the
  // same placement in the LDCad and L3P helpers, so kPlaced fits all three.
  return "\tobject {\n\t\t" + std::string(identifier) + "\n" +
         (seam ? "\t\tLDXSeamMatrix(40, 28, 40, 0, 10, -10)\n" : "") +
         "\t\tmatrix <1,0,0,0,1,0,0,0,1,0,-24,0>\n\t\t#if (version >= 3.1) material #else texture #end { LDXColor" +
         std::string(colour) + " }\n\t}\n";
}

// Adds the #declare line before the body, and a closing brace and a blank line after it. The body
// must end with a newline, or the brace joins its last line.
std::string LdviewBlock(std::string_view identifier, std::string_view body) {
  return "#declare " + std::string(identifier) + " = union {\n" + std::string(body) + "}\n\n";
}

std::string LdviewScene(std::string_view blocks) {
  return "// Generated By: LDView 4.4\n// Input LDraw File: main.ldr\n" + std::string(blocks) +
         "object {\n\tLDX_main_dot_ldr\n}\n";
}

// The ruler and the identifier are given apart so that they can disagree: the cases put two
// identifiers under one ruler name, or leave the ruler empty. The results expect the sub-model's
// name to follow the ruler.
std::string LdcadBlock(std::string_view ruler, std::string_view identifier, std::string_view body) {
  return "//-----" + std::string(ruler) + "-----\n#declare " + std::string(identifier) + "=union {\n" +
         std::string(body) + "}\n\n";
}

// Five lines, with the matrix on the third, which is the line the failure cases expect to be
// reported.
std::string LdcadObject(std::string_view identifier, std::string_view colour) {
  return " object {\n  " + std::string(identifier) + "\n  matrix <1,0,0,0,1,0,0,0,1,0,-24,0>\n  material {ldMat" +
         std::string(colour) + "}\n }\n";
}

std::string LdcadScene(std::string_view blocks) {
  return "//Generated by LDCad 1.6b\n//Main file: D:\\m\\house.ldr\n\n"
         "//-----3005.dat-----\n//Credits for: C:\\LDraw\\parts\\3005.dat\n#declare sf_3005_dot_dat=mesh2 {\n}\n\n" +
         std::string(blocks) + "sf_house_dot_ldr\n";
}

// The heading tells a model from a sub-model: the cases pass "Model main.ldr" or "Submodel
// sub.ldr".
std::string L3pBlock(std::string_view heading, std::string_view identifier, std::string_view body) {
  return "//// " + std::string(heading) + "\n#declare " + std::string(identifier) + " = union {\n" + std::string(body) +
         "}\n\n";
}

// The whole placement is on one line, so a fault in its name is reported at that same line. The
// colour is fixed at 4.
std::string L3pObject(std::string_view identifier) {
  return "\tobject { " + std::string(identifier) + " matrix <1,0,0,0,1,0,0,0,1,0,-24,0> material { L3Color4 } }\n";
}

// Nothing follows the blocks here, unlike the LDView and LDCad scenes, which end by placing the
// main model.
std::string L3pScene(std::string_view blocks) {
  return "// Generated by L3P v1.4\n// Input file: C:\\m\\main.ldr\n" + std::string(blocks);
}

// The placement stands at the top level, with no block around it. The colour goes in unchanged, so
// a case can name a texture that is not declared.
std::string LeocadScene(std::string_view colour) {
  return "#declare lc_Black = texture { pigment { rgb <0, 0, 0> } }\nobject {\n lc_3005_dat\n texture { " +
         std::string(colour) + " }\n matrix <1,0,0,0,1,0,0,0,1,0,0,0>\n}\n";
}

// A scene that must convert into a sound whole model. The list need not be complete: the result
// may hold other lines between those named.
struct SoundCase {
  const char* name;
  std::string scene;
  std::vector<std::string> lines;  ///< lines the whole model holds, in this order
};

// The lines' places in the result, in order; fails where one is missing.
void ExpectLinesInOrder(const std::vector<std::string>& result, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const std::string& line : wanted) {
    while (at < result.size() && result[at] != line) ++at;
    EXPECT_LT(at, result.size()) << "missing in order: " << line;
    // Stops at the first missing line, as the search has used up the result and every later line
    // would be reported missing too.
    if (at == result.size()) return;
    ++at;
  }
}

// The placement used by the helpers as an LDraw line holds it: position first, then the nine
// matrix numbers. The blanks count, because lines are compared whole. With an identity matrix, a
// mix-up of rows and columns would not show here.
const std::string kPlaced = "    0  -24    0     1    0    0     0    1    0     0    0    1";

// Covers names, comments and colours that could be written as something else than they are.
// Control characters must come out as visible text such as \x0B, and a comment that looks like a
// FILE or !DATA line must not open a section.
TEST(SceneSoundness, WholeModelsOfHostileScenesAreSound) {
  // File names are compared without regard to case, and a clash puts a number before the
  // extension. With rulers sub.ldr, Sub.ldr, sub_2.ldr and SUB.ldr, the first keeps its name, the
  // second becomes Sub_2.ldr, the third now clashes with that and becomes sub_2_2.ldr, and the
  // fourth finds _2 taken and becomes SUB_3.ldr. Parts count as well: a sub-model called 3005.dat
  // becomes 3005_2.dat when the part is used.
  const SoundCase cases[] = {
      {"comments stay comments",
       LdviewScene(
           LdviewBlock("LDX_main_dot_ldr", "// FILE\tx\n// !DATA x\n//0 FILE x\n//1 4 0 0 0 1 0 0 0 1 0 0 0 1 y.dat\n" +
                                               LdviewObject("LDX_3001_dot_dat", "4", true))),
       {"0 // !DATA x", "0 0 FILE x", "0 1 4 0 0 0 1 0 0 0 1 0 0 0 1 y.dat", "1   4" + kPlaced + "   3001.dat"}},
      // Some readers take VT and FF for blanks, or end a line at them: no comment
      // may open a section or hold one, however it is spelt.
      {"L3P comments with control characters",
       L3pScene(L3pBlock("Model main.ldr", "main_dot_ldr",
                         "//\vFILE x\n// \fFILE y\n//FILE\vz\n//\fNOFILE\n// \v!DATA d\n"
                         "// Author: a\vb\x1B[31m\x7F\n//\tName:\tmain.ldr\n" +
                             L3pObject("_3001_dot_dat") +
                             "\t// 3\t16\t0 0 0\t1 0 0\t1 0 1\n\t// 3 16 0 0 0 1 0 0 1 0 1\v\n")),
       {"0 // !DATA d", "0 Author: a\\x0Bb\\x1B[31m\\x7F", "0 Name: main.ldr", "1   4" + kPlaced + "   3001.dat",
        "3 16 0 0 0 1 0 0 1 0 1", "0 // 3 16 0 0 0 1 0 0 1 0 1\\x0B"}},
      {"LDView comments with control characters",
       LdviewScene(LdviewBlock("LDX_main_dot_ldr", "//\vFILE x\n//\f!DATA y\n// Author:\v\f\x01z\n" +
                                                       LdviewObject("LDX_3001_dot_dat", "4", true))),
       {"0 // !DATA y", "0 Author:\\x0B\\x0C\\x01z", "1   4" + kPlaced + "   3001.dat"}},
      {"a LeoCAD colour name with control characters, kept in a note",
       LeocadScene("lc_Foo\v\x1B[2J"),
       {"0 // lc_Foo\\x0B\\x1B[2J is not a known colour name: written as 16"}},
      {"an L3P name that decodes to characters LDraw names may hold",
       L3pScene(L3pBlock("Model main.ldr", "main_dot_ldr", L3pObject("a_2B_b_20_c_dot_dat"))),
       {"1   4" + kPlaced + "   a+b c.dat"}},
      {"LDView names that differ only in case",
       LdviewScene(LdviewBlock("LDX_Sub_dot_ldr", LdviewObject("LDX_3001_dot_dat", "4", true)) +
                   LdviewBlock("LDX_sub_dot_ldr", LdviewObject("LDX_3002_dot_dat", "4", true)) +
                   LdviewBlock("LDX_main_dot_ldr",
                               LdviewObject("LDX_Sub_dot_ldr", "16") + LdviewObject("LDX_sub_dot_ldr", "16"))),
       {"0 FILE main.ldr", "1  16" + kPlaced + "   Sub.ldr", "1  16" + kPlaced + "   sub_2.ldr", "0 FILE Sub.ldr",
        "0 FILE sub_2.ldr"}},
      {"a sub-model named like the main model",
       LdviewScene(LdviewBlock("LDX_other", "// Name: main.ldr\n" + LdviewObject("LDX_3001_dot_dat", "4", true)) +
                   LdviewBlock("LDX_main_dot_ldr", LdviewObject("LDX_other", "16"))),
       {"0 FILE main.ldr", "1  16" + kPlaced + "   other", "0 FILE other"}},
      {"a sub-model once placed with a seam matrix keeps its section",
       LdviewScene(LdviewBlock("LDX_sub_dot_ldr", LdviewObject("LDX_3001_dot_dat", "4", true)) +
                   LdviewBlock("LDX_main_dot_ldr",
                               LdviewObject("LDX_sub_dot_ldr", "16", true) + LdviewObject("LDX_sub_dot_ldr", "16"))),
       {"0 FILE main.ldr", "1  16" + kPlaced + "   sub.ldr", "1  16" + kPlaced + "   sub.ldr", "0 FILE sub.ldr"}},
      {"sub-models named like LGEO's and LDView's own pieces",
       LdviewScene(
           LdviewBlock("LDX_wing_slope", LdviewObject("LDX_3001_dot_dat", "4", true)) +
           LdviewBlock("LDX_x_in_part", LdviewObject("LDX_3001_dot_dat", "4", true)) +
           LdviewBlock("LDX_main_dot_ldr", LdviewObject("LDX_wing_slope", "16") + LdviewObject("LDX_x_in_part", "16"))),
       {"1  16" + kPlaced + "   wing_slope", "1  16" + kPlaced + "   x_in_part", "0 FILE wing_slope",
        "0 FILE x_in_part"}},
      {"two LDCad blocks under one ruler name",
       LdcadScene(LdcadBlock("sub.ldr", "sf_a", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("sub.ldr", "sf_b", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("house.ldr", "sf_house_dot_ldr", LdcadObject("sf_a", "16") + LdcadObject("sf_b", "16"))),
       {"0 FILE house.ldr", "1  16" + kPlaced + "   sub.ldr", "1  16" + kPlaced + "   sub_2.ldr", "0 FILE sub.ldr",
        "0 FILE sub_2.ldr"}},
      {"LDCad blocks under one ruler name, and one under a name the renaming gives",
       LdcadScene(LdcadBlock("sub.ldr", "sf_a", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("Sub.ldr", "sf_b", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("sub_2.ldr", "sf_c", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("SUB.ldr", "sf_d", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("house.ldr", "sf_house_dot_ldr",
                             LdcadObject("sf_a", "16") + LdcadObject("sf_b", "16") + LdcadObject("sf_c", "16") +
                                 LdcadObject("sf_d", "16"))),
       {"0 FILE house.ldr", "1  16" + kPlaced + "   sub.ldr", "1  16" + kPlaced + "   Sub_2.ldr",
        "1  16" + kPlaced + "   sub_2_2.ldr", "1  16" + kPlaced + "   SUB_3.ldr", "0 FILE sub.ldr", "0 FILE Sub_2.ldr",
        "0 FILE sub_2_2.ldr", "0 FILE SUB_3.ldr"}},
      {"an LDCad sub-model named like the part it uses",
       LdcadScene(LdcadBlock("3005.dat", "sf_mine", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("house.ldr", "sf_house_dot_ldr", LdcadObject("sf_mine", "16"))),
       {"0 FILE house.ldr", "1  16" + kPlaced + "   3005_2.dat", "0 FILE 3005_2.dat",
        "1   4" + kPlaced + "   3005.dat"}},
      {"an LDCad model kept in a folder named like the library's",
       "//Generated by LDCad 1.6b\n//Main file: D:\\P\\m.ldr\n\n" +
           LdcadBlock("m.ldr", "sf_m_dot_ldr", LdcadObject("sf_3005_dot_dat", "4"))
               .insert(18, "//Credits for: D:\\P\\m.ldr\n") +
           "sf_m_dot_ldr\n",
       {"1   4" + kPlaced + "   3005.dat"}},
      {"an LDCad block without a name",
       LdcadScene(LdcadBlock("", "sf_", LdcadObject("sf_3005_dot_dat", "4")) +
                  LdcadBlock("house.ldr", "sf_house_dot_ldr", LdcadObject("sf_", "16"))),
       {"0 FILE house.ldr", "1  16" + kPlaced + "   model.ldr", "0 FILE model.ldr"}},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> whole = Convert(c.scene, ResultKind::kWholeModel);
    ASSERT_TRUE(whole.has_value());
    // The whole text is printed on a failure, since a fault alone seldom shows which line of the
    // scene led to it.
    EXPECT_EQ(testing::WholeModelFaults(*whole), std::vector<std::string>{}) << *whole;
    ExpectLinesInOrder(SplitLines(*whole), c.lines);
    // The classic result may fail where a section has no name; what it writes is sound text.
    const std::optional<std::string> classic = Convert(c.scene, ResultKind::kClassic);
    // A failed classic conversion is accepted here without a look at its reason; the failure tests
    // below check reasons.
    if (classic) {
      EXPECT_EQ(testing::LineFaults(*classic), std::vector<std::string>{}) << *classic;
    }
  }
}

// The model's block converted fails at the line (1-based) with the reason; with
// an empty reason, it converts into sound text.
void ExpectFailureAt(std::string_view text, ResultKind kind, std::size_t line, std::string_view reason) {
  // Repeats the steps of Convert because that function drops the error whose line and reason are
  // needed here. It doesn't ask whether a model was found, so the text must be one in which
  // detection finds a model.
  const SourceList scene = SourceList::FromText(text);
  const DetectedModel model = DetectModel(scene);
  ResultList result;
  try {
    RunConversion(scene, model, Selection::Lines(model.main_block.first, model.main_block.end), kind, "m.pov",
                  testing::kTestClock, result);
    // Reached only when the conversion succeeds, so a reason that was expected fails here and the
    // written text is shown.
    EXPECT_EQ(reason, "") << "no failure:\n" << result.Text();
    EXPECT_EQ(testing::LineFaults(result.Text()), std::vector<std::string>{});
  } catch (const SceneError& error) {
    // With an empty reason expected, an error that arrives here still fails the test, as its own
    // reason is compared with the empty one. Errors of other types are not caught and fail the
    // test as well.
    EXPECT_EQ(error.line(), line);
    EXPECT_EQ(error.reason(), reason);
  }
}

// A scene that must fail, with the exact wording of the message: changing a message in the
// converter means changing it here.
struct FailureCase {
  const char* name;
  std::string scene;
  std::size_t line;  ///< 1-based
  std::string reason;
};

TEST(SceneSoundness, HostileScenesFailAtTheirLine) {
  const FailureCase cases[] = {
      {"an LDView colour that is a word",
       LdviewScene(LdviewBlock("LDX_main_dot_ldr", LdviewObject("LDX_3001_dot_dat", "Foo", true))), 7,
       "the colour \"Foo\" is neither a number nor a known name"},
      {"an LDCad colour that is a word",
       LdcadScene(LdcadBlock("house.ldr", "sf_house_dot_ldr", LdcadObject("sf_3005_dot_dat", "Foo"))), 13,
       "the colour \"Foo\" is neither a number nor a known name"},
      {"an LDView placement of no file", LdviewScene(LdviewBlock("LDX_main_dot_ldr", LdviewObject("LDX_", "4", true))),
       7, "the placement names no part or model file"},
      {"an LDCad placement of no file",
       LdcadScene(LdcadBlock("house.ldr", "sf_house_dot_ldr", LdcadObject("sf_", "4"))), 13,
       "the placement names no part or model file"},
      {"a LeoCAD position too large for a number once scaled",
       "#declare lc_Black = texture { pigment { rgb <0, 0, 0> } }\nobject {\n lc_3005_dat\n texture { lc_Black }\n"
       " matrix <1,0,0,0,1,0,0,0,1,1e307,0,0>\n}\n",
       5, "Floating point overflow"},
      {"a sub-model that places itself",
       LdviewScene(LdviewBlock("LDX_sub_dot_ldr", LdviewObject("LDX_sub_dot_ldr", "16")) +
                   LdviewBlock("LDX_main_dot_ldr", LdviewObject("LDX_sub_dot_ldr", "16"))),
       6, "placing \"sub.ldr\" here makes a file of the model place itself"},
      {"sub-models that place each other",
       LdcadScene(LdcadBlock("a.ldr", "sf_a", LdcadObject("sf_b", "16")) +
                  LdcadBlock("b.ldr", "sf_b", LdcadObject("sf_a", "16")) +
                  LdcadBlock("house.ldr", "sf_house_dot_ldr", LdcadObject("sf_a", "16"))),
       22, "placing \"a.ldr\" here makes a file of the model place itself"},
      {"an LDView scene cut inside its model's block",
       "// Generated By: LDView 4.4\n// Input LDraw File: main.ldr\n" +
           LdviewBlock("LDX_main_dot_ldr", LdviewObject("LDX_3001_dot_dat", "4", true)).substr(0, 60),
       3, "the model's block that begins here is not closed: the scene ends inside it"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ResultKind kind : {ResultKind::kClassic, ResultKind::kWholeModel}) {
      // A circle only exists among sections.
      if (kind == ResultKind::kClassic && std::string_view(c.reason).starts_with("placing")) continue;
      // Circle cases are told apart only by a reason that starts with "placing", so a new one
      // needs that wording or it is also tried as a classic result.
      ExpectFailureAt(c.scene, kind, c.line, c.reason);
    }
  }
}

// L3P's "_XX_" stands for any byte; a name that decodes to a control character
// would break its line or write a line of the scene's choosing, in either result.
TEST(SceneSoundness, NamesWithControlCharactersFailAtTheirLine) {
  // The heading that marks the main model's block in each L3P scene below.
  const std::string kMain = "Model main.ldr";
  // In the first case x_0D__0A_0_20_FILE_20_evil_dot_ldr decodes to x, a line break and "0 FILE
  // evil.ldr", which would open a section if written as it is. The reasons hold a backslash and
  // digits, not the byte. In the scenes, \v and \f are used because a \x escape takes in every hex
  // digit after it: \x0C4 would not be a form feed and a 4.
  const struct {
    const char* name;
    std::string scene;
    std::size_t line;            ///< 1-based
    std::string classic_reason;  ///< empty: the classic result converts
    // Kept apart from the classic reason because the two results can refuse one scene differently:
    // the last case has its colour refused for the control character in one and as an unknown name
    // in the other. The line is shared.
    std::string whole_reason;
  } cases[] = {
      {"a line break that injects a section",
       L3pScene(L3pBlock(kMain, "main_dot_ldr", L3pObject("x_0D__0A_0_20_FILE_20_evil_dot_ldr"))), 5,
       "the name \"x\\x0D\\x0A0 FILE evil.ldr\" holds a control character",
       "the name \"x\\x0D\\x0A0 FILE evil.ldr\" holds a control character"},
      {"a zero byte", L3pScene(L3pBlock(kMain, "main_dot_ldr", L3pObject("a_00_b_dot_dat"))), 5,
       "the name \"a\\x00b.dat\" holds a control character", "the name \"a\\x00b.dat\" holds a control character"},
      {"a tab, an escape and a delete",
       L3pScene(L3pBlock(kMain, "main_dot_ldr", L3pObject("a_09__1B__5B_2J_7F__dot_dat"))), 5,
       "the name \"a\\x09\\x1B[2J\\x7F.dat\" holds a control character",
       "the name \"a\\x09\\x1B[2J\\x7F.dat\" holds a control character"},
      {"a sub-model's identifier",
       L3pScene(L3pBlock("Submodel sub.ldr", "sub_0A_x_dot_ldr", L3pObject("_3001_dot_dat")) +
                L3pBlock(kMain, "main_dot_ldr", L3pObject("sub_0A_x_dot_ldr"))),
       10, "the name \"sub\\x0Ax.ldr\" holds a control character",
       "the name \"sub\\x0Ax.ldr\" holds a control character"},
      {"a sub-model's name in its comment, which only its section uses",
       L3pScene(L3pBlock("Submodel sub.ldr", "sub_dot_ldr", "// FILE sub\v.ldr\n" + L3pObject("_3001_dot_dat")) +
                L3pBlock(kMain, "main_dot_ldr", L3pObject("sub_dot_ldr"))),
       4, "", "the name \"sub\\x0B.ldr\" holds a control character"},
      {"a part named with a control character by a scene of no known writer",
       "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x\vy matrix <1,0,0,0,1,0,0,0,1,0,0,0> texture { "
       "Color4 } }\n}\n",
       3, "the name \"x\\x0By\" holds a control character", "the name \"x\\x0By\" holds a control character"},
      {"and its colour",
       "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,0,0,0> texture { "
       "Color\f4 } }\n}\n",
       3, "the colour \"\\x0C4\" holds a control character",
       "the colour \"\\x0C4\" is neither a number nor a known name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both kinds run for each case, also where the classic reason is empty: there the conversion
    // must succeed and its lines must be sound.
    ExpectFailureAt(c.scene, ResultKind::kClassic, c.line, c.classic_reason);
    ExpectFailureAt(c.scene, ResultKind::kWholeModel, c.line, c.whole_reason);
  }
}

}  // namespace
}  // namespace kelvaro

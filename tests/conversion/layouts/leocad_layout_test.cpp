// Scenes as LeoCAD's exporters write them: no name and no comments, a top-level
// object per placement in LeoCAD's units and axes, colours by name.

#include "conversion/layouts/leocad_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/model_detection.h"
#include "support/conversion_fixture.h"

namespace kelvaro {
namespace {

// Given as the file name of the conversions below, so it turns up in the first header line they
// expect.
constexpr std::string_view kSceneName = "castle.pov";
const std::string kGenerated = testing::GeneratedLine(kSceneName);
using testing::kByLine;

// The 2019 form, with an LGEO part and colours the table lacks.
constexpr std::string_view kCastle = R"scene(
#version 3.7;

global_settings {
  assumed_gamma 1.0
}

#declare lc_Black = texture { pigment { rgb <0.019608, 0.074510, 0.113725> } finish { ambient 0.1 phong 0.2 phong_size 20 } }
#declare lc_Light_Bluish_Gray = texture { pigment { rgb <0.627451, 0.647059, 0.662745> } finish { ambient 0.1 phong 0.2 phong_size 20 } }
#declare lc_Main_Colour = texture { pigment { rgb <1.000000, 1.000000, 0.501961> } finish { ambient 0.1 phong 0.2 phong_size 20 } }
#declare lc_Mystery_Red = texture { pigment { rgb <0.800000, 0.100000, 0.050000> } finish { ambient 0.1 phong 0.2 phong_size 20 } }

#declare lc_3005_dat = mesh {
  smooth_triangle { <0., 0., 0.>, <0., 0., 1.>, <1., 0., 0.>, <0., 0., 1.>, <0., 1., 0.>, <0., 0., 1.> }
}

#declare lc_3005_dat_clear = lc_3005_dat

camera {
  perspective
  right x * image_width / image_height
  location <-2.01388, 2.01388, 1.56694>
  look_at <0, 0, 0.56>
}

background { color rgb <1, 1, 1> }

object {
 lc_3005_dat
 texture { lc_Black }
 matrix <-1.0000, -0.0000, -0.0000, -0.0000, -1.0000, -0.0000, 0.0000, 0.0000, 1.0000, -0.4000, -1.2000, -8.6400>
}
object {
 lc_3005_dat_clear
 texture { lc_Light_Bluish_Gray }
 matrix <0.0000, -1.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 1.2000, 0.8000, 0.3200>
}
object {
 lg_0313
 texture { lg_bluish_grey }
 matrix <-0.7071, -0.7071, 0.0000, 0.7071, -0.7071, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 1.2345, 0.0000>
}
object {
 lc_3062B
 texture { lc_Mystery_Red }
 matrix <-0.9659, -0.2588, 0.0000, 0.2588, -0.9659, 0.0000, 0.0000, 0.0000, 1.0000, -0.1601, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lc_Mystery_Red }
 matrix <-0.8660, -0.5000, 0.0000, 0.5000, -0.8660, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lc_Main_Colour }
 matrix <-1.0000, 0.0000, 0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0001, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lg_pearl_gold }
 matrix <-1.0000, 0.0000, 0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lc_Unknown }
 matrix <-1.0000, 0.0000, 0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>
}
)scene";

TEST(LeocadLayout, UndoesLeocadsAxesAndUnits) {
  // The texts are in the order of the scene's matrix, nine turning values and then the position;
  // the numbers start with the position. Its x is 25 times the scene's second coordinate, y is -25
  // times the third and z is 25 times the first. In the unturned case -0.4, -1.2, -8.64 thus
  // becomes -30, 216, -10. The turning values are reordered and partly negated to match, so -1,
  // -1, 1 on the diagonal gives the identity.
  const struct {
    const char* name;
    std::array<std::string_view, 12> texts;
    LDrawNumbers numbers;
  } cases[] = {
      {"unturned",
       {"-1.0000", "-0.0000", "-0.0000", "-0.0000", "-1.0000", "-0.0000", "0.0000", "0.0000", "1.0000", "-0.4000",
        "-1.2000", "-8.6400"},
       {-30, 216, -10, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"quarter turn",
       {"0.0000", "-1.0000", "0.0000", "1.0000", "0.0000", "0.0000", "0.0000", "0.0000", "1.0000", "1.2000", "0.8000",
        "0.3200"},
       {20, -8, 30, 0, 0, 1, 0, 1, 0, -1, 0, 0}},
      {"eighth turn snaps to 0.707107; the position is 25 times the decimal, exactly",
       {"-0.7071", "-0.7071", "0.0000", "0.7071", "-0.7071", "0.0000", "0.0000", "0.0000", "1.0000", "0.0000", "1.2345",
        "0.0000"},
       {30.8625, 0, 0, 0.707107, 0, 0.707107, 0, 1, 0, -0.707107, 0, 0.707107}},
      {"a twelfth turn snaps to 0.866025 and 0.5",
       {"-0.8660", "-0.5000", "0.0000", "0.5000", "-0.8660", "0.0000", "0.0000", "0.0000", "1.0000", "0.0000", "0.0000",
        "0.0000"},
       {0, 0, 0, 0.866025, 0, 0.5, 0, 1, 0, -0.5, 0, 0.866025}},
      {"other angles stay as printed",
       {"-0.9659", "-0.2588", "0.0000", "0.2588", "-0.9659", "0.0000", "0.0000", "0.0000", "1.0000", "-0.1601",
        "0.0000", "0.0000"},
       {0, 0, -4.0025, 0.9659, 0, 0.2588, 0, 1, 0, -0.2588, 0, 0.9659}},
      {"no snapping where it would break orthonormality",
       {"0.7071", "0.7071", "0.7071", "0.0000", "1.0000", "0.0000", "0.0000", "0.0000", "1.0000", "0.0001", "0.0000",
        "0.0000"},
       {0, 0, 0.0025, -1, 0, -0.7071, 0, 1, 0.7071, 0, 0, -0.7071}},
  };
  // Four printed decimals lose precision, so 0.7071 is restored to 0.707107 when the whole matrix
  // stays orthonormal. In the last case a row holds 0.7071 three times, whose squares add up to
  // about 1.5, so the printed values are kept. The angle with 0.9659 is no snapping candidate
  // either.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LDrawNumbers numbers{};
    ASSERT_TRUE(LeocadToLDraw(c.texts, numbers));
    // Compared without tolerance, so 1.2345 times 25 has to be 30.8625 itself. A zero printed as
    // -0.0000 still passes, because both zeros compare equal.
    for (std::size_t k = 0; k < numbers.size(); ++k) EXPECT_EQ(numbers[k], c.numbers[k] + 0.0) << k;
  }
  LDrawNumbers numbers{};
  // A single text that is no number, here in the position, makes the whole conversion return
  // false.
  std::array<std::string_view, 12> texts{"1", "0", "0", "0", "1", "0", "0", "0", "1", "0", "x", "0"};
  EXPECT_FALSE(LeocadToLDraw(texts, numbers));
}

// The prefix goes, and so do the endings _dat and _clear, so the clear variant names the same file
// as the plain one. The case of letters in the number is kept, as in 3062B.
TEST(LeocadLayout, PartFiles) {
  EXPECT_EQ(LeocadPartFile("lc_3001"), "3001.dat");
  EXPECT_EQ(LeocadPartFile("lc_3005_dat"), "3005.dat");
  EXPECT_EQ(LeocadPartFile("lc_3005_dat_clear"), "3005.dat");
  EXPECT_EQ(LeocadPartFile("lc_3062B"), "3062B.dat");
}

TEST(LeocadLayout, NamedAfterTheSceneFile) {
  const SourceList scene = SourceList::FromText(kCastle);
  const DetectedModel unnamed = DetectModel(scene);
  // The layout is told apart by its type, so the later checks cannot pass by way of another
  // layout.
  EXPECT_NE(dynamic_cast<const LeocadLayout*>(unnamed.layout), nullptr);
  EXPECT_EQ(unnamed.input_name, "");
  // Only the last extension gives way to .ldr, so the middle part b3f0662 stays in the name.
  // Without a file name, as above, the model stays unnamed.
  EXPECT_EQ(DetectModel(scene, {.file_name = "/home/me/castle.b3f0662.pov"}).input_name, "castle.b3f0662.ldr");
  // A backslash path loses its folders too, and a name without an extension simply gains .ldr.
  EXPECT_EQ(DetectModel(scene, {.file_name = "C:\\scenes\\castle"}).recorded_name, "castle.ldr");
  // The model's lines: from the first placement to the end of the last.
  EXPECT_EQ(scene.Line(unnamed.main_block.first), "object {");
  EXPECT_EQ(scene.Line(unnamed.main_block.first + 1), " lc_3005_dat");
  // The end is one past the last line, and this scene closes with the brace of its last object.
  EXPECT_EQ(unnamed.main_block.end, scene.size());
}

TEST(LeocadLayout, EveryPlacementWithItsColourAndANoteWhereTheColourIsGuessed) {
  // Eight placements in scene order, with a note before the first use of a guessed colour; the
  // second part in lc_Mystery_Red gets none. A colour without any declaration, lc_Unknown, has no
  // rgb to compare and falls back to 16, whereas lc_Main_Colour is known to be 16 and needs no
  // note. The leading zero of lg_0313 is dropped from the file name.
  const std::vector<std::string> placements = {
      "1   0  -30  216  -10     1    0    0     0    1    0     0    0    1   3005.dat",
      "1  71   20   -8   30     0    0    1     0    1    0    -1    0    0   3005.dat",
      "1  71 30.8625    0    0  0.707107    0 0.707107     0    1    0  -0.707107    0 0.707107   313.dat",
      "0 // lc_Mystery_Red is not a known colour name: written as the nearest by its rgb, 184 (Metallic Bright Red)",
      "1 184    0    0 -4.0025  0.9659    0 0.2588     0    1    0  -0.2588    0 0.9659   3062B.dat",
      "1 184    0    0    0  0.866025    0  0.5     0    1    0  -0.5    0 0.866025   3005.dat",
      "1  16    0    0 0.0025     1    0    0     0    1    0     0    0    1   3005.dat",
      "0 // lg_pearl_gold is LGEO's name for more than one LDraw colour: written as 142",
      "1 142    0    0    0     1    0    0     0    1    0     0    0    1   3005.dat",
      "0 // lc_Unknown is not a known colour name: written as 16",
      "1  16    0    0    0     1    0    0     0    1    0     0    0    1   3005.dat",
  };
  // The scene is a single flat model, and both kinds must give the same lines for it.
  for (const ResultKind kind : {ResultKind::kClassic, ResultKind::kWholeModel}) {
    std::vector<std::string> expected = {kGenerated, kByLine, ""};
    expected.insert(expected.end(), placements.begin(), placements.end());
    EXPECT_EQ(testing::ConvertText(kCastle, kind, kSceneName), expected);
  }
}

// A colour that lets light through ("filter") is matched among the translucent colours.
TEST(LeocadLayout, AnUnknownTranslucentColourTakesTheNearestTranslucentOne) {
  // The scene in the scene conversion test declares lc_Red with the same rgb and no filter, and it
  // converts to colour 4. Here the filter alone moves the search to the translucent colours, which
  // leads to 36.
  constexpr std::string_view kGlass =
      "#declare lc_Mystery_Glass = texture { pigment { rgb <0.788235, 0.101961, 0.035294> filter 0.9 } }\n"
      "object {\n lc_3001\n texture { lc_Mystery_Glass }\n"
      " matrix <1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>\n}\n";
  const std::vector<std::string> lines = testing::ConvertText(kGlass, ResultKind::kClassic, kSceneName);
  // Three header lines, the note and the placement; checked first because the lines are then read
  // by index.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3],
            "0 // lc_Mystery_Glass is not a known colour name: written as the nearest by its rgb, 36 (Trans Red)");
  // The space after 36 makes sure the number ends there.
  EXPECT_TRUE(lines[4].starts_with("1  36 ")) << lines[4];
}

TEST(LeocadLayout, NeedsItsColoursAndItsObjects) {
  // Objects alone, or colours alone, are some other scene.
  for (const std::string_view scene :
       {"object {\n lc_3001\n texture { lc_Red }\n matrix <1,0,0,0,1,0,0,0,1,0,0,0>\n}\n",
        "#declare lc_Red = texture { pigment { rgb <1, 0, 0> } }\nobject {\n other\n matrix "
        "<1,0,0,0,1,0,0,0,1,0,0,0>\n}\n"}) {
    EXPECT_EQ(dynamic_cast<const LeocadLayout*>(DetectModel(SourceList::FromText(scene)).layout), nullptr) << scene;
  }
}

TEST(LeocadLayout, ANameOfTwoEditionsIsTheCodeNearerItsDeclaredRgb) {
  const struct {
    const char* declaration;
    const char* code;
  } cases[] = {
      // The 2019 layout, with the earlier colour file and with the current one.
      {"#declare lc_Trans_Black = texture { pigment { rgb <0.388235, 0.372549, 0.321569> filter 0.9 } }", "40"},
      {"#declare lc_Trans_Black = texture { pigment { rgb <0.129412, 0.129412, 0.129412> filter 0.9 } }", "10375"},
      {"#declare lc_Light_Orange = texture { pigment { rgb <0.976471, 0.729412, 0.380392> } }", "125"},
      {"#declare lc_Light_Orange = texture { pigment { rgb <0.972549, 0.603922, 0.223529> } }", "121"},
      // Without an rgb, the earlier meaning.
      {"#declare lc_Flat_Silver = texture { finish { ambient 0.1 } }", "179"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declaration);
    // The word #declare and its space take 9 characters, so the name starts at index 9. For
    // lc_Trans_Black the next space is at 23, which leaves 14 characters.
    const std::string name = std::string(c.declaration).substr(9, std::string(c.declaration).find(' ', 9) - 9);
    // The declaration and an object that uses it are both needed for the scene to be recognised as
    // this layout.
    const SourceList scene = SourceList::FromText(std::string(c.declaration) + "\nobject {\n lc_3001\n texture { " +
                                                  name + " }\n matrix <1,0,0,0,1,0,0,0,1,0,0,0>\n}\n");
    const DetectedModel model = DetectModel(scene);
    ResultList result;
    // Only the placement is selected. The declaration stands before the main block, so its rgb has
    // to be found although its line is not among those converted.
    RunConversion(scene, model, Selection::Lines(model.main_block.first, model.main_block.end), ResultKind::kClassic,
                  "castle.pov", testing::kTestClock, result);
    // Header and placement only: choosing between two codes of a known name writes no note.
    ASSERT_EQ(result.Lines().size(), 4u);
    const std::string line = result.Lines()[3];
    // The colour is padded to a column width, so it is cut out between spaces and not at fixed
    // positions. In a line starting with 1, two spaces and 40 it runs from index 3 up to 5, and a
    // five-digit code is read the same way.
    const std::size_t colour = line.find_first_not_of(' ', 1);
    EXPECT_EQ(line.substr(colour, line.find(' ', colour) - colour), c.code);
  }
}

}  // namespace
}  // namespace kelvaro

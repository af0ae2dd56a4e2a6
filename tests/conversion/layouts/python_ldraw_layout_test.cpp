// Scenes as python-ldraw's ldr2pov writes them: no header, a "scene" union of
// objects coloured by rgb alone, the matrix over four lines.

#include "conversion/layouts/python_ldraw_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/error.h"
#include "conversion/model_detection.h"
#include "support/conversion_fixture.h"

namespace kelvaro {
namespace {

// Two objects cover both colour cases: the first has an rgb pigment, the second has none. The
// closing line places the whole union again with y negated, and the expected results below hold no
// line for it and no trace of that flip.
constexpr std::string_view kCar = R"scene(#include "colors.inc"

// Part 1-4CYLI

#declare part1_4CYLI = union {
}

#declare scene = union {
object {
part3068B
  pigment { color rgb <0.7, 0.0, 0.0> }
matrix <0.000, 0.000, -1.000,
0.000, 1.000, 0.000,
1.000, 0.000, 0.000,
10.000, -8.000, -90.500>}

object {
part1_4CYLI
matrix <1.000, 0.000, 0.000,
0.000, 1.000, 0.000,
0.000, 0.000, 1.000,
0.000, 0.000, 0.000>}
}

object { scene matrix <1,0,0, 0,-1,0, 0,0,1, 0,0,0> }
)scene";

TEST(PythonLdrawLayout, EveryPlacementWithTheColourNearestItsRgb) {
  const SourceList scene = SourceList::FromText(kCar);
  const DetectedModel model = DetectModel(scene, {.file_name = "/tmp/car.pov"});
  EXPECT_NE(dynamic_cast<const PythonLdrawLayout*>(model.layout), nullptr);
  EXPECT_EQ(model.FileName(), "car.ldr");
  ResultList result;
  RunConversion(scene, model, Selection::Lines(0, scene.size()), ResultKind::kWholeModel, "car.pov",
                testing::kTestClock, result);
  const std::vector<std::string> lines = result.Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3],
            "0 // python-ldraw keeps no colour codes: each colour is the one with the rgb the scene gives, to one "
            "decimal, in LDraw's colour file of 2024-03 (the edition that gives the most placements their rgb), or the "
            "nearest to it");
  EXPECT_EQ(lines[4], "1   4   10   -8 -90.5     0    0    1     0    1    0    -1    0    0   3068b.dat");
  EXPECT_EQ(lines[5], "1  16    0    0    0     1    0    0     0    1    0     0    0    1   1-4cyli.dat");
}

// One placement per colour, with the pigment the writer gave it.
std::string SceneOfColours(const std::vector<std::string>& pigments) {
  std::string text = "#include \"colors.inc\"\n\n// Part 3001\n\n#declare scene = union {\n";
  for (const std::string& pigment : pigments)
    text += "object {\npart3001\n  pigment { color " + pigment + " }\nmatrix <1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0>}\n";
  return text + "}\n";
}

// The writer wrote the rgb of the colour file its user had: Red was <0.8, 0.1, 0.0>
// until 2019, Trans Red still is, and until 2019 a translucent colour had a fourth value.
TEST(PythonLdrawLayout, ColoursComeFromTheEditionThatGivesTheScenesRgb) {
  const struct {
    std::vector<std::string> pigments;
    std::vector<std::string> codes;
    const char* edition;
  } cases[] = {
      // 2018: Black, Red, Trans Red marked translucent, Light Grey.
      {{"rgb <0.0, 0.1, 0.1>", "rgb <0.8, 0.1, 0.0>", "rgbt <0.8, 0.1, 0.0, 0.5>", "rgb <0.6, 0.6, 0.6>"},
       {"0", "4", "36", "7"},
       "2018-01"},
      // 2021: today's Black and Red; Trans Red unmarked, its rgb alone tells it.
      {{"rgb <0.1, 0.2, 0.2>", "rgb <0.7, 0.0, 0.0>", "rgb <0.8, 0.1, 0.0>"}, {"0", "4", "36"}, "2024-03"},
      // Red and Trans Red of 2018 alike and nothing marked: the lower code.
      {{"rgb <0.0, 0.1, 0.1>", "rgb <0.8, 0.1, 0.0>"}, {"0", "4"}, "2018-01"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines =
        testing::ConvertText(SceneOfColours(c.pigments), ResultKind::kClassic, "a.pov");
    ASSERT_EQ(lines.size(), 4 + c.codes.size()) << c.edition;
    EXPECT_NE(lines[3].find(std::string("file of ") + c.edition + " "), std::string::npos) << lines[3];
    for (std::size_t k = 0; k < c.codes.size(); ++k)
      EXPECT_EQ(lines[4 + k].substr(0, 6), "1 " + std::string(3 - c.codes[k].size(), ' ') + c.codes[k] + " ")
          << c.pigments[k];
  }
}

TEST(PythonLdrawLayout, AMatrixCutShortNamesItsLine) {
  std::string text(kCar);
  // The 20 characters replaced are one whole row of the second object's matrix without its line
  // end, so the number of lines stays the same.
  text.replace(text.find("0.000, 0.000, 1.000,\n0.000"), 20, "0.000, x.000, 1.000,");
  const SourceList scene = SourceList::FromText(text);
  const DetectedModel model = DetectModel(scene);
  ResultList result;
  try {
    RunConversion(scene, model, Selection::Lines(0, scene.size()), ResultKind::kClassic, "car.pov", testing::kTestClock,
                  result);
    FAIL() << "no error";
  } catch (const SceneError& error) {
    EXPECT_EQ(error.line(), 19u);
  }
}

TEST(PythonLdrawLayout, NeedsItsOpeningLinesAndItsSceneUnion) {
  std::string without_union(kCar);
  without_union.replace(without_union.find("#declare scene"), 14, "#declare other");
  // Each text breaks one condition: the union's name, the first line pushed down by a note, and
  // the first line's 21 characters replaced.
  for (const std::string& text :
       {without_union, "// a note\n" + std::string(kCar), std::string(kCar).replace(0, 21, "#version 3.7;")}) {
    EXPECT_EQ(dynamic_cast<const PythonLdrawLayout*>(DetectModel(SourceList::FromText(text)).layout), nullptr);
  }
}

}  // namespace
}  // namespace kelvaro

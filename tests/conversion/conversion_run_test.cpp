/*
 * Runs scenes held in memory through RunConversion and compares the resulting lines, or the error,
 * with what is expected. Each scene becomes a SourceList, DetectModel finds its model, and both go
 * to RunConversion with a selection of lines, a kind of result and a clock. The result is passed
 * in by the caller, so a test can see what it held before a conversion and what remains after one
 * that throws. A conversion takes two readings from the clock, and the clocks here hand out a list
 * that runs down, so each conversion needs a clock of its own.
 */
#include "conversion/conversion_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/error.h"
#include "conversion/model_detection.h"

namespace kelvaro {
namespace {

// The last three matrix values are the position 10, -24, 0; the converted line moves them to the
// front, behind the colour.
constexpr std::string_view kObjectLine =
    "object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,10,-24,0> texture { Color4 } }";
// Written without a line end, as Lines() gives it.
constexpr std::string_view kConvertedLine =
    "1   4   10  -24    0     1    0    0     0    1    0     0    0    1   3001.dat";

// A clock that answers from a list, so a test sees which reading went where.
HeaderClock ClockReading(std::vector<LocalTime> readings) {
  // Shared, so that copies of the clock's function use up one list; with a list of its own, each
  // copy would start again at the first reading.
  auto shared = std::make_shared<std::vector<LocalTime>>(std::move(readings));
  return HeaderClock{DateTimeSettings{}, [shared] {
                       // The list must not be empty here: front() on an empty vector is undefined,
                       // so a test gives as many readings as its conversion takes.
                       LocalTime next = shared->front();
                       shared->erase(shared->begin());
                       return next;
                     }};
}

// Two equal readings, enough for exactly one conversion.
HeaderClock FixedClock() {
  const LocalTime noon{2026, 12, 15, 12, 34, 56};
  return ClockReading({noon, noon});
}

Selection Selected(const std::vector<bool>& selected) {
  // Each true adds the half-open range from i to i + 1, which is that line alone, with lines
  // counted from 0.
  Selection selection;
  for (std::size_t i = 0; i < selected.size(); ++i)
    if (selected[i]) selection.Add(i, i + 1);
  return selection;
}

// The object-line layout, as a scene without an L3P signature is read.
void Convert(const SourceList& source, const Selection& selection, std::string_view file_name, const HeaderClock& clock,
             ResultList& result) {
  // The model is detected from the same source that is converted, since the selection and the
  // model's blocks are positions in it.
  RunConversion(source, DetectModel(source), selection, ResultKind::kClassic, file_name, clock, result);
}

TEST(RunConversion, WritesHeaderThenOneLinePerSelectedObjectLine) {
  const SourceList source = SourceList::FromLines(
      {"#declare x = union {", std::string(kObjectLine), "  // comment", "garbage <<<", std::string(kObjectLine), "}"});
  ResultList result;
  // An old line in the result must be gone afterwards, not stand above the header.
  result.push_back("left over");
  Convert(source, Selected({false, true, true, false, true, false}), "/scenes/car.pov", FixedClock(), result);
  EXPECT_EQ(result.Lines(),
            (std::vector<std::string>{"0 Generated from POV-file: /scenes/car.pov  12/15/26, 12:34:56 pm",
                                      "0 by KELVARO version 1.0, by Orvel Tammick", "", std::string(kConvertedLine),
                                      std::string(kConvertedLine)}));
  EXPECT_EQ(result.Text().substr(0, 5), "0 Gen");
  // Lines end in CR LF in the text, the last one included.
  EXPECT_TRUE(result.Text().ends_with("3001.dat\r\n"));
}

TEST(RunConversion, WithoutSelectedLinesGivesTheHeaderAlone) {
  // No lines at all, and a line that nobody selected, must give the same result.
  for (const SourceList& source : {SourceList(), SourceList::FromLines({std::string(kObjectLine)})}) {
    ResultList result;
    Convert(source, Selection(), "", FixedClock(), result);
    EXPECT_EQ(result.size(), 3u);
    // Three blanks: one after the colon, then the empty name, then the two that stand before the
    // date.
    EXPECT_EQ(result[0], "0 Generated from POV-file:   12/15/26, 12:34:56 pm");
  }
}

// A scene's name may hold any byte but "/": a line feed in it must not start a
// line of the model, nor an escape sequence reach the terminal that shows it.
TEST(RunConversion, WritesControlCharactersOfTheSceneNameVisibly) {
  ResultList result;
  // Holds a line feed, a carriage return, an escape byte and a delete byte. In the expected line
  // the 0 after \x0A is the name's own next character.
  Convert(SourceList(), Selection(), "a\n0 FILE evil.ldr\r\x1B[2J\x7F.pov", FixedClock(), result);
  EXPECT_EQ(result.Lines(),
            (std::vector<std::string>{
                "0 Generated from POV-file: a\\x0A0 FILE evil.ldr\\x0D\\x1B[2J\\x7F.pov  12/15/26, 12:34:56 pm",
                "0 by KELVARO version 1.0, by Orvel Tammick", ""}));
}

TEST(RunConversion, AFailingLineKeepsWhatWasMadeBeforeIt) {
  const SourceList source = SourceList::FromLines({std::string(kObjectLine), "}", std::string(kObjectLine)});
  ResultList result;
  try {
    // All three lines are selected and the second holds no number to read, so the conversion stops
    // there with an empty text as the bad number.
    Convert(source, Selection::Lines(0, 3), "a.pov", FixedClock(), result);
    ADD_FAILURE() << "no failure";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "'' is not a valid floating point value");
  }
  // The three header lines and the first placement stay in the result; the third line is never
  // reached.
  ASSERT_EQ(result.size(), 4u);
  EXPECT_EQ(result[3], kConvertedLine);
}

// A block without its end: the user's selection of it may be converted into the
// classic result; the whole model, which would pass for the model, never is.
TEST(RunConversion, ACutBlockFailsUnlessItsSelectionIsConverted) {
  const SourceList source = SourceList::FromLines(
      {"// Input file: car.dat", "#declare car_dot_dat = union {", std::string(kObjectLine), std::string(kObjectLine)});
  const DetectedModel model = DetectModel(source);
  ASSERT_EQ(model.open_block, 1u);
  // Only the classic result together with kConvertSelection goes through; the permission does not
  // extend to the whole model.
  const struct {
    ResultKind kind;
    CutBlock cut_block;
    bool converted;
  } cases[] = {
      {ResultKind::kClassic, CutBlock::kRefuse, false},
      {ResultKind::kClassic, CutBlock::kConvertSelection, true},
      {ResultKind::kWholeModel, CutBlock::kRefuse, false},
      {ResultKind::kWholeModel, CutBlock::kConvertSelection, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 2 + static_cast<int>(c.cut_block));
    ResultList result;
    try {
      RunConversion(source, model, Selection::Lines(3, 4), c.kind, "car.pov", FixedClock(), result, c.cut_block);
      // Reached only when nothing was thrown, so it fails for the rows that must be refused.
      EXPECT_TRUE(c.converted);
      EXPECT_EQ(result.Lines().back(), kConvertedLine);
      EXPECT_EQ(result.size(), 4u);
    } catch (const Error& error) {
      EXPECT_FALSE(c.converted);
      EXPECT_STREQ(error.what(), "Line 2: the model's block that begins here is not closed: the scene ends inside it");
    }
  }
}

// Every writer's placement names its line, and a number there that does not read
// fails as the number parse says, not as a matrix that is not there.
TEST(RunConversion, ANumberThatDoesNotReadFailsInTheNumberParsesWordsInEveryLayout) {
  // Each scene is cut where the tenth matrix value belongs, the x of the position, and the test
  // puts a bad number into the gap.
  const struct {
    const char* writer;
    std::string before;  ///< the scene up to the number, which is the matrix's tenth
    std::string after;
    std::size_t line;  ///< 1-based
  } scenes[] = {
      {"L3P on one line",
       "// Generated by L3P v1.4\n// Input file: a.ldr\n#declare a_dot_ldr = union {\n"
       "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,",
       ",0,0> material { L3Color4 } }\n}\n", 4},
      {"L3P over several lines",
       "// Generated by L3P v1.4\n// Input file: a.ldr\n#declare a_dot_ldr = union {\n\tobject {\n"
       "\t\t_3001_dot_dat\n\t\tmatrix <1,0,0,0,1,0,0,0,1,",
       ",0,0>\n\t}\n}\n", 6},
      {"LDView",
       "// Generated By: LDView 4.4\n// Input LDraw File: a.ldr\n#declare LDX_a_dot_ldr = union {\n\tobject {\n"
       "\t\tLDX_3001_dot_dat\n\t\tLDXSeamMatrix(1, 1, 1, 0, 0, 0)\n\t\tmatrix <1,0,0,0,1,0,0,0,1,",
       ",0,0>\n\t\tmaterial { LDXColor4 }\n\t}\n}\nobject {\n\tLDX_a_dot_ldr\n}\n", 7},
      {"LDCad",
       "// Generated by LDCad 1.6b\n//Main file: D:\\m\\house.ldr\n#declare sf_house_dot_ldr=union {\n object {\n"
       "  sf_3001_dot_dat\n  matrix <1,0,0,0,1,0,0,0,1,",
       ",0,0>\n  material {ldMat14}\n }\n}\nsf_house_dot_ldr\n", 6},
      {"LeoCAD",
       "#declare lc_Red = texture { pigment { rgb <0.8, 0.1, 0.03> } }\nobject {\n lc_3001\n texture { lc_Red }\n"
       " matrix <1,0,0,0,1,0,0,0,1,",
       ",0,0>\n}\n", 5},
      {"LeoCAD since 2023",
       "// Generated By: LeoCAD 25.09\n// LDraw File: a.ldr\n\n#declare LC_a_dot_ldr = union {\n  object {\n"
       "    lc_3001_dat\n    texture { lc_Red }\n    matrix <1,0,0,0,1,0,0,0,1,",
       ",0,0>\n  }\n}\n\nobject {\n  LC_a_dot_ldr\n}\n", 8},
      {"python-ldraw",
       "#include \"colors.inc\"\n\n// Part 3068B\n\n#declare scene = union {\nobject {\npart3068B\n"
       "  pigment { color rgb <0.7, 0.0, 0.0> }\nmatrix <1,0,0,\n0,1,0,\n0,0,1,\n",
       ",0,0>}\n}\n\nobject { scene matrix <1,0,0, 0,-1,0, 0,0,1, 0,0,0> }\n", 9},
      {"any other writer", "// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,",
       ",0,0> }\n}\n", 3},
  };
  // A malformed number, a missing one, one beyond the largest double (about 1.8e308), and one of
  // 6002 characters. The message shows only the first 60 of the last one, which are "0." and 58
  // ones, followed by dots.
  const struct {
    std::string number;
    std::string reason;
  } numbers[] = {
      {"1-2", "'1-2' is not a valid floating point value"},
      {"", "'' is not a valid floating point value"},
      {"1e999", "Floating point overflow"},
      {"0." + std::string(6000, '1'), "'0." + std::string(58, '1') + "...' is not a valid floating point value"},
  };
  // Eight scenes with four numbers in two kinds of result make 64 conversions, each of which must
  // fail.
  for (const auto& scene_case : scenes) {
    for (const auto& number : numbers) {
      // Cut to 8 characters so that the long number does not fill the trace.
      SCOPED_TRACE(std::string(scene_case.writer) + ", " + number.number.substr(0, 8));
      const SourceList scene = SourceList::FromText(scene_case.before + number.number + scene_case.after);
      const DetectedModel model = DetectModel(scene, {.file_name = "s.pov"});
      // A bad number must not keep the model from being found; otherwise the conversion would not
      // get as far as reading it.
      ASSERT_TRUE(model.holds_model);
      // The model's block, or the whole scene for a writer that declares none.
      const Selection selection = model.main_block.empty()
                                      ? Selection::Lines(0, scene.size())
                                      : Selection::Lines(model.main_block.first, model.main_block.end);
      for (const ResultKind kind : {ResultKind::kClassic, ResultKind::kWholeModel}) {
        ResultList result;
        try {
          RunConversion(scene, model, selection, kind, "s.pov", FixedClock(), result);
          ADD_FAILURE() << "no failure";
        } catch (const SceneError& error) {
          // Line and reason are checked apart, and both kinds of result must give the same ones.
          EXPECT_EQ(error.line(), scene_case.line);
          EXPECT_EQ(error.reason(), number.reason);
        }
      }
    }
  }
}

TEST(RunConversion, ReadsTheClockForTheDateThenForTheTime) {
  const SourceList source;
  ResultList result;
  // The readings lie on either side of midnight. The expected header joins the date of the first
  // with the time of the second, so swapped calls, or a single one used for both, would show.
  Convert(source, Selection(), "n.pov", ClockReading({{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}}), result);
  EXPECT_EQ(result[0], "0 Generated from POV-file: n.pov  12/31/26, 12:00:00 am");
}

}  // namespace
}  // namespace kelvaro

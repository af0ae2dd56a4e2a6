/*
 * Checks how a scene's recorded input name leads to the block that holds the model. The name is
 * read from the first "// Input file:" line, spelled as an identifier and looked up among the
 * union headers; the block then runs from the line after the header to the closing brace. Each
 * case gives a scene as lines and compares the name found and the lines selected.
 */
#include "conversion/model_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro {
namespace {

// The selected lines are zero-based and leave out both the header and the closing brace. An empty
// input name is expected for a missing name line as well as for a blank one; only the selected
// lines tell the two apart, as a missing line falls back to a default name and a blank one looks
// for an empty identifier.
struct DetectionCase {
  const char* name;
  std::vector<std::string> lines;
  std::string input_name;
  std::vector<std::size_t> selected;
};

// The block is half open: its end is the closing brace's index, or the number of lines if no brace
// closes it. Any empty block gives an empty list, wherever it starts, so these cases don't pin
// down its bounds.
std::vector<std::size_t> BlockLines(const DetectedModel& model) {
  std::vector<std::size_t> lines;
  for (std::size_t i = model.main_block.first; i < model.main_block.end; ++i) lines.push_back(i);
  return lines;
}

TEST(DetectModel, FindsTheRecordedModelAndItsBlock) {
  // The identifier spells out each special character with underscores on both sides, so "C:\lego"
  // becomes C, _colon_, _slash_, lego, which explains the double underscore. For a name with a
  // leading digit, a header without the extra underscore wins even if it stands later in the
  // scene.
  const DetectionCase cases[] = {
      {"name with folder and dash",
       {"// Input file: models\\car-1.dat", "#declare models_slash_car_dash_1_dot_dat = union {", "a", "b", "}", "c"},
       "models\\car-1.dat",
       {2, 3}},
      {"drive letter", {"// Input file: C:\\lego\\x.dat", "#declare C_colon__slash_lego_slash_x_dot_dat = union {", "a", "}"}, "C:\\lego\\x.dat", {2}},
      {"header in other case", {"// Input file: car.dat", "#DECLARE CAR_DOT_DAT = UNION {", "a", "}"}, "car.dat", {2}},
      {"blanks and tabs before the name, words after it",
       {"// Input file:  \t car.dat more words", "#declare car_dot_dat = union {", "a", "}"},
       "car.dat",
       {2}},
      {"blank name", {"// Input file:    ", "#declare car_dot_dat = union {", "#declare  = union {", "a", "}"}, "", {3}},
      {"no name line uses the default", {"#declare models_slash_test_dot_dat = union {", "a", "}"}, "", {1}},
      {"only the first name line counts",
       {"// Input file: a.dat", "// Input file: b.dat", "#declare b_dot_dat = union {", "x", "}", "#declare a_dot_dat = union {", "y", "}"},
       "a.dat",
       {6}},
      {"block missing", {"// Input file: car.dat", "#declare other = union {", "a", "}"}, "car.dat", {}},
      {"prefix in other case is no name line", {"// input file: car.dat", "#declare car_dot_dat = union {", "a", "}"}, "", {}},
      {"blank before the slashes is no name line", {" // Input file: car.dat", "#declare car_dot_dat = union {", "a", "}"}, "", {}},
      {"header with a blank after the brace", {"// Input file: car.dat", "#declare car_dot_dat = union { ", "a", "}"}, "car.dat", {}},
      {"first of two headers", {"// Input file: c.dat", "#declare c_dot_dat = union {", "a", "}", "#declare c_dot_dat = union {", "b", "}"}, "c.dat", {2}},
      {"only a bare brace ends the block",
       {"// Input file: c.dat", "#declare c_dot_dat = union {", " }", "} ", "};", "} // end", "}", "x"},
       "c.dat",
       {2, 3, 4, 5}},
      {"empty block", {"// Input file: c.dat", "#declare c_dot_dat = union {", "}"}, "c.dat", {}},
      {"header on the last line", {"// Input file: c.dat", "#declare c_dot_dat = union {"}, "c.dat", {}},
      {"block without an end", {"// Input file: c.dat", "#declare c_dot_dat = union {", "a", "b"}, "c.dat", {2, 3}},
      {"leading digit: the header with L3P's underscore",
       {"// Input file: 3001.dat", "#declare _3001_dot_dat = union {", "a", "}"},
       "3001.dat",
       {2}},
      {"leading digit: the header without it comes first",
       {"// Input file: 3001.dat", "#declare _3001_dot_dat = union {", "a", "}", "#declare 3001_dot_dat = union {", "b", "}"},
       "3001.dat",
       {5}},
      {"empty scene", {}, "", {}},
  };
  for (const DetectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The source list is a temporary that is gone after this statement, so the name and block read
    // below must not depend on it.
    const DetectedModel model = DetectModel(SourceList::FromLines(c.lines));
    EXPECT_EQ(model.input_name, c.input_name);
    EXPECT_EQ(BlockLines(model), c.selected);
  }
}

}  // namespace
}  // namespace kelvaro

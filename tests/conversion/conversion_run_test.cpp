#include "conversion/conversion_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/error.h"
#include "conversion/model_detection.h"

namespace kelvaro {
namespace {

constexpr std::string_view kObjectLine =
    "object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,10,-24,0> texture { Color4 } }";
constexpr std::string_view kConvertedLine =
    "1   4   10  -24    0     1    0    0     0    1    0     0    0    1   3001.dat";

// A clock that answers from a list, so a test sees which reading went where.
HeaderClock ClockReading(std::vector<LocalTime> readings) {
  auto shared = std::make_shared<std::vector<LocalTime>>(std::move(readings));
  return HeaderClock{DateTimeSettings{}, [shared] {
                       LocalTime next = shared->front();
                       shared->erase(shared->begin());
                       return next;
                     }};
}

HeaderClock FixedClock() {
  const LocalTime noon{2026, 12, 15, 12, 34, 56};
  return ClockReading({noon, noon});
}

Selection Selected(const std::vector<bool>& selected) {
  Selection selection;
  for (std::size_t i = 0; i < selected.size(); ++i)
    if (selected[i]) selection.Add(i, i + 1);
  return selection;
}

// The object-line layout, as a scene without an L3P signature is read.
void Convert(const SourceList& source, const Selection& selection, std::string_view file_name, const HeaderClock& clock,
             ResultList& result) {
  RunConversion(source, DetectModel(source), selection, ResultKind::kClassic, file_name, clock, result);
}

TEST(RunConversion, WritesHeaderThenOneLinePerSelectedObjectLine) {
  const SourceList source = SourceList::FromLines(
      {"#declare x = union {", std::string(kObjectLine), "  // comment", "garbage <<<", std::string(kObjectLine), "}"});
  ResultList result;
  result.push_back("left over");
  Convert(source, Selected({false, true, true, false, true, false}), "/scenes/car.pov", FixedClock(), result);
  EXPECT_EQ(result.Lines(),
            (std::vector<std::string>{"0 Generated from POV-file: /scenes/car.pov  12/15/26, 12:34:56 pm",
                                      "0 by KELVARO version 1.0, by Orvel Tammick", "", std::string(kConvertedLine),
                                      std::string(kConvertedLine)}));
  EXPECT_EQ(result.Text().substr(0, 5), "0 Gen");
  EXPECT_TRUE(result.Text().ends_with("3001.dat\r\n"));
}

TEST(RunConversion, WithoutSelectedLinesGivesTheHeaderAlone) {
  for (const SourceList& source : {SourceList(), SourceList::FromLines({std::string(kObjectLine)})}) {
    ResultList result;
    Convert(source, Selection(), "", FixedClock(), result);
    EXPECT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0], "0 Generated from POV-file:   12/15/26, 12:34:56 pm");
  }
}

// A scene's name may hold any byte but "/": a line feed in it must not start a
// line of the model, nor an escape sequence reach the terminal that shows it.
TEST(RunConversion, WritesControlCharactersOfTheSceneNameVisibly) {
  ResultList result;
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
    Convert(source, Selection::Lines(0, 3), "a.pov", FixedClock(), result);
    ADD_FAILURE() << "no failure";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "'' is not a valid floating point value");
  }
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
      EXPECT_TRUE(c.converted);
      EXPECT_EQ(result.Lines().back(), kConvertedLine);
      EXPECT_EQ(result.size(), 4u);
    } catch (const Error& error) {
      EXPECT_FALSE(c.converted);
      EXPECT_STREQ(error.what(), "Line 2: the model's block that begins here is not closed: the scene ends inside it");
    }
  }
}

TEST(RunConversion, ReadsTheClockForTheDateThenForTheTime) {
  const SourceList source;
  ResultList result;
  Convert(source, Selection(), "n.pov", ClockReading({{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}}), result);
  EXPECT_EQ(result[0], "0 Generated from POV-file: n.pov  12/31/26, 12:00:00 am");
}

}  // namespace
}  // namespace kelvaro

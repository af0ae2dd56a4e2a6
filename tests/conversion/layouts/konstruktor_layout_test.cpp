// Scenes as Konstruktor exports them: no header, a block per file, one-line
// placements, and the seam factor on the top level's rotations.

#include "conversion/layouts/konstruktor_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/model_detection.h"
#include "support/conversion_fixture.h"

namespace kelvaro {
namespace {

// A part, a sub-model, and the main model placing both, its rotations scaled: the
// brick by 0.979899, the sub-model's turn of 0.99 and 0.14 by 0.998183.
constexpr std::string_view kRover = R"scene(#declare L3Logo = union {
	sphere { <-59, 0, -96>, 6}
	scale 4.5 / 128
}

#declare Color4 = material {
	texture { pigment { rgb <0.8, 0, 0> } }
}

#declare _4_dash_4cyli_dot_dat = cylinder { <0, 0, 0>, <0, 1, 0>, 1 open }
#declare _3005_dot_dat = union {
	object { _4_dash_4cyli_dot_dat matrix <6, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0>}
}

#declare _wheel_dot_ldr = union {
	object { _3005_dot_dat matrix <0, 0, -1, 0, 1, 0, 1, 0, 0, 0, 0, 10> material { Color4 } }
	object { _3005_dot_dat matrix <1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -24, 0>}
}

#declare _my_dash_rover_dot_ldr = union {
	object { _3005_dot_dat matrix <0.979899, 0, 0, 0, 0.979899, 0, 0, 0, 0.979899, 10, -24, 0> material { Color4 } }
	object { _wheel_dot_ldr matrix <0.998183, 0, 0, 0, 0.988202, 0.139746, 0, -0.139746, 0.988202, 0, -35.99, -25.42>}
}

object { _my_dash_rover_dot_ldr /*material { Color0 }*/ }
object {
	plane { y, 0 hollow }
}
)scene";

TEST(KonstruktorLayout, EveryFileOfTheModelWithTheSeamFactorDividedOut) {
  const DetectedModel model = DetectModel(SourceList::FromText(kRover));
  EXPECT_NE(dynamic_cast<const KonstruktorLayout*>(model.layout), nullptr);
  EXPECT_EQ(model.input_name, "my-rover.ldr");
  ASSERT_EQ(model.blocks.size(), 2u);  // the part's block is none of the model's files
  EXPECT_EQ(testing::ConvertText(kRover, ResultKind::kWholeModel, "rover.pov"),
            (std::vector<std::string>{
                "0 FILE my-rover.ldr", testing::GeneratedLine("rover.pov"), testing::kByLine, "",
                "1   4   10  -24    0     1    0    0     0    1    0     0    0    1   3005.dat",
                "1  16    0 -35.99 -25.42     1    0    0     0 0.99 -0.14     0 0.14 0.99   wheel.ldr",
                "0 FILE wheel.ldr", "1   4    0    0   10     0    0    1     0    1    0    -1    0    0   3005.dat",
                "1  16    0  -24    0     1    0    0     0    1    0     0    0    1   3005.dat"}));
}

TEST(KonstruktorLayout, NeedsItsOpeningDeclaration) {
  std::string other(kRover);
  other.replace(0, 17, "#declare L3Other");
  EXPECT_EQ(dynamic_cast<const KonstruktorLayout*>(DetectModel(SourceList::FromText(other)).layout), nullptr);
  EXPECT_EQ(KonstruktorFileName("_s_slash_3005s01_dot_dat"), "s\\3005s01.dat");
}

}  // namespace
}  // namespace kelvaro

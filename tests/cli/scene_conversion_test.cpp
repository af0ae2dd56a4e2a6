// ConvertScene with what the caller knows beyond the scene's lines: its file name,
// which names a model whose writer records none, and the parts library in LDRAWDIR.

#include "cli/scene_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/output_name.h"
#include "support/conversion_fixture.h"
#include "support/scoped_environment.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

// An LDView scene placing LGEO's lg_6153, whose title names 6153b.dat in the library fixture.
const std::string kRacerScene = std::string(KELVARO_TEST_DATA_DIR) + "/racer_ldview.pov";

// Nothing here records a model's name, so only the file's name can supply one. The colour is 201,
// 26, 9 out of 255 and must come back as LDraw colour 4. The height 0.96 counts in 25ths with its
// axis pointing up: 0.96 * 25 = 24, which is y -24 in LDraw.
constexpr std::string_view kLeocadScene =
    "#declare lc_Red = texture { pigment { rgb <0.788235, 0.101961, 0.035294> } }\n"
    "object {\n"
    " lc_3001\n"
    " texture { lc_Red }\n"
    " matrix <-1.0000, -0.0000, -0.0000, -0.0000, -1.0000, -0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.9600>\n"
    "}\n";

TEST(SceneConversion, LgeoPartsAreNamedExactlyWithTheLibraryInLdrawdir) {
  const testing::ScopedTempDir dir;
  // The rows differ only in the library, and only the fixture, which holds a part of the same
  // title, turns 6153.dat into 6153b.dat. A folder that exists but holds no library must act like
  // none at all, without failing.
  const struct {
    const char* name;
    std::string library;
    const char* line;
  } cases[] = {
      {"no library: the plain number", "",
       "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   6153.dat"},
      {"the library's part of the same title", std::string(KELVARO_TEST_DATA_DIR) + "/ldraw",
       "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   6153b.dat"},
      {"a folder that holds no library", dir.path().string(),
       "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   6153.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each row and before the conversion, which looks the library up.
    const testing::ScopedEnvironment library("LDRAWDIR", c.library.c_str());
    const SceneController converted = ConvertScene(kRacerScene, ResultKind::kClassic, testing::kTestClock);
    // Three header lines and one piece. The assertion stops the test before index 3 is read from a
    // shorter result.
    ASSERT_EQ(converted.Result().size(), 4u);
    EXPECT_EQ(converted.Result()[3], c.line);
  }
}

TEST(SceneConversion, AModelWithoutRecordedNameIsNamedAfterItsScene) {
  const testing::ScopedTempDir dir;
  testing::WriteBytes(dir.File("castle.pov"), kLeocadScene);
  const SceneController converted = ConvertScene(dir.File("castle.pov"), ResultKind::kWholeModel, testing::kTestClock);
  // The extension .pov gives way to .ldr. The name for the output file, worked out separately from
  // the scene's full path, must agree with it and drop the folder.
  EXPECT_EQ(converted.Model().input_name, "castle.ldr");
  EXPECT_EQ(OutputFileName(converted.Model().recorded_name, dir.File("castle.pov")), "castle.ldr");
  ASSERT_EQ(converted.Result().size(), 4u);
  EXPECT_EQ(converted.Result()[3], "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   3001.dat");
}

}  // namespace
}  // namespace kelvaro

// Real scenes that today's writers made with the real LDraw parts library, each
// beside the model it was made from: every scene read, every whole model sound,
// every piece the writer kept back in its place, and the colours.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "conversion/text/text_replace.h"
#include "support/conversion_fixture.h"
#include "support/ldraw_placements.h"
#include "support/ldraw_sections.h"
#include "support/ldraw_structure.h"
#include "support/scoped_environment.h"

namespace kelvaro {
namespace {

using testing::TypeOneLine;

// The folder that holds the L3P scenes holds these too, and the parts library
// beside it.
const std::filesystem::path kCorpus = std::filesystem::path(KELVARO_CORPUS_DIR).parent_path();
// KELVARO_CORPUS_DIR must not end in a slash, since parent_path() would then take off only the
// slash. From /d/corpus/l3p the scenes are looked for in /d/corpus/reallib.
const std::filesystem::path kReallib = kCorpus / "reallib";
// One level further up than the scenes: with the same example, /d/ldraw/library.
const std::filesystem::path kLibrary = kCorpus.parent_path() / "ldraw" / "library";

// Reads bytes unchanged, carriage returns included. A file that cannot be opened gives an empty
// text, not an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A piece of the original model that the writer left out of its scene.
struct WritersLoss {
  // Compared with the missed pieces' names without regard to case.
  const char* file;
  // The exact number, not an upper limit: if fewer are missed the count is not used up and the
  // test fails, and if more are missed the surplus is reported as not in place.
  std::size_t count;
  const char* why;
};

// One row of the table: a scene, the model it was made from, how far numbers may differ after the
// writer's rounding, and the differences already known to be the writer's own. A row that ends
// early takes the defaults below, so it allows no lost colour.
struct RealScene {
  const char* scene;   ///< under reallib
  const char* source;  ///< under the corpus
  testing::Tolerance tolerance;
  // Empty when every piece of the source must be found again.
  std::vector<WritersLoss> losses;
  /// Pieces in place whose colour the scene cannot tell, and why.
  std::size_t colours_lost = 0;
  // Only printed beside each wrong colour; no check depends on it.
  const char* colours_why = "";
};

// LDView prints single-precision values; LeoCAD 25ths of positions with "%g";
// python-ldraw three decimals; Konstruktor six significant digits.
constexpr testing::Tolerance kLdview = {0.001, 1e-5};
// The first figure is the rounding of a printed value scaled back: %g keeps six significant
// digits, so a value from 100 to 999.999 has three decimals and is off by at most 0.0005, and 25 *
// 0.0005 = 0.0125.
constexpr testing::Tolerance kLeocad = {0.0125, 1e-5};
// Three decimals are off by at most half of the last one, 0.0005, in both figures.
constexpr testing::Tolerance kPythonLdraw = {0.0005, 0.0005};
// Six significant digits leave three decimals to a number in the hundreds, off by at most 0.0005,
// and five to one between 1 and 10, off by at most 0.000005.
constexpr testing::Tolerance kKonstruktor = {0.0005, 5e-6};

constexpr const char* kEveryColour = "l3p/mike-ldraw-models/every_color.ldr";
constexpr const char* kDuneRover = "ldview/ldr_dune_rover_new.mpd";
constexpr const char* kBigTree = "l3p/datsville/plant_bigtree_06.mpd";
constexpr const char* kRock = "leocad/rock.ldr";

// The reasons are text for the printed report, shared by the rows that have the same loss.
constexpr const char* kLeocadDropsPrimitives = "LeoCAD leaves out primitives and subparts placed in a model";
constexpr const char* kEmptyName = "LeoCAD wrote LGEO's slope parts with an empty name";

// Built at the first call and kept, so the loop and the totals at the end see the same rows.
const std::vector<RealScene>& Scenes() {
  static const std::vector<RealScene> scenes = {
      {"ldview-4.5/every_color_ldview4.5.pov", kEveryColour, kLdview, {}},
      {"ldview-4.5/ldr_dune_rover_new_ldview4.5.pov", kDuneRover, kLdview, {}},
      {"ldview-4.6/plant_bigtree_06_ldview4.6_condedges.pov", kBigTree, kLdview, {}},
      {"ldview-4.7/ldr_dune_rover_new_ldview4.7_lgeo.pov", kDuneRover, kLdview, {}},
      {"ldview-4.7/ldr_dune_rover_new_ldview4.7_noprimsub.pov", kDuneRover, kLdview, {}},
      {"ldview-4.7/ldr_dune_rover_new_ldview4.7_nosmooth.pov", kDuneRover, kLdview, {}},
      {"ldview-4.7/rock_ldview4.7.pov", kRock, kLdview, {}},
      {"ldview-gui-4.5/ldr_dune_rover_new_ldview-gui4.5.pov", kDuneRover, kLdview, {}},
      {"ldview-lpub3d-4.6.1/ldr_dune_rover_new_lpub3d-ldview4.6.1_lgeo.pov", kDuneRover, kLdview, {}},
      {"ldview-qt-4.7/every_color_ldview-qt4.7.pov", kEveryColour, kLdview, {}},
      {"leocad-19.07/every_color_leocad19.07.pov", kEveryColour, kLeocad, {}},
      {"leocad-23.03/rock_leocad23.03.pov", kRock, kLeocad, {}},
      {"leocad-23.08-6b5bfbf9/every_color_leocad23.08-6b5bfbf9.pov", kEveryColour, kLeocad, {}},
      {"leocad-23.08-6b5bfbf9/ldr_dune_rover_new_leocad23.08-6b5bfbf9_lgeo.pov",
       kDuneRover,
       kLeocad,
       {{"stud.dat", 2, kLeocadDropsPrimitives},
        {"3039.dat", 1, kEmptyName},
        {"4286.dat", 2, kEmptyName},
        {"3040b.dat", 4, kEmptyName}}},
      {"leocad-25.09/every_color_leocad25.09.pov", kEveryColour, kLeocad, {}},
      {"leocad-25.09/ldr_dune_rover_new_leocad25.09_lgeo.pov",
       kDuneRover,
       kLeocad,
       {{"stud.dat", 2, kLeocadDropsPrimitives},
        {"3039.dat", 1, kEmptyName},
        {"4286.dat", 2, kEmptyName},
        {"3040b.dat", 4, kEmptyName}}},
      {"leocad-25.09/names_test_leocad25.09.pov",
       "reallib/models/names_test.ldr",
       kLeocad,
       {{"s\\3001s01.dat", 1, kLeocadDropsPrimitives}}},
      {"leocad-25.09/synth_test_leocad25.09.pov", "reallib/models/synth_test.ldr", kLeocad, {}},
      {"python-ldraw-history/car_pyldraw_2018-02-25_ca7a503.pov", "python-ldraw/car.ldr", kPythonLdraw, {}},
      {"python-ldraw-history/car_pyldraw_2019-08-14_a8e7b50.pov",
       "python-ldraw/car.ldr",
       kPythonLdraw,
       {},
       2,
       "Red and Trans Red round alike in the colour file of its year, and the scene marks no colour translucent"},
      {"konstruktor/every_color_konstruktor.pov",
       kEveryColour,
       kKonstruktor,
       {},
       1,
       "Konstruktor gives colour 24, like 16, no material"},
      {"konstruktor/ldr_dune_rover_new_konstruktor.pov", kDuneRover, kKonstruktor, {}},
      {"konstruktor/plant_bigtree_06_konstruktor.pov", kBigTree, kKonstruktor, {}},
  };
  return scenes;
}

TEST(RealLibraryCorpus, EveryPieceTheWriterKeptComesBackInPlace) {
  // Without the scenes or the library there is nothing to compare, so the test is skipped and not
  // failed.
  if (!std::filesystem::is_directory(kReallib) || !std::filesystem::is_directory(kLibrary))
    GTEST_SKIP() << "no real scenes under " << kReallib.string() << " or no parts library under " << kLibrary.string();
  // ConvertScene finds the parts library through this variable, so it has to be set before the
  // first scene and stay set for the whole loop.
  const testing::ScopedEnvironment library("LDRAWDIR", kLibrary.string().c_str());
  std::size_t all_placed = 0;
  std::size_t all_coloured = 0;
  std::size_t scenes_read = 0;
  for (const RealScene& real : Scenes()) {
    SCOPED_TRACE(real.scene);
    const std::string scene = (kReallib / real.scene).string();
    // Declared outside the try block because the checks after it use the result.
    SceneController whole;
    try {
      whole = ConvertScene(scene, ResultKind::kWholeModel, testing::kTestClock);
    } catch (const Error& error) {
      // A scene that fails is recorded and passed over, so the others are still checked. It stays
      // out of scenes_read, so the count at the end fails as well.
      ADD_FAILURE() << "fails: " << error.what();
      continue;
    }
    ++scenes_read;
    // Compared with an empty list, not tested for emptiness, so that a failure prints the faults
    // themselves.
    EXPECT_EQ(testing::WholeModelFaults(whole.Result().Text()), std::vector<std::string>{});
    // The converted model and the source go through the same split and flattening, so pieces
    // inside submodels are compared one by one in both.
    const std::vector<TypeOneLine> ours =
        testing::FlattenedPieces(testing::SplitSections(whole.Result().Text(), "main"));
    const std::vector<TypeOneLine> source =
        testing::FlattenedPieces(testing::SplitSections(ReadText(kCorpus / real.source), "main"));
    const testing::PieceMatch match = testing::MatchPieces(source, ours, real.tolerance);
    // What the writer left out is no fault of the reading; every other piece must come back.
    std::vector<TypeOneLine> missed = match.missed;
    for (const WritersLoss& loss : real.losses) {
      std::size_t left = loss.count;
      // Strikes out at most loss.count missed pieces of this name. With 2 allowed for stud.dat, a
      // third missed stud.dat stays in the list and is reported below. The count is held by
      // reference, so it stays one count even if the algorithm copies the lambda.
      std::erase_if(missed, [&](const TypeOneLine& piece) {
        if (left == 0 || !EqualsIgnoringCase(piece.file, loss.file)) return false;
        --left;
        return true;
      });
      EXPECT_EQ(left, 0u) << loss.file << " was not missed as often as said";
      // loss.count - left is how many were really struck out, which may be fewer than the table
      // says.
      std::printf("  writer's loss: %zu x %s (%s)\n", loss.count - left, loss.file, loss.why);
    }
    for (const TypeOneLine& piece : missed)
      ADD_FAILURE() << "not in place: " << piece.file << " colour " << piece.colour;
    for (const std::string& miss : match.miscolour) std::printf("  %s (%s)\n", miss.c_str(), real.colours_why);
    // Must match exactly: a colour that comes back after all also fails, until the row's number is
    // lowered.
    EXPECT_EQ(match.miscolour.size(), real.colours_lost);
    std::printf("%-72s %zu/%zu pieces in place, %zu with their colour\n", real.scene, match.placed, source.size(),
                match.coloured);
    all_placed += match.placed;
    all_coloured += match.coloured;
  }
  std::printf("%zu/%zu scenes read; %zu pieces in place, %zu with their colour\n", scenes_read, Scenes().size(),
              all_placed, all_coloured);
  EXPECT_EQ(scenes_read, Scenes().size());
  // Taken over the sum of all scenes, so large models weigh more than small ones: of 1000 placed
  // pieces at least 995 need their colour. Multiplying avoids a division by zero when nothing was
  // placed.
  EXPECT_GE(static_cast<double>(all_coloured), 0.995 * static_cast<double>(all_placed));
}

}  // namespace
}  // namespace kelvaro

// Real scenes beside the project as LDView, LeoCAD and LDCad wrote them, each
// beside the LDraw model it was made from: LDView's whole model against the
// original model, section by section; LeoCAD's and LDCad's placements against the
// original model's, within what the scene prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "conversion/layouts/ldcad_layout.h"
#include "conversion/layouts/ldview_layout.h"
#include "conversion/layouts/leocad_layout.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/text_replace.h"
#include "support/conversion_fixture.h"
#include "support/ldraw_placements.h"
#include "support/ldraw_sections.h"
#include "support/ldraw_structure.h"

namespace kelvaro {
namespace {

// The folder that holds the L3P scenes holds the other writers' too.
const std::filesystem::path kCorpus = std::filesystem::path(KELVARO_CORPUS_DIR).parent_path();

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Figures(const testing::ModelFigures& f) {
  return std::to_string(f.sections) + "/" + std::to_string(f.source_sections) + " sections, " +
         std::to_string(f.type_one) + "/" + std::to_string(f.source_type_one) + " type-1, " + std::to_string(f.lines) +
         "/" + std::to_string(f.source_lines) + " lines";
}

std::size_t TypeOneCount(const ResultList& result) {
  std::size_t count = 0;
  for (std::size_t index = 0; index < result.size(); ++index)
    if (result[index].starts_with("1 ")) ++count;
  return count;
}

struct LdviewPair {
  const char* scene;
  const char* source;
  std::size_t classic;               ///< placements of the main model
  std::array<std::size_t, 3> whole;  ///< sections found, type-1 lines equal, all lines equal
};

// Where a figure falls short of the original model's, the scene does not hold the line:
// LDView drops empty "0" lines and every FILE the model never places, and the
// result writes its own section lines, not the original model's "0 NOFILE"; the licence
// and author lines of six original models came after their scenes; high_tech_lab was made
// from an older model; red_devil and salt_flats name parts that LGEO and the
// original model's later edits name 6153a.dat and 44302a.dat, which only a parts library
// can tell apart.
const LdviewPair kLdviewPairs[] = {
    {"ldview/every_color_ldview_lgeo_n.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview/every_color_ldview_lgeo_y.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview/slope_test_ldview_lgeo_n.pov", "l3p/mike-ldraw-models/slope_test.ldr", 1, {1, 1, 7}},
    {"ldview/slope_test_ldview_lgeo_y.pov", "l3p/mike-ldraw-models/slope_test.ldr", 1, {1, 1, 7}},
    {"ldview/visualldconfig_ldview_lgeo_n.pov", "l3p/mike-ldraw-models/visualldconfig.mpd", 169, {329, 488, 11167}},
    {"ldview/visualldconfig_ldview_lgeo_y.pov", "l3p/mike-ldraw-models/visualldconfig.mpd", 169, {329, 488, 11167}},
    {"ldview/ldv_nice_androbot_mech_new_lgeo_y.pov", "ldview/ldr_androbot_mech_new.mpd", 1, {49, 286, 386}},
    {"ldview/ldv_nice_dune_rover_new_lgeo_y.pov", "ldview/ldr_dune_rover_new.mpd", 1, {12, 124, 164}},
    {"ldview/ldv_nice_high_tech_lab_new_lgeo_y.pov", "ldview/ldr_high_tech_lab_new.mpd", 1, {9, 506, 549}},
    {"ldview/ldv_nice_manned_mech_new_lgeo_y.pov", "ldview/ldr_manned_mech_new.mpd", 1, {39, 201, 289}},
    {"ldview/ldv_nice_red_devil_racer_new_lgeo_y.pov", "ldview/ldr_red_devil_racer_new.mpd", 1, {12, 112, 163}},
    {"ldview/ldv_nice_salt_flats_speeder_new_lgeo_y.pov", "ldview/ldr_salt_flats_speeder_new.mpd", 11, {7, 88, 115}},
    {"ldview/ldv_nice_small_shuttle_new_lgeo_y.pov", "ldview/ldr_small_shuttle_new.mpd", 1, {5, 141, 175}},
    {"ldview/ldv_nice_yellow_castle_new_lgeo_y.pov", "ldview/ldr_yellow_castle_new.mpd", 13, {4, 411, 420}},
    // LDView 4.7 and LPub3D's edition of 4.6.1.
    {"ldview-current/every_color_ldview4.7.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/every_color_ldview4.7_edges.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/every_color_ldview4.7_condedges.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/every_color_ldview4.7_noinlinepov.pov",
     "l3p/mike-ldraw-models/every_color.ldr",
     162,
     {1, 162, 168}},
    {"ldview-current/every_color_ldview4.7_noprimsub.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/every_color_ldview4.7_nosmooth.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/every_color_ldview4.7_pov36.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/every_color_ldview4.6.1_lpub3d.pov", "l3p/mike-ldraw-models/every_color.ldr", 162, {1, 162, 168}},
    {"ldview-current/slope_test_ldview4.7.pov", "l3p/mike-ldraw-models/slope_test.ldr", 1, {1, 1, 7}},
    {"ldview-current/plant_bigtree_06_ldview4.7.pov", "l3p/datsville/plant_bigtree_06.mpd", 5, {3, 99, 118}},
    {"ldview-current/plant_bigtree_06_ldview4.6.1_lpub3d.pov", "l3p/datsville/plant_bigtree_06.mpd", 5, {3, 99, 118}},
    {"ldview-current/ldr_dune_rover_new_ldview4.7.pov", "ldview/ldr_dune_rover_new.mpd", 1, {12, 124, 164}},
    {"ldview-current/ldr_small_shuttle_new_ldview4.7.pov", "ldview/ldr_small_shuttle_new.mpd", 1, {5, 141, 178}},
};

TEST(OtherWritersCorpus, LdviewWholeModelAgainstItsSource) {
  if (!std::filesystem::is_directory(kCorpus / "ldview"))
    GTEST_SKIP() << "no real scenes under " << (kCorpus / "ldview").string();
  for (const LdviewPair& pair : kLdviewPairs) {
    SCOPED_TRACE(pair.scene);
    const std::string scene = (kCorpus / pair.scene).string();
    const SceneController classic = ConvertScene(scene, ResultKind::kClassic, testing::kTestClock);
    const SceneController whole = ConvertScene(scene, ResultKind::kWholeModel, testing::kTestClock);
    EXPECT_NE(dynamic_cast<const LdviewLayout*>(whole.Model().layout), nullptr);
    const std::vector<testing::LDrawSection> source = testing::SplitSections(ReadText(kCorpus / pair.source), "main");
    const std::vector<testing::LDrawSection> sections = testing::SplitSections(whole.Result().Text(), "main");
    const testing::ModelFigures figures = testing::CompareModels(source, sections);
    std::printf("%-50s classic %zu | whole: %s\n", pair.scene, TypeOneCount(classic.Result()),
                Figures(figures).c_str());
    EXPECT_EQ(TypeOneCount(classic.Result()), pair.classic);
    EXPECT_EQ((std::array<std::size_t, 3>{figures.sections, figures.type_one, figures.lines}), pair.whole);
    EXPECT_EQ(testing::WholeModelFaults(whole.Result().Text()), std::vector<std::string>{});
  }
}

using testing::TypeOneLine;
using testing::TypeOneLines;

struct PlacementPair {
  const char* scene;
  const char* source;
  double position_tolerance;  ///< half the last printed digit, in LDraw units
  double rotation_tolerance;
  std::size_t placements;
  std::size_t equal;
};

// LeoCAD prints four decimals of a 25th of the position; LDCad prints integers here
// and writes colour 24 (line 25 of the original every_color) like 16.
const PlacementPair kPlacementPairs[] = {
    {"leocad/four-walled.pov", "leocad/four-walled.ldr", 0.00125, 5e-5, 1202, 1202},
    {"leocad/castle3d.b3f0662.pov", "leocad/four-walled.ldr", 0.00125, 5e-5, 1202, 1202},
    {"leocad/dish.pov", "leocad/dish.ldr", 0.00125, 5e-5, 1377, 1377},
    {"leocad/rock.pov", "leocad/rock.ldr", 0.00125, 5e-5, 2228, 2228},
    {"leocad/uk.pov", "leocad/uk-touched.ldr", 0.00125, 5e-5, 3218, 3218},
    {"leocad/every_color_leocad_lgeo_n.pov", "l3p/mike-ldraw-models/every_color.ldr", 0.00125, 5e-5, 162, 162},
    {"ldcad/every_color_ldcad_lgeo_n.pov", "l3p/mike-ldraw-models/every_color.ldr", 5e-7, 5e-7, 162, 161},
};

TEST(OtherWritersCorpus, LeocadAndLdcadPlacementsAgainstTheSource) {
  if (!std::filesystem::is_directory(kCorpus / "leocad"))
    GTEST_SKIP() << "no real scenes under " << (kCorpus / "leocad").string();
  for (const PlacementPair& pair : kPlacementPairs) {
    SCOPED_TRACE(pair.scene);
    const SceneController converted =
        ConvertScene((kCorpus / pair.scene).string(), ResultKind::kClassic, testing::kTestClock);
    const bool ldcad = dynamic_cast<const LdcadLayout*>(converted.Model().layout) != nullptr;
    EXPECT_TRUE(ldcad || dynamic_cast<const LeocadLayout*>(converted.Model().layout) != nullptr);
    const std::vector<TypeOneLine> ours = TypeOneLines(converted.Result().Text());
    const std::vector<TypeOneLine> source = TypeOneLines(ReadText(kCorpus / pair.source));
    ASSERT_EQ(ours.size(), source.size());
    std::size_t equal = 0;
    for (std::size_t k = 0; k < ours.size(); ++k) {
      bool same = ours[k].colour == source[k].colour && EqualsIgnoringCase(ours[k].file, source[k].file);
      for (std::size_t n = 0; n < 12; ++n) {
        const double tolerance = (n < 3 ? pair.position_tolerance : pair.rotation_tolerance) + 1e-9;
        same = same && std::fabs(ours[k].numbers[n] - source[k].numbers[n]) <= tolerance;
      }
      equal += same ? 1 : 0;
      if (!same) std::printf("  differs: source line %zu of type 1, colour %s\n", k + 1, source[k].colour.c_str());
    }
    std::printf("%-40s %zu/%zu placements equal\n", pair.scene, equal, source.size());
    EXPECT_EQ(ours.size(), pair.placements);
    EXPECT_EQ(equal, pair.equal);
  }
}

// Every other writer's scene, those of writers not read yet included: a whole
// model that is sound, or a failure with its message.
TEST(OtherWritersCorpus, EveryWholeModelIsSoundOrFails) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no real scenes under " << kCorpus.string();
  std::vector<std::string> scenes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus))
    if (entry.is_regular_file() && entry.path().extension() == ".pov" &&
        *std::filesystem::relative(entry.path(), kCorpus).begin() != "l3p")
      scenes.push_back(entry.path().string());
  std::sort(scenes.begin(), scenes.end());
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    try {
      const SceneController whole = ConvertScene(scene, ResultKind::kWholeModel, testing::kTestClock);
      EXPECT_EQ(testing::WholeModelFaults(whole.Result().Text()), std::vector<std::string>{});
    } catch (const Error& error) {
      std::printf("%-60s fails: %s\n", std::filesystem::relative(scene, kCorpus).string().c_str(), error.what());
    }
  }
}

struct FlattenedPair {
  const char* scene;
  const char* source;
  double position_tolerance;  ///< half the last printed digit, in LDraw units
  double rotation_tolerance;
  std::size_t placed;    ///< pieces matched in part, position and rotation
  std::size_t coloured;  ///< of those, with the original model's colour
};

// LeoCAD prints 25ths of positions with "%g"; python-ldraw three decimals and no
// colour code, only the rgb with one decimal, which the colour file of its year
// gives back.
const FlattenedPair kFlattenedPairs[] = {
    {"leocad-current/every_color_leocad25.09.pov", "l3p/mike-ldraw-models/every_color.ldr", 0.0125, 1e-5, 162, 162},
    {"leocad-current/every_color_leocad25.09_bare-ldconfig.pov", "l3p/mike-ldraw-models/every_color.ldr", 0.0125, 1e-5,
     162, 162},
    {"leocad-current/dish_leocad25.09.pov", "leocad/dish.ldr", 0.0125, 1e-5, 1377, 1377},
    {"leocad-current/plant_bigtree_06_leocad25.09.pov", "l3p/datsville/plant_bigtree_06.mpd", 0.0125, 1e-5, 97, 97},
    {"leocad-current/plant_bigtree_06_leocad25.09_povray-options.pov",
     "leocad-current/plant_bigtree_06_povray-options.mpd", 0.0125, 1e-5, 97, 97},
    {"python-ldraw/car.python-ldraw.pov", "python-ldraw/car.ldr", 0.0005, 0.0005, 61, 61},
};

TEST(OtherWritersCorpus, TodaysWritersPlacementsAgainstTheFlattenedSource) {
  if (!std::filesystem::is_directory(kCorpus / "leocad-current"))
    GTEST_SKIP() << "no real scenes under " << (kCorpus / "leocad-current").string();
  for (const FlattenedPair& pair : kFlattenedPairs) {
    SCOPED_TRACE(pair.scene);
    const SceneController converted =
        ConvertScene((kCorpus / pair.scene).string(), ResultKind::kClassic, testing::kTestClock);
    const std::vector<TypeOneLine> ours = TypeOneLines(converted.Result().Text());
    const std::vector<testing::LDrawSection> sections = testing::SplitSections(ReadText(kCorpus / pair.source), "main");
    const std::vector<TypeOneLine> source = testing::FlattenedPieces(sections);
    const testing::PieceMatch match =
        testing::MatchPieces(source, ours, {pair.position_tolerance, pair.rotation_tolerance});
    for (const TypeOneLine& piece : match.missed)
      std::printf("  not found: %s colour %s\n", piece.file.c_str(), piece.colour.c_str());
    for (const std::string& miss : match.miscolour) std::printf("  %s\n", miss.c_str());
    const std::size_t placed = match.placed;
    const std::size_t coloured = match.coloured;
    std::printf("%-60s %zu/%zu placements in place, %zu with their colour\n", pair.scene, placed, source.size(),
                coloured);
    EXPECT_EQ(ours.size(), source.size());
    EXPECT_EQ(placed, pair.placed);
    EXPECT_EQ(coloured, pair.coloured);
  }
}

}  // namespace
}  // namespace kelvaro

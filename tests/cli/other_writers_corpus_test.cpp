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
  for (std::size_t index = 0; index < result.size(); ++index) count += result[index].starts_with("1 ") ? 1 : 0;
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

struct TypeOneLine {
  std::string colour;
  std::array<double, 12> numbers{};
  std::string file;
};

// The type-1 lines of a section, in order.
std::vector<TypeOneLine> SectionTypeOneLines(const testing::LDrawSection& section) {
  std::vector<TypeOneLine> lines;
  for (const std::string& line : section.lines) {
    char colour[32] = {};
    std::size_t at = 0;
    if (std::sscanf(line.c_str(), "1 %31s%zn", colour, &at) != 1) continue;
    TypeOneLine parsed{colour, {}, {}};
    std::string_view rest = std::string_view(line).substr(at);
    bool readable = true;
    for (double& number : parsed.numbers) {
      const std::size_t start = rest.find_first_not_of(" \t");
      const std::size_t stop = rest.find_first_of(" \t", start);
      readable = readable && start != std::string_view::npos &&
                 TryParseNumber(rest.substr(start, stop - start), number) == NumberStatus::kOk;
      rest = rest.substr(stop == std::string_view::npos ? rest.size() : stop);
    }
    const std::size_t name = rest.find_first_not_of(" \t");
    if (!readable || name == std::string_view::npos) continue;
    parsed.file = rest.substr(name, rest.find_last_not_of(" \t\r") - name + 1);
    lines.push_back(parsed);
  }
  return lines;
}

// The type-1 lines of an LDraw text, in order.
std::vector<TypeOneLine> TypeOneLines(std::string_view text) {
  std::vector<TypeOneLine> lines;
  for (const testing::LDrawSection& section : testing::SplitSections(text, "main")) {
    const std::vector<TypeOneLine> more = SectionTypeOneLines(section);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  return lines;
}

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

// The placements of a model flattened through its sub-models, as LeoCAD since
// 2023 and python-ldraw write it: a sub-model's placements moved by the placement
// that uses it, colour 16 taking the user's colour.
void Flatten(const std::vector<testing::LDrawSection>& sections, const testing::LDrawSection& section,
             const TypeOneLine& parent, std::vector<TypeOneLine>& pieces) {
  for (const TypeOneLine& line : SectionTypeOneLines(section)) {
    TypeOneLine placed = line;
    if (placed.colour == "16") placed.colour = parent.colour;
    const std::array<double, 12>& p = parent.numbers;
    const std::array<double, 12>& c = line.numbers;
    for (std::size_t row = 0; row < 3; ++row) {
      placed.numbers[row] = p[row];
      for (std::size_t k = 0; k < 3; ++k) {
        placed.numbers[row] += p[3 + row * 3 + k] * c[k];
        placed.numbers[3 + row * 3 + k] = 0;
        for (std::size_t m = 0; m < 3; ++m) placed.numbers[3 + row * 3 + k] += p[3 + row * 3 + m] * c[3 + m * 3 + k];
      }
    }
    const auto sub = std::find_if(sections.begin() + 1, sections.end(), [&](const testing::LDrawSection& other) {
      return EqualsIgnoringCase(other.name, line.file);
    });
    if (sub == sections.end()) {
      pieces.push_back(placed);
    } else {
      Flatten(sections, *sub, placed, pieces);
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
// colour code, whose nearest colour by rgb misses Trans Very Light Blue (39) for
// Light Aqua (323) on both of car's windscreens.
const FlattenedPair kFlattenedPairs[] = {
    {"leocad-current/every_color_leocad25.09.pov", "l3p/mike-ldraw-models/every_color.ldr", 0.0125, 1e-5, 162, 162},
    {"leocad-current/every_color_leocad25.09_bare-ldconfig.pov", "l3p/mike-ldraw-models/every_color.ldr", 0.0125, 1e-5,
     162, 162},
    {"leocad-current/dish_leocad25.09.pov", "leocad/dish.ldr", 0.0125, 1e-5, 1377, 1377},
    {"leocad-current/plant_bigtree_06_leocad25.09.pov", "l3p/datsville/plant_bigtree_06.mpd", 0.0125, 1e-5, 97, 97},
    {"leocad-current/plant_bigtree_06_leocad25.09_povray-options.pov",
     "leocad-current/plant_bigtree_06_povray-options.mpd", 0.0125, 1e-5, 97, 97},
    {"python-ldraw/car.python-ldraw.pov", "python-ldraw/car.ldr", 0.0005, 0.0005, 61, 59},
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
    std::vector<TypeOneLine> source;
    Flatten(sections, sections.front(), TypeOneLine{"16", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {}}, source);
    // The writers flatten in an order of their own: each original piece takes the
    // first unmatched placement in its place, one of its colour where there is one.
    std::vector<bool> taken(ours.size(), false);
    std::size_t placed = 0;
    std::size_t coloured = 0;
    for (const TypeOneLine& piece : source) {
      std::optional<std::size_t> match;
      for (std::size_t k = 0; k < ours.size(); ++k) {
        bool same = !taken[k] && EqualsIgnoringCase(ours[k].file, piece.file);
        for (std::size_t n = 0; n < 12 && same; ++n)
          same = std::fabs(ours[k].numbers[n] - piece.numbers[n]) <=
                 (n < 3 ? pair.position_tolerance : pair.rotation_tolerance) + 1e-9;
        if (same && (!match || (ours[k].colour == piece.colour && ours[*match].colour != piece.colour))) match = k;
      }
      if (!match) {
        std::printf("  not found: %s colour %s\n", piece.file.c_str(), piece.colour.c_str());
        continue;
      }
      taken[*match] = true;
      ++placed;
      if (ours[*match].colour == piece.colour) {
        ++coloured;
      } else {
        std::printf("  %s: colour %s for the source's %s\n", piece.file.c_str(), ours[*match].colour.c_str(),
                    piece.colour.c_str());
      }
    }
    std::printf("%-60s %zu/%zu placements in place, %zu with their colour\n", pair.scene, placed, source.size(),
                coloured);
    EXPECT_EQ(ours.size(), source.size());
    EXPECT_EQ(placed, pair.placed);
    EXPECT_EQ(coloured, pair.coloured);
  }
}

}  // namespace
}  // namespace kelvaro

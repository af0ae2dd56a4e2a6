// Real scenes beside the project, as L3P 1.3 and 1.4 wrote them: each converts to
// one type-1 line per placement of its main model, and its whole model gives back
// what the scene holds of the original model it was made from.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "conversion/layouts/l3p_layout.h"
#include "conversion/model_detection.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/text_replace.h"
#include "files/source_file.h"
#include "support/conversion_fixture.h"
#include "support/ldraw_sections.h"
#include "support/ldraw_structure.h"

namespace kelvaro {
namespace {

using testing::Words;

const std::filesystem::path kCorpus(KELVARO_CORPUS_DIR);

// The placements of the selected block, counted another way than the converter
// reads them: 1.4 writes each one's LDraw line as a tab-indented "// 1" comment;
// 1.3 writes no such comments and no companion objects, so its objects count.
std::size_t PlacementsOfTheModel(const std::string& scene) {
  SourceList source;
  LoadSourceFile(scene, source);
  const LineRange block = DetectModel(source).main_block;
  std::size_t comments = 0;
  std::size_t objects = 0;
  for (std::size_t index = block.first; index < block.end; ++index) {
    const std::string_view line = source.Line(index);
    const std::size_t text = line.find_first_not_of('\t');
    if (text > 0 && text != std::string_view::npos && line.substr(text).starts_with("// 1 ")) ++comments;
    const std::vector<std::string> words = Words(line);
    if (words.size() >= 2 && words[0] == "object" && words[1] == "{") ++objects;
  }
  return comments > 0 ? comments : objects;
}

std::vector<std::string> CorpusScenes() {
  std::vector<std::string> scenes;
  if (!std::filesystem::is_directory(kCorpus)) return scenes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus))
    if (entry.is_regular_file() && entry.path().extension() == ".pov") scenes.push_back(entry.path().string());
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

TEST(Corpus, EveryRealSceneGivesOneLinePerPlacementOfItsModel) {
  const std::vector<std::string> scenes = CorpusScenes();
  if (scenes.empty()) GTEST_SKIP() << "no real scenes under " << KELVARO_CORPUS_DIR;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    const SceneController converted = ConvertScene(scene, ResultKind::kClassic, testing::kTestClock);
    EXPECT_NE(dynamic_cast<const L3pLayout*>(converted.Model().layout), nullptr);
    EXPECT_GT(converted.Result().size(), 3u);
    EXPECT_EQ(converted.Result().size() - 3, PlacementsOfTheModel(scene));
  }
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<testing::LDrawSection> Sections(const ResultList& result) {
  return testing::SplitSections(result.Text(), "main");
}

struct Pair {
  const char* scene;
  const char* source;
  bool exact;  ///< the scene was made from the original model as it stands
  /// For an exact pair, the whole model's figures: sections, type-1 lines, all lines.
  std::array<std::size_t, 3> whole{};
};

const Pair kPairs[] = {
    {"mike-ldraw-models/slope_test_l3p_lgeo_y.pov", "mike-ldraw-models/slope_test.ldr", true, {1, 1, 7}},
    {"mike-ldraw-models/every_color_l3p_lgeo_n.pov", "mike-ldraw-models/every_color.ldr", true, {1, 161, 167}},
    {"mike-ldraw-models/every_color_l3p_lgeo_y.pov", "mike-ldraw-models/every_color.ldr", true, {1, 161, 167}},
    {"mike-ldraw-models/visualldconfig_l3p_lgeo_y.pov",
     "mike-ldraw-models/visualldconfig.mpd",
     true,
     {329, 487, 11166}},
    {"datsville/l3p_plant_bigtree_01_inlined_n_boxed_n_lgeo_n.pov",
     "datsville/plant_bigtree_01.ldr",
     true,
     {1, 56, 64}},
    {"datsville/l3p_plant_bigtree_06_inlined_n_boxed_n_lgeo_n.pov",
     "datsville/plant_bigtree_06.mpd",
     true,
     {3, 99, 125}},
    {"datsville/pedestrian_011_manmayortophat_face.pov",
     "datsville/creature_011_manmayortophat.ldr",
     true,
     {1, 10, 22}},
    {"datsville-rpg/character_008_blondninja_face.pov",
     "datsville-rpg/character_008_blondninja.ldr",
     true,
     {1, 10, 16}},
    {"datsville-rpg/infrastructure_busstop_shadow.pov", "datsville-rpg/infrastructure_busstop.ldr", true, {1, 17, 23}},
    {"datsville/l3p_building_007_firecompany_inlined_n_boxed_n_lgeo_y.pov", "datsville/building_007_firecompany.mpd",
     false},
    {"datsville/l3p_building_031_carriagehouse_inlined_n_boxed_h_lgeo_y.pov",
     "datsville/building_031_carriagehouse.mpd", false},
    {"gearhead-game-sprites/prop_monolith.pov", "gearhead-game-sprites/prop_monolith.dat", false},
    {"gearhead-game-sprites/prop_colony.pov", "gearhead-game-sprites/prop_colony.dat", false},
    {"gearhead-game-sprites/monster_guardbot.pov", "gearhead-game-sprites/monster_guardbot.dat", false},
    {"gearhead-game-sprites/cha_pilot.pov", "gearhead-game-sprites/cha_pilot.dat", false},
    {"gearhead-game-sprites/aer_shuttle.pov", "gearhead-game-sprites/aer_shuttle.mpd", false},
    {"gearhead-game-sprites/btr_condor.pov", "gearhead-game-sprites/btr_condor.mpd", false},
    {"gearhead-game-sprites/gca_rover.pov", "gearhead-game-sprites/gca_rover.mpd", false},
    {"gearhead-game-sprites/btr_androbot.pov", "gearhead-game-sprites/btr_androbot.mpd", false},
    {"datsville-rpg/item_011_banana.pov", "datsville-rpg/item_011_banana.ldr", false},
    {"datsville-rpg/monster_001_skeleton_figure_walking.pov", "datsville-rpg/monster_001_skeleton.ldr", false},
    {"datsville-rpg/character_006_safaridude_face.pov", "datsville-rpg/character_006_safaridude.ldr", false},
    {"datsville-rpg/graphics_clipping_test_ground.pov", "datsville-rpg/graphics_clipping_test_ground.mpd", false},
};

std::string Figures(const testing::ModelFigures& f) {
  return std::to_string(f.sections) + "/" + std::to_string(f.source_sections) + " sections, " +
         std::to_string(f.type_one) + "/" + std::to_string(f.source_type_one) + " type-1, " + std::to_string(f.lines) +
         "/" + std::to_string(f.source_lines) + " lines";
}

// Prints each pair's figures, the classic result beside the whole model. An exact
// pair gives back every line its scene holds; what it does not give back, the
// scene does not hold: L3P writes colour 24 as 16 even in its own comments, drops
// each file's closing "0" line, and a few original models were edited after the scene
// was made (licence and name lines).
TEST(Corpus, WholeModelAgainstItsSource) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no real scenes under " << KELVARO_CORPUS_DIR;
  testing::ModelFigures classic_exact;
  testing::ModelFigures whole_exact;
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.scene);
    const std::vector<testing::LDrawSection> source = testing::SplitSections(ReadText(kCorpus / pair.source), "main");
    const SceneController classic =
        ConvertScene((kCorpus / pair.scene).string(), ResultKind::kClassic, testing::kTestClock);
    const SceneController whole =
        ConvertScene((kCorpus / pair.scene).string(), ResultKind::kWholeModel, testing::kTestClock);
    const testing::ModelFigures before = testing::CompareModels(source, Sections(classic.Result()));
    const testing::ModelFigures after = testing::CompareModels(source, Sections(whole.Result()));
    std::printf("%-70s %s | classic: %s | whole: %s\n", pair.scene, pair.exact ? "exact" : "other",
                Figures(before).c_str(), Figures(after).c_str());
    if (pair.exact) {
      EXPECT_EQ((std::array<std::size_t, 3>{after.sections, after.type_one, after.lines}), pair.whole);
      EXPECT_EQ(after.source_sections, after.sections) << "every section of an exact pair";
      classic_exact += before;
      whole_exact += after;
    }
  }
  std::printf("exact pairs: classic: %s | whole: %s\n", Figures(classic_exact).c_str(), Figures(whole_exact).c_str());
}

TEST(Corpus, EveryWholeModelIsSoundInStructure) {
  const std::vector<std::string> scenes = CorpusScenes();
  if (scenes.empty()) GTEST_SKIP() << "no real scenes under " << KELVARO_CORPUS_DIR;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    // gca_rover's author gave its tyres a colour of his own, "ColorTire": it comes back as 16.
    const SceneController whole = ConvertScene(scene, ResultKind::kWholeModel, testing::kTestClock);
    EXPECT_EQ(testing::WholeModelFaults(whole.Result().Text()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kelvaro

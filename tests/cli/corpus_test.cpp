// Real scenes beside the project, as L3P 1.3 and 1.4 wrote them: each converts to
// one type-1 line per placement of its main model, and where the LDraw source is
// known to match exactly, to the same lines as the source.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/scene_conversion.h"
#include "conversion/layouts/l3p_layout.h"
#include "conversion/model_detection.h"
#include "conversion/number_text.h"
#include "conversion/text_replace.h"
#include "files/source_file.h"

namespace kelvaro {
namespace {

const std::filesystem::path kCorpus(KELVARO_CORPUS_DIR);

const HeaderClock kClock{DateTimeSettings{}, [] { return LocalTime{}; }};

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    at = std::min(line.find_first_of(" \t", start), line.size());
    words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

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
    const ConvertedScene converted = ConvertScene(scene, ResultKind::kClassic, kClock);
    EXPECT_NE(dynamic_cast<const L3pLayout*>(converted.model.layout), nullptr);
    EXPECT_GT(converted.result.size(), 3u);
    EXPECT_EQ(converted.result.size() - 3, PlacementsOfTheModel(scene));
  }
}

// The type-1 lines of an LDraw file's first model (up to its second "0 FILE").
std::vector<std::vector<std::string>> SourceModelLines(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(path, std::ios::binary);
  int files = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> words = Words(line);
    if (words.size() >= 2 && words[0] == "0" && words[1] == "FILE" && ++files > 1) break;
    if (!words.empty() && words[0] == "1") lines.push_back(words);
  }
  return lines;
}

bool IsSubModel(std::string_view file) {
  const std::string_view extension = file.substr(file.size() < 4 ? 0 : file.size() - 4);
  return EqualsIgnoringCase(extension, ".ldr") || EqualsIgnoringCase(extension, ".mpd");
}

TEST(Corpus, ExactPairsGiveTheSourceModelsLines) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no real scenes under " << KELVARO_CORPUS_DIR;
  const struct {
    const char* scene;
    const char* source;
  } pairs[] = {
      {"datsville/l3p_plant_bigtree_01_inlined_n_boxed_n_lgeo_n.pov", "datsville/plant_bigtree_01.ldr"},
      {"datsville/l3p_plant_bigtree_06_inlined_n_boxed_n_lgeo_n.pov", "datsville/plant_bigtree_06.mpd"},
      {"datsville/pedestrian_011_manmayortophat_face.pov", "datsville/creature_011_manmayortophat.ldr"},
      {"datsville-rpg/character_008_blondninja_face.pov", "datsville-rpg/character_008_blondninja.ldr"},
      {"datsville-rpg/infrastructure_busstop_shadow.pov", "datsville-rpg/infrastructure_busstop.ldr"},
      {"mike-ldraw-models/slope_test_l3p_lgeo_y.pov", "mike-ldraw-models/slope_test.ldr"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.scene);
    const ConvertedScene converted = ConvertScene((kCorpus / pair.scene).string(), ResultKind::kClassic, kClock);
    const std::vector<std::vector<std::string>> expected = SourceModelLines(kCorpus / pair.source);
    ASSERT_EQ(converted.result.size() - 3, expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const std::vector<std::string> ours = Words(converted.result[k + 3]);
      const std::vector<std::string>& source = expected[k];
      SCOPED_TRACE(converted.result[k + 3]);
      ASSERT_EQ(ours.size(), 15u);
      ASSERT_EQ(source.size(), 15u);
      // L3P writes no colour for colour 24, nor for a sub-model whose parts all
      // carry their own colours; a missing colour reads as 16.
      const bool colour_left_out = ours[1] == "16" && (source[1] == "24" || IsSubModel(source[14]));
      EXPECT_TRUE(ours[1] == source[1] || colour_left_out) << source[1];
      EXPECT_TRUE(EqualsIgnoringCase(ours[14], source[14])) << source[14];
      for (std::size_t n = 2; n < 14; ++n) EXPECT_EQ(ParseNumber(ours[n]), ParseNumber(source[n])) << n;
    }
  }
}

}  // namespace
}  // namespace kelvaro

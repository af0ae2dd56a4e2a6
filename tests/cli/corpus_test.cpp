// Every real scene beside the project loads, is detected and converts, ending
// with a model or with a failure message, never with a crash or a hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/scene_conversion.h"
#include "conversion/error.h"

namespace kelvaro {
namespace {

std::vector<std::string> CorpusScenes() {
  std::vector<std::string> scenes;
  const std::filesystem::path root(KELVARO_CORPUS_DIR);
  if (!std::filesystem::is_directory(root)) return scenes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".pov") scenes.push_back(entry.path().string());
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

TEST(Corpus, EveryRealSceneConvertsOrFailsWithAMessage) {
  const std::vector<std::string> scenes = CorpusScenes();
  ASSERT_FALSE(scenes.empty()) << "no scenes under " << KELVARO_CORPUS_DIR;
  const HeaderClock clock{DateTimeSettings{}, [] { return LocalTime{}; }};
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    try {
      const ConvertedScene converted = ConvertScene(scene, clock);
      EXPECT_GE(converted.result.size(), 3u);
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()), "");
    }
  }
}

}  // namespace
}  // namespace kelvaro

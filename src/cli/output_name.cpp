#include "cli/output_name.h"

#include "conversion/error.h"
#include "conversion/scene_layout.h"
#include "files/file_rules.h"

namespace kelvaro {
namespace {

// The scene's base name without its extension.
std::string SceneStem(std::string_view scene_path, PathStyle style) {
  return std::string(SplitExtension(BaseName(scene_path, style)).stem);
}

// The base name of the recorded name, empty where it gives none that names a file.
std::string_view RecordedFileName(std::string_view recorded_input_name, PathStyle style) {
  // On Windows a drive ("C:car.ldr") goes as well.
  const std::string_view recorded = BaseName(RecordedBaseName(recorded_input_name), style);
  // No file can carry it; the message quotes its start only, as it is scene text.
  if (recorded.size() > kLongestFileName) throw Error(FillMessage(kRecordedNameTooLong, QuotedText(recorded)));
  return recorded == "." || recorded == ".." ? std::string_view() : recorded;
}

}  // namespace

std::string OutputFileName(std::string_view recorded_input_name, std::string_view scene_path, PathStyle style) {
  const std::string_view recorded = RecordedFileName(recorded_input_name, style);
  return recorded.empty() ? SceneStem(scene_path, style) + ".dat" : std::string(recorded);
}

std::string StandardInputFileName(std::string_view recorded_input_name, PathStyle style) {
  const std::string_view recorded = RecordedFileName(recorded_input_name, style);
  if (recorded.empty()) throw Error(std::string(kNoNameForStandardInput));
  return std::string(recorded);
}

std::string SceneNamedFileName(std::string_view scene_path, bool several_files, PathStyle style) {
  return SceneStem(scene_path, style) + (several_files ? ".mpd" : ".ldr");
}

}  // namespace kelvaro

#include "cli/output_name.h"

#include "conversion/error.h"
#include "conversion/scene_layout.h"
#include "files/file_rules.h"

namespace kelvaro {
namespace {

// The scene's base name without its extension; a leading dot is no extension.
std::string SceneStem(std::string_view scene_path, PathStyle style) {
  const std::string_view scene = BaseName(scene_path, style);
  const std::size_t dot = scene.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? scene : scene.substr(0, dot));
}

}  // namespace

std::string OutputFileName(std::string_view recorded_input_name, std::string_view scene_path, PathStyle style) {
  // On Windows a drive ("C:car.ldr") goes as well.
  const std::string_view recorded = BaseName(RecordedBaseName(recorded_input_name), style);
  // No file can carry it; the message quotes its start only, as it is scene text.
  if (recorded.size() > kLongestFileName) throw Error(FillMessage(kRecordedNameTooLong, QuotedText(recorded)));
  if (!recorded.empty() && recorded != "." && recorded != "..") return std::string(recorded);

  return SceneStem(scene_path, style) + ".dat";
}

std::string SceneNamedFileName(std::string_view scene_path, bool several_files, PathStyle style) {
  return SceneStem(scene_path, style) + (several_files ? ".mpd" : ".ldr");
}

}  // namespace kelvaro

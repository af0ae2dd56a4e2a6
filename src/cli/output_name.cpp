#include "cli/output_name.h"

#include <limits.h>

#include "conversion/error.h"
#include "conversion/layouts/scene_search.h"
#include "files/file_rules.h"

namespace kelvaro {

std::string OutputFileName(std::string_view recorded_input_name, std::string_view scene_path) {
  const std::string_view recorded = RecordedBaseName(recorded_input_name);
  // No file can carry it; the message quotes its start only, as it is scene text.
  if (recorded.size() > NAME_MAX) throw Error(FillMessage(kRecordedNameTooLong, QuotedText(recorded)));
  if (!recorded.empty() && recorded != "." && recorded != "..") return std::string(recorded);

  const std::string_view scene = scene_path.substr(FolderOfPath(scene_path).size());
  const std::size_t dot = scene.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? scene : scene.substr(0, dot)) + ".dat";
}

}  // namespace kelvaro

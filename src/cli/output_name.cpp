#include "cli/output_name.h"

namespace kelvaro {
namespace {

std::string_view BaseName(std::string_view path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

}  // namespace

std::string OutputFileName(std::string_view recorded_input_name, std::string_view scene_path) {
  const std::string_view recorded = BaseName(recorded_input_name, "\\/");
  if (!recorded.empty() && recorded != "." && recorded != "..") return std::string(recorded);

  const std::string_view scene = BaseName(scene_path, "/");
  const std::size_t dot = scene.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? scene : scene.substr(0, dot)) + ".dat";
}

}  // namespace kelvaro

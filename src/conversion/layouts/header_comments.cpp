/*
 * Searches a scene's leading blank and "//" lines for a text and gives up at the first other line,
 * however many follow.
 */
#include "conversion/layouts/header_comments.h"

#include "conversion/text/line_scanner.h"

namespace kelvaro {

std::optional<std::size_t> FindInHeaderComments(const SourceList& scene, std::string_view text) {
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = TrimBlanks(scene.Line(index));
    if (!line.empty() && !line.starts_with("//")) break;
    if (line.find(text) != std::string_view::npos) return index;
  }
  return std::nullopt;
}

}  // namespace kelvaro

#include "conversion/layouts/scene_search.h"

#include <vector>

#include "conversion/line_scanner.h"
#include "conversion/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kDeclare = "#declare ";
constexpr std::string_view kBlockEnd = "}";

// What follows the prefix; the prefix's own final blank counts as a blank.
std::string_view AfterPrefix(std::string_view name_line, std::string_view prefix) {
  return name_line.substr(prefix.size() - 1);
}

}  // namespace

std::optional<std::size_t> FindLineStartingWith(const SourceList& scene, std::string_view prefix) {
  for (std::size_t index = 0; index < scene.size(); ++index)
    if (scene.Line(index).starts_with(prefix)) return index;
  return std::nullopt;
}

std::optional<std::size_t> FindBlockHeader(const SourceList& scene, std::string_view identifier,
                                           std::span<const std::string_view> openings) {
  std::vector<std::string> headers;
  for (const std::string_view opening : openings) headers.push_back(std::string(kDeclare) + std::string(identifier) + std::string(opening));
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    for (const std::string& header : headers)
      if (EqualsIgnoringCase(line, header)) return index;
  }
  return std::nullopt;
}

std::size_t BlockEnd(const SourceList& scene, std::size_t first) {
  std::size_t end = first;
  while (end < scene.size() && scene.Line(end) != kBlockEnd) ++end;
  return end;
}

std::string_view FirstWordAfterPrefix(std::string_view name_line, std::string_view prefix) {
  const std::string_view rest = TrimBlanks(AfterPrefix(name_line, prefix));
  std::size_t stop = 0;
  while (stop < rest.size() && !IsBlank(rest[stop])) ++stop;
  return rest.substr(0, stop);
}

std::string_view WholeNameAfterPrefix(std::string_view name_line, std::string_view prefix) {
  std::string_view name = TrimBlanks(AfterPrefix(name_line, prefix));
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = TrimBlanks(name.substr(1, name.size() - 2));
  return name;
}

std::string_view RecordedBaseName(std::string_view recorded_name) {
  const std::size_t last = recorded_name.find_last_of("\\/");
  return last == std::string_view::npos ? recorded_name : recorded_name.substr(last + 1);
}

}  // namespace kelvaro

/*
 * Cuts recorded names at their last separator and last dot; the pieces are views into the caller's
 * text, while the joined names are new strings.
 */
#include "conversion/text/file_name.h"

namespace kelvaro {

std::string_view RecordedBaseName(std::string_view recorded_name) {
  std::size_t start = recorded_name.size();
  while (start > 0 && recorded_name[start - 1] != '\\' && recorded_name[start - 1] != '/') --start;
  return recorded_name.substr(start);
}

FileNameParts SplitExtension(std::string_view name) {
  const std::size_t base = name.size() - RecordedBaseName(name).size();
  const std::size_t dot = name.rfind('.');
  // A dot before the base name belongs to a folder: "a.b/car" has base 4 and dot 1, so no
  // extension.
  if (dot == std::string_view::npos || dot <= base) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  return std::string(SplitExtension(name).stem) + std::string(extension);
}

std::string NumberedName(std::string_view name, std::size_t number) {
  const FileNameParts parts = SplitExtension(name);
  return std::string(parts.stem) + "_" + std::to_string(number) + std::string(parts.extension);
}

}  // namespace kelvaro

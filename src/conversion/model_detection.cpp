#include "conversion/model_detection.h"

#include <string_view>

#include "conversion/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kInputFilePrefix = "// Input file: ";
constexpr std::string_view kDefaultIdentifier = "models_slash_test_dot_dat";
constexpr std::string_view kDeclare = "#declare ";
constexpr std::string_view kUnionOpen = " = union {";
constexpr std::string_view kBlockEnd = "}";

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The recorded name is the first run of non-blanks after the prefix; whatever
// follows it on the line is ignored.
std::string_view RecordedName(std::string_view name_line) {
  std::string_view rest = name_line.substr(kInputFilePrefix.size() - 1);
  std::size_t start = 0;
  while (start < rest.size() && IsBlankOrTab(rest[start])) ++start;
  std::size_t stop = start;
  while (stop < rest.size() && !IsBlankOrTab(rest[stop])) ++stop;
  return rest.substr(start, stop - start);
}

// Only these four characters are rewritten: no "_" before a leading digit, "/" and
// the case of letters stay as they are.
std::string IdentifierOf(std::string_view input_name) {
  std::string identifier = ReplaceAll(input_name, "\\", "_slash_");
  identifier = ReplaceAll(identifier, ".", "_dot_");
  identifier = ReplaceAll(identifier, "-", "_dash_");
  return ReplaceAll(identifier, ":", "_colon_");
}

}  // namespace

ModelBlock DetectModel(const SourceList& source) {
  ModelBlock block;
  std::string identifier(kDefaultIdentifier);
  for (std::size_t index = 0; index < source.size(); ++index) {
    const std::string_view line = source.Line(index);
    if (line.starts_with(kInputFilePrefix)) {
      block.input_name = RecordedName(line);
      identifier = IdentifierOf(block.input_name);
      break;
    }
  }

  const std::string header = std::string(kDeclare) + identifier + std::string(kUnionOpen);
  for (std::size_t index = 0; index < source.size(); ++index) {
    if (!EqualsIgnoringCase(source.Line(index), header)) continue;
    block.first_line = block.end_line = index + 1;
    while (block.end_line < source.size() && source.Line(block.end_line) != kBlockEnd) ++block.end_line;
    break;
  }
  return block;
}

std::string AutoSelectModel(SourceList& source, ResultList& result) {
  result.clear();
  ModelBlock block = DetectModel(source);
  source.SelectRange(block.first_line, block.end_line);
  return std::move(block.input_name);
}

}  // namespace kelvaro

#include "conversion/model_detection.h"

#include <array>
#include <optional>
#include <string_view>

#include "conversion/l3p_identifier.h"
#include "conversion/line_scanner.h"
#include "conversion/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kInputFilePrefix = "// Input file: ";
constexpr std::string_view kDefaultIdentifier = "models_slash_test_dot_dat";
constexpr std::string_view kDeclare = "#declare ";
constexpr std::string_view kUnionOpening = " = union {";
constexpr std::array<std::string_view, 3> kL3pOpenings = {" = union {", " = object {",
                                                          " = #if (L3Quality > 0) union #else object #end {"};
constexpr std::string_view kBlockEnd = "}";

// What follows the prefix; the prefix's own final blank counts as a blank.
std::string_view AfterPrefix(std::string_view name_line) { return name_line.substr(kInputFilePrefix.size() - 1); }

// The first run of non-blanks after the prefix; whatever follows it is ignored.
std::string_view FirstWord(std::string_view name_line) {
  std::string_view rest = TrimBlanks(AfterPrefix(name_line));
  std::size_t stop = 0;
  while (stop < rest.size() && !IsBlank(rest[stop])) ++stop;
  return rest.substr(0, stop);
}

// The whole name, which may hold blanks, without the quotes around it.
std::string_view WholeName(std::string_view name_line) {
  std::string_view name = TrimBlanks(AfterPrefix(name_line));
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = TrimBlanks(name.substr(1, name.size() - 2));
  return name;
}

// Only these four characters are rewritten: no "_" before a leading digit, "/" and
// the case of letters stay as they are.
std::string ObjectLinesIdentifier(std::string_view input_name) {
  std::string identifier = ReplaceAll(input_name, "\\", "_slash_");
  identifier = ReplaceAll(identifier, ".", "_dot_");
  identifier = ReplaceAll(identifier, "-", "_dash_");
  return ReplaceAll(identifier, ":", "_colon_");
}

std::optional<std::size_t> FindLineStartingWith(const SourceList& source, std::string_view prefix) {
  for (std::size_t index = 0; index < source.size(); ++index)
    if (source.Line(index).starts_with(prefix)) return index;
  return std::nullopt;
}

// The first line that is one of the headers "#declare " + identifier + opening.
template <std::size_t kCount>
std::optional<std::size_t> FindHeader(const SourceList& source, std::string_view identifier,
                                      const std::array<std::string_view, kCount>& openings) {
  std::array<std::string, kCount> headers;
  for (std::size_t k = 0; k < kCount; ++k) headers[k] = std::string(kDeclare) + std::string(identifier) + std::string(openings[k]);
  for (std::size_t index = 0; index < source.size(); ++index) {
    const std::string_view line = source.Line(index);
    for (const std::string& header : headers)
      if (EqualsIgnoringCase(line, header)) return index;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindObjectLinesHeader(const SourceList& source, const std::string& identifier) {
  const std::array<std::string_view, 1> openings = {kUnionOpening};
  std::optional<std::size_t> header = FindHeader(source, identifier, openings);
  // L3P puts a "_" before an identifier that starts with a digit.
  if (!header && !identifier.empty() && identifier.front() >= '0' && identifier.front() <= '9')
    header = FindHeader(source, "_" + identifier, openings);
  return header;
}

}  // namespace

std::string_view RecordedBaseName(std::string_view recorded_name) {
  const std::size_t last = recorded_name.find_last_of("\\/");
  return last == std::string_view::npos ? recorded_name : recorded_name.substr(last + 1);
}

ModelBlock DetectModel(const SourceList& source) {
  ModelBlock block;
  std::string identifier(kDefaultIdentifier);
  if (const std::optional<std::size_t> name_line = FindLineStartingWith(source, kInputFilePrefix)) {
    block.input_name = FirstWord(source.Line(*name_line));
    block.recorded_name = WholeName(source.Line(*name_line));
    identifier = ObjectLinesIdentifier(block.input_name);
  }

  std::optional<std::size_t> header;
  const std::optional<std::size_t> signature = FindLineStartingWith(source, kL3pSignature);
  if (signature && NamesL3pBlocksVersion(source.Line(*signature))) {
    if (!block.recorded_name.empty()) header = FindHeader(source, L3pIdentifier(RecordedBaseName(block.recorded_name)), kL3pOpenings);
    if (!header) header = FindHeader(source, identifier, kL3pOpenings);
    if (!header || *signature < *header) block.layout = SceneLayout::kL3pBlocks;
  }
  if (block.layout == SceneLayout::kObjectLines) {
    block.recorded_name = block.input_name;
    header = FindObjectLinesHeader(source, identifier);
  }
  if (!header) return block;

  block.first_line = block.end_line = *header + 1;
  while (block.end_line < source.size() && source.Line(block.end_line) != kBlockEnd) ++block.end_line;
  return block;
}

ModelBlock AutoSelectModel(SourceList& source, ResultList& result) {
  result.clear();
  ModelBlock block = DetectModel(source);
  source.SelectRange(block.first_line, block.end_line);
  return block;
}

}  // namespace kelvaro

/*
 * Finds header lines and block declarations in a scene and takes the recorded name out of a header
 * line. Searches for a known beginning let NextLineStartingWith offer lines by their first
 * character and compare the rest only on those. The name functions expect a line that already
 * matched the prefix, so a caller finds the line first and extracts the name from it afterwards.
 */
#include "conversion/layouts/scene_search.h"

#include "conversion/layouts/pov_syntax.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

// Longer than the longest path any of our systems accepts.
constexpr std::size_t kLongestName = 4096;

// What follows the prefix; the prefix's own final blank counts as a blank.
std::string_view AfterPrefix(std::string_view name_line, std::string_view prefix) {
  // The prefix must not be empty and the line must reach its final blank, or substr would throw.
  // With "// Input file: " (15 characters) the result starts at 14, on the blank.
  return name_line.substr(prefix.size() - 1);
}

}  // namespace

std::optional<std::size_t> FindLineStartingWith(const SourceList& scene, std::string_view prefix) {
  // Answered apart because front() needs at least one character; an empty prefix matches the first
  // line.
  if (prefix.empty()) return scene.empty() ? std::nullopt : std::optional<std::size_t>(0);
  for (std::optional<std::size_t> index = scene.NextLineStartingWith(prefix.front(), 0); index;
       index = scene.NextLineStartingWith(prefix.front(), *index + 1)) {
    if (scene.Line(*index).starts_with(prefix)) return index;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindInHeaderComments(const SourceList& scene, std::string_view text) {
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = TrimBlanks(scene.Line(index));
    if (!line.empty() && !line.starts_with("//")) break;
    if (line.find(text) != std::string_view::npos) return index;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindBlockHeader(const SourceList& scene, const EncodedName& identifier,
                                           std::span<const std::string_view> values) {
  constexpr std::string_view kAssignment = " = ";
  // Where the value begins: for "#declare a = union {" that is 9 + 1 + 3 = 13, and the line
  // matches at exactly 13 + 7 = 20 characters. Extra blanks or a trailing comment therefore rule a
  // line out, while case does not.
  const std::size_t fixed = kDeclare.size() + identifier.Size() + kAssignment.size();
  for (std::optional<std::size_t> index = scene.NextLineStartingWith(kDeclare.front(), 0); index;
       index = scene.NextLineStartingWith(kDeclare.front(), *index + 1)) {
    const std::string_view line = scene.Line(*index);
    if (line.size() <= fixed || !EqualsIgnoringCase(line.substr(0, kDeclare.size()), kDeclare) ||
        line.substr(fixed - kAssignment.size(), kAssignment.size()) != kAssignment)
      continue;
    for (const std::string_view value : values) {
      if (line.size() == fixed + value.size() && EqualsIgnoringCase(line.substr(fixed), value) &&
          identifier.EqualsIgnoringCase(line.substr(kDeclare.size(), identifier.Size())))
        return index;
    }
  }
  return std::nullopt;
}

std::string_view FirstWordAfterPrefix(std::string_view name_line, std::string_view prefix) {
  const std::string_view rest = TrimBlanks(AfterPrefix(name_line, prefix));
  std::size_t stop = 0;
  while (stop < rest.size() && !IsBlank(rest[stop])) ++stop;
  return rest.substr(0, stop);
}

std::string_view WholeNameAfterPrefix(std::string_view name_line, std::string_view prefix) {
  std::string_view name = TrimBlanks(AfterPrefix(name_line, prefix));
  // A lone quote is both front and back, so the size test keeps it from being taken for a pair.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = TrimBlanks(name.substr(1, name.size() - 2));
  return name;
}

// A name that is too long becomes empty instead of being cut, as a shortened name would point to
// another file.
std::string_view StorableName(std::string_view name) { return name.size() > kLongestName ? std::string_view() : name; }

}  // namespace kelvaro

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::testing {

/// The words of a line, split at blanks and tabs.
std::vector<std::string> Words(std::string_view line);

/// One file of an LDraw model: a "0 FILE" section, or the whole text when it has none.
struct LDrawSection {
  std::string name;
  std::vector<std::string> lines;  ///< without the "0 FILE" line and without empty lines
};

/// The sections of an LDraw text, in order; CR LF or LF line ends. A text without
/// "0 FILE" lines is one section of the given name.
std::vector<LDrawSection> SplitSections(std::string_view text, std::string_view name);

/// How much of an original model a result gives back, section by section.
struct ModelFigures {
  std::size_t sections = 0;  ///< the original model's sections found in the result by name
  std::size_t type_one = 0;  ///< type-1 lines equal in colour, numbers and name (case ignored)
  std::size_t lines = 0;     ///< all lines equal (type-1 lines as above, others blank for blank)
  std::size_t source_sections = 0;
  std::size_t source_type_one = 0;
  std::size_t source_lines = 0;

  ModelFigures& operator+=(const ModelFigures& other);
};

/// Compares the result with the original model: the first sections with each other, the
/// others by name without regard to case; lines within a section as sets with
/// repeats, so order does not count.
ModelFigures CompareModels(const std::vector<LDrawSection>& source, const std::vector<LDrawSection>& result);

}  // namespace kelvaro::testing

/*
 * Splits LDraw text into sections and counts how much of one model comes back in another. Each
 * line is reduced to a key that hides differences in spacing, number format and the case of part
 * names, and the keys of two paired sections are matched one to one. The source totals are counted
 * alongside, so that a caller can set the matches against them.
 */
#include "support/ldraw_sections.h"

#include <algorithm>
#include <map>
#include <set>

#include "conversion/numbers/number_text.h"

namespace kelvaro::testing {
namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 name stay as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The name after the fourteen fields of a type-1 line, which may hold blanks.
std::string TypeOneFile(std::string_view line) {
  std::size_t at = 0;
  // Each round leaves at on the blank behind one field: the type, the colour and twelve numbers.
  // The name is cut from the line itself because joining its words would collapse the blanks
  // inside it.
  for (int field = 0; field < 14; ++field) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string_view::npos) return {};
  }
  at = line.find_first_not_of(" \t", at);
  std::string_view file = at == std::string_view::npos ? std::string_view() : line.substr(at);
  while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.remove_suffix(1);
  return std::string(file);
}

bool IsTypeOne(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  // Type, colour, twelve numbers and at least one word of name make 15; a name with blanks gives
  // more.
  return words.size() >= 15 && words[0] == "1";
}

// A line as compared: a type-1 line by colour, values and lower-case name; any
// other line with its blanks collapsed.
std::string Key(std::string_view line) {
  std::vector<std::string> words = Words(line);
  std::string key;
  if (IsTypeOne(line)) {
    key = "1 " + words[1];
    for (std::size_t n = 2; n < 14; ++n) {
      double value = 0;
      // A line with an unreadable number keeps its raw text as key, so it only matches a line
      // written exactly the same.
      if (TryParseNumber(words[n], value) != NumberStatus::kOk) return std::string(line);
      key += ' ';
      // The comparison also holds for negative zero, which is replaced by plain zero so that both
      // give one key.
      AppendNumberField(key, value == 0 ? 0.0 : value);
    }
    return key + ' ' + Lower(TypeOneFile(line));
  }
  for (const std::string& word : words) key += (key.empty() ? "" : " ") + word;
  return key;
}

// How many of the source's lines that pass the filter have a partner in the result.
std::size_t Matched(const std::vector<std::string>& source, const std::vector<std::string>& result,
                    bool type_one_only) {
  std::multiset<std::string> pool;
  for (const std::string& line : result) pool.insert(Key(line));
  std::size_t matched = 0;
  for (const std::string& line : source) {
    if (type_one_only && !IsTypeOne(line)) continue;
    const auto found = pool.find(Key(line));
    if (found == pool.end()) continue;
    // Erasing by iterator removes a single copy, where erasing by key would remove all equal ones.
    // A line that stands twice in the source and once in the result therefore counts once.
    pool.erase(found);
    ++matched;
  }
  return matched;
}

}  // namespace

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // At the last word find_first_of gives npos; min turns it into the line's length, which also
    // ends the loop.
    at = std::min(line.find_first_of(" \t", start), line.size());
    words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

std::vector<LDrawSection> SplitSections(std::string_view text, std::string_view name) {
  std::vector<LDrawSection> sections;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> words = Words(line);
    if (words.size() >= 3 && words[0] == "0" && words[1] == "FILE") {
      // Skips FILE and the one character after it: in "0 FILE car.ldr" FILE starts at 2, so the
      // name starts at 7. The third word required above keeps that offset inside the line.
      sections.push_back({std::string(line.substr(line.find("FILE") + 5)), {}});
      continue;
    }
    if (words.empty()) continue;
    // Lines ahead of any "0 FILE" line open a section under the given name.
    if (sections.empty()) sections.push_back({std::string(name), {}});
    sections.back().lines.emplace_back(line);
  }
  return sections;
}

ModelFigures& ModelFigures::operator+=(const ModelFigures& other) {
  sections += other.sections;
  type_one += other.type_one;
  lines += other.lines;
  source_sections += other.source_sections;
  source_type_one += other.source_type_one;
  source_lines += other.source_lines;
  return *this;
}

ModelFigures CompareModels(const std::vector<LDrawSection>& source, const std::vector<LDrawSection>& result) {
  ModelFigures figures;
  for (std::size_t index = 0; index < source.size(); ++index) {
    const LDrawSection& section = source[index];
    // The source totals grow before a partner is looked for, so a section without one still counts
    // against the result.
    figures.source_sections += 1;
    for (const std::string& line : section.lines) {
      figures.source_lines += 1;
      if (IsTypeOne(line)) ++figures.source_type_one;
    }
    const LDrawSection* partner = nullptr;
    if (index == 0 && !result.empty()) partner = &result.front();
    for (std::size_t k = 1; k < result.size() && partner == nullptr && index > 0; ++k)
      if (Lower(result[k].name) == Lower(section.name)) partner = &result[k];
    if (partner == nullptr) continue;
    figures.sections += 1;
    figures.type_one += Matched(section.lines, partner->lines, true);
    figures.lines += Matched(section.lines, partner->lines, false);
  }
  return figures;
}

}  // namespace kelvaro::testing

/*
 * Checks the structure of an LDraw text and gathers the faults as messages instead of stopping at
 * the first. The text is cut into lines, each line is checked for the fields of its type, and the
 * type-1 lines are then read as references between sections. A walk along these references from
 * the first section finds circles and sections that nothing leads to. Section and file names are
 * compared in lower case throughout.
 */
#include "support/ldraw_structure.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <optional>

#include "conversion/numbers/number_text.h"

namespace kelvaro::testing {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// Takes the first run of non-blanks off the text.
std::string_view NextWord(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  std::size_t length = 0;
  while (length < text.size() && !IsBlank(text[length])) ++length;
  // The word is a view into the caller's text, which moves on past it, so repeated calls walk
  // through the fields. With nothing left the word is empty.
  const std::string_view word = text.substr(0, length);
  text.remove_prefix(length);
  return word;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsColour(std::string_view word) {
  std::string_view digits = word;
  const bool hex = digits.starts_with("0x") || digits.starts_with("0X");
  if (hex) digits.remove_prefix(2);
  // A bare "0x" has no digits left here and fails. "16" and "0x1F" pass, while "1F" fails because
  // letters need the prefix.
  if (digits.empty()) return false;
  for (const char c : digits) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex_letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!decimal && !(hex && hex_letter)) return false;
  }
  return true;
}

bool IsFiniteNumber(std::string_view word) {
  double value = 0;
  return TryParseNumber(word, value) == NumberStatus::kOk && std::isfinite(value);
}

// The fields after the type; false when they are not the type's. For type 1, the file.
bool ReadFields(char type, std::string_view rest, std::string_view& file) {
  if (type == '0') return true;
  // Numbers after the colour for types 1 to 5: position and matrix for type 1, three per point for
  // the others. The type must already be known to lie between '0' and '5', or the index leaves the
  // table.
  constexpr std::size_t kNumbers[] = {12, 6, 9, 12, 12};
  if (!IsColour(NextWord(rest))) return false;
  for (std::size_t k = 0; k < kNumbers[type - '1']; ++k)
    if (!IsFiniteNumber(NextWord(rest))) return false;
  if (type == '1') {
    file = Trimmed(rest);
    return !file.empty();
  }
  // Unlike type 1, whose remaining text is the file name, the other types must have nothing after
  // their numbers.
  return Trimmed(rest).empty();
}

// The lines of a text that ends every line in CR LF; a fault for every other
// break and every other control character, at which some readers end a line too.
std::vector<std::string_view> SplitCrLf(std::string_view text, std::vector<std::string>& faults) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // the cast prevents that.
    const auto code = static_cast<unsigned char>(text[at]);
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      lines.push_back(text.substr(start, at - start));
      // Steps onto the LF so that the loop goes on behind it. In "a\r\nb\r\n" the CR is at 1, at
      // becomes 2 and the next line starts at 3.
      start = ++at + 1;
    } else if (text[at] == '\r' || text[at] == '\n') {
      // The line is not split here, so the numbering still counts CR LF pairs alone.
      faults.push_back("line " + std::to_string(lines.size() + 1) + ": a lone CR or LF");
    } else if (code < 0x20 || code == 0x7F) {
      faults.push_back("line " + std::to_string(lines.size() + 1) + ": the control character " + std::to_string(code));
    }
  }
  // The rest behind the last CR LF is reported but not added to the lines, so its fields are not
  // checked.
  if (start != text.size()) faults.push_back("the last line has no CR LF");
  return lines;
}

struct Section {
  std::string name;
  std::vector<std::string> files;  ///< of its type-1 lines
};

}  // namespace

std::vector<std::string> LineFaults(std::string_view text) {
  std::vector<std::string> faults;
  SplitCrLf(text, faults);
  return faults;
}

std::vector<std::string> WholeModelFaults(std::string_view text, PartNames parts) {
  std::vector<std::string> faults;
  const std::vector<std::string_view> lines = SplitCrLf(text, faults);
  std::vector<Section> sections;
  bool lines_before_sections = false;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string where = "line " + std::to_string(index + 1) + ": ";
    std::string_view rest = lines[index];
    const std::string_view type = NextWord(rest);
    if (type.empty()) continue;
    std::string_view file;
    // The order matters: the length and range of the type are tested before ReadFields uses it as
    // an index.
    if (type.size() != 1 || type[0] < '0' || type[0] > '5' || !ReadFields(type[0], rest, file)) {
      faults.push_back(where + "not a line of type 0 to 5 with its fields: " + std::string(lines[index]));
      continue;
    }
    if (type[0] == '0') {
      std::string_view meta = rest;
      const std::string keyword = Lower(NextWord(meta));
      if (keyword == "file" || keyword == "!data") {
        const std::string_view name = Trimmed(meta);
        if (name.empty()) faults.push_back(where + "a section without a name");
        sections.push_back({std::string(name), {}});
      }
      continue;
    }
    // Type 0 lines have left the loop by now, so comments may stand before the first section,
    // while a drawing line there opens a nameless one.
    if (sections.empty()) {
      lines_before_sections = true;
      sections.push_back({"", {}});
    }
    if (type[0] == '1') sections.back().files.emplace_back(file);
  }
  // A nameless section on its own is a plain model without sections. Followed by named ones it
  // would be the start of the walk below, so the check ends here.
  if (lines_before_sections && sections.size() > 1) {
    faults.push_back("lines before the first section");
    return faults;
  }
  if (sections.empty()) return faults;

  std::map<std::string, std::size_t> index_of;
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (!index_of.emplace(Lower(sections[k].name), k).second)
      faults.push_back("two sections named " + Lower(sections[k].name));
  std::vector<std::vector<std::size_t>> references(sections.size());
  for (std::size_t k = 0; k < sections.size(); ++k) {
    for (const std::string& file : sections[k].files) {
      const auto section = index_of.find(Lower(file));
      if (section != index_of.end()) {
        references[k].push_back(section->second);
      } else if (parts == PartNames::kLibraryFiles && !Lower(file).ends_with(".dat")) {
        faults.push_back("no section or part " + file + " for a line of " + sections[k].name);
      }
    }
  }
  // Depth first from the first section; a placement of a section still on the path is a circle.
  enum class State { kUnseen, kOpen, kDone };
  std::vector<State> state(sections.size(), State::kUnseen);
  // The lambda receives itself as self because it cannot use its own name in its initializer.
  const auto visit = [&](auto&& self, std::size_t k) -> void {
    state[k] = State::kOpen;
    for (const std::size_t next : references[k]) {
      // Only an open section makes a circle. If A places B and C, and B places C too, C is done
      // when A comes to it, which is no fault; if B places A, A is still open.
      if (state[next] == State::kOpen) faults.push_back("section reaches itself: " + sections[next].name);
      if (state[next] == State::kUnseen) self(self, next);
    }
    state[k] = State::kDone;
  };
  // Section 0 exists, since an empty list has returned above.
  visit(visit, 0);
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (state[k] == State::kUnseen) faults.push_back("section not reached from the first: " + sections[k].name);
  return faults;
}

}  // namespace kelvaro::testing

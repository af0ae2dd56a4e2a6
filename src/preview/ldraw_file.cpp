#include "preview/ldraw_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "conversion/ldraw/ldraw_line.h"

namespace kelvaro {
namespace {

// What the "0 BFC" lines read so far say about the lines that follow.
struct Culling {
  bool counter_clockwise = true;
  bool clip = true;
  bool invert_next = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of the line, taken off its front.
std::string_view NextWord(std::string_view& line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end);
  return word;
}

// Reads a "0 BFC ..." line into the state; false for any other line.
bool ReadCulling(std::string_view line, LDrawFile& file, Culling& culling) {
  if (NextWord(line) != "0" || NextWord(line) != "BFC") return false;
  for (std::string_view word = NextWord(line); !word.empty(); word = NextWord(line)) {
    if (word == "CERTIFY") file.certified = true;
    if (word == "NOCERTIFY") file.certified = false;
    if (word == "CW") culling.counter_clockwise = false;
    if (word == "CCW") culling.counter_clockwise = true;
    if (word == "CLIP") culling.clip = true;
    if (word == "NOCLIP") culling.clip = false;
    if (word == "INVERTNEXT") culling.invert_next = true;
  }
  return true;
}

void ReadLine(std::string_view line, LDrawFile& file, Culling& culling) {
  if (ReadCulling(line, file, culling)) return;
  const std::optional<LDrawLine> read = ReadLDrawLine(line);
  if (!read) return;
  // INVERTNEXT applies to the drawable line right after it, if that places a file.
  const bool inverted = std::exchange(culling.invert_next, false);
  // Optional edges (type 5) are not drawn.
  if (read->type == '5') return;
  const std::optional<long> colour = LDrawColourCode(read->colour);
  if (!colour) return;
  const std::array<double, 12>& numbers = read->numbers;
  if (read->type == '1') {
    FileReference reference{*colour, {}, LookupName(read->rest), inverted};
    if (reference.name.empty()) return;
    reference.placement.offset = {numbers[0], numbers[1], numbers[2]};
    for (std::size_t row = 0; row < 3; ++row) {
      for (std::size_t column = 0; column < 3; ++column)
        reference.placement.rows[row][column] = numbers[3 + row * 3 + column];
    }
    file.references.push_back(std::move(reference));
    return;
  }
  Shape shape{*colour, read->type - '0', {}, !(file.certified && culling.clip)};
  for (std::size_t corner = 0; corner < static_cast<std::size_t>(shape.corner_count); ++corner)
    shape.corners[corner] = {numbers[corner * 3], numbers[corner * 3 + 1], numbers[corner * 3 + 2]};
  // Clockwise faces are kept counter-clockwise: the same corners the other way round.
  if (shape.corner_count > 2 && !culling.counter_clockwise)
    std::reverse(shape.corners, shape.corners + shape.corner_count);
  (shape.corner_count == 2 ? file.edges : file.faces).push_back(shape);
}

}  // namespace

LDrawFile ParseLDrawFile(std::string_view text) {
  LDrawFile file;
  Culling culling;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadLine(line, file, culling);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return file;
}

}  // namespace kelvaro

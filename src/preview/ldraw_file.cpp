#include "preview/ldraw_file.h"

#include <array>

#include "conversion/ldraw/ldraw_line.h"

namespace kelvaro {
namespace {

void ReadLine(std::string_view line, LDrawFile& file) {
  const std::optional<LDrawLine> read = ReadLDrawLine(line);
  // Optional edges (type 5) are not drawn.
  if (!read || read->type == '5') return;
  const std::optional<long> colour = LDrawColourCode(read->colour);
  if (!colour) return;
  const std::array<double, 12>& numbers = read->numbers;
  if (read->type == '1') {
    FileReference reference{*colour, {}, LookupName(read->rest)};
    if (reference.name.empty()) return;
    reference.placement.offset = {numbers[0], numbers[1], numbers[2]};
    for (std::size_t row = 0; row < 3; ++row) {
      for (std::size_t column = 0; column < 3; ++column)
        reference.placement.rows[row][column] = numbers[3 + row * 3 + column];
    }
    file.references.push_back(std::move(reference));
    return;
  }
  Shape shape{*colour, read->type - '0', {}};
  for (std::size_t corner = 0; corner < static_cast<std::size_t>(shape.corner_count); ++corner)
    shape.corners[corner] = {numbers[corner * 3], numbers[corner * 3 + 1], numbers[corner * 3 + 2]};
  (shape.corner_count == 2 ? file.edges : file.faces).push_back(shape);
}

}  // namespace

LDrawFile ParseLDrawFile(std::string_view text) {
  LDrawFile file;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadLine(line, file);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return file;
}

}  // namespace kelvaro

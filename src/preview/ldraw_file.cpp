#include "preview/ldraw_file.h"

#include <array>

#include "conversion/numbers/number_text.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

// The blank-separated words of a line; a type-1 line's name is the rest of the line after its
// fourteenth word, so names with blanks stay whole.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}

  std::string_view Next() { return TakeWord(rest_); }

  std::string_view Rest() const { return TrimBlanks(rest_); }

 private:
  std::string_view rest_;
};

bool ReadColour(std::string_view word, long& colour) {
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const int base = hex ? 16 : 10;
  if (hex) word.remove_prefix(2);
  if (word.empty() || word.size() > 9) return false;
  long value = 0;
  for (const char c : word) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) return false;
    value = value * base + digit;
  }
  colour = value;
  return true;
}

template <std::size_t N>
bool ReadNumbers(Words& words, std::array<double, N>& numbers) {
  for (double& number : numbers) {
    if (TryParseNumber(words.Next(), number) != NumberStatus::kOk) return false;
  }
  return true;
}

void ReadLine(std::string_view line, LDrawFile& file) {
  Words words(line);
  const std::string_view type = words.Next();
  if (type.size() != 1 || type[0] < '1' || type[0] > '4') return;
  long colour = 0;
  if (!ReadColour(words.Next(), colour)) return;
  if (type[0] == '1') {
    std::array<double, 12> numbers;
    if (!ReadNumbers(words, numbers)) return;
    FileReference reference{colour, {}, LookupName(words.Rest())};
    if (reference.name.empty()) return;
    reference.placement.offset = {numbers[0], numbers[1], numbers[2]};
    for (std::size_t row = 0; row < 3; ++row) {
      for (std::size_t column = 0; column < 3; ++column)
        reference.placement.rows[row][column] = numbers[3 + row * 3 + column];
    }
    file.references.push_back(std::move(reference));
    return;
  }
  Shape shape{colour, type[0] - '0', {}};
  std::array<double, 3> point;
  for (int corner = 0; corner < shape.corner_count; ++corner) {
    if (!ReadNumbers(words, point)) return;
    shape.corners[corner] = {point[0], point[1], point[2]};
  }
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

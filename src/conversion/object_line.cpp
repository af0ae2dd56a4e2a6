#include "conversion/object_line.h"

#include <array>

#include "conversion/line_scanner.h"
#include "conversion/number_text.h"
#include "conversion/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kMatrixKeyword = "matrix";

// The scene vector holds three rows of the rotation and then the position; LDraw
// wants the position first and the rotation transposed.
constexpr std::array<int, 12> kOutputOrder = {9, 10, 11, 0, 3, 6, 1, 4, 7, 2, 5, 8};

bool HoldsTwoMatrices(std::string_view line) {
  const std::size_t first = line.find(kMatrixKeyword);
  return first != std::string_view::npos && line.find(kMatrixKeyword, first + 1) != std::string_view::npos;
}

}  // namespace

std::string PartFileName(std::string_view identifier) {
  if (!identifier.empty() && identifier.front() == '_') identifier.remove_prefix(1);
  return ReplaceAll(ReplaceAll(identifier, "_dot_", "."), "_dash_", "-");
}

bool ConvertObjectLine(std::string_view line, std::string& out) {
  LineScanner scanner(line);
  if (scanner.ReadWord() == "//") return false;
  scanner.ReadWord();
  const std::string_view identifier = scanner.ReadWord();

  if (HoldsTwoMatrices(line)) {
    // The first vector (the seam matrix) is skipped whole. The character the word
    // stopped on is never examined, and the search stops at the end of the line.
    scanner.ReadWord();
    scanner.Advance();
    scanner.AdvanceTo('>');
    scanner.Advance();
  }

  scanner.ReadWord();
  scanner.SkipBlanks();
  scanner.Advance();  // the "<", whatever it is

  PlacementVector numbers;
  for (double& number : numbers) {
    number = ParseNumber(scanner.ReadNumber());
    scanner.Advance();  // the "," or the closing ">", whatever it is
  }

  // The search for "{" begins with the second character after the last number
  // text, so «40> { Color4 }» finds the brace after the blank while «40>{ Color4 }»
  // never looks at its brace. It stops at the end of the line: the colour is then empty.
  scanner.Advance();
  scanner.AdvanceTo('{');
  scanner.Advance();
  AppendTypeOneLine(out, ReplaceFirst(scanner.ReadWord(), "color", ""), numbers, PartFileName(identifier));
  return true;
}

void AppendTypeOneLine(std::string& out, std::string_view colour, const PlacementVector& numbers, std::string_view file) {
  out += "1 ";
  // Right-aligned in three characters but never cut: cutting would turn colour
  // 1234 into 123 and a direct colour 0x2FF0000 into 0x2.
  AppendField(out, colour, 3);
  for (std::size_t field = 0; field < kOutputOrder.size(); ++field) {
    out += (field % 3 == 0 && field != 0) ? "  " : " ";
    AppendNumberField(out, numbers[kOutputOrder[field]]);
  }
  out += "   ";
  out += file;
}

}  // namespace kelvaro

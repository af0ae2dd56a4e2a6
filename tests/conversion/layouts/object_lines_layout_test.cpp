#include "conversion/layouts/object_lines_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "conversion/error.h"
#include "conversion/ldraw/ldraw_writer.h"

namespace kelvaro {
namespace {

// The line's placement as a type-1 line; nothing for a comment line.
std::optional<std::string> Convert(std::string_view line) {
  Placement placement;
  if (!ReadObjectLine(line, placement)) return std::nullopt;
  std::string out(TypeOneLineMaxLength(placement.colour, placement.file), '\0');
  out.resize(static_cast<std::size_t>(
      WriteTypeOneLine(out.data(), placement.colour, placement.numbers, placement.file) - out.data()));
  return out;
}

constexpr std::string_view kPlacement = "0,0,-1,0,1,0,1,0,0,20,-8,40";
constexpr std::string_view kPlacementOutput = "   20   -8   40     0    0    1     0    1    0    -1    0    0   ";

std::string ObjectLine(std::string_view identifier, std::string_view tail) {
  return "\tobject { " + std::string(identifier) + " matrix <" + std::string(kPlacement) + ">" + std::string(tail);
}

std::string Output(std::string_view colour_field, std::string_view file) {
  return "1 " + std::string(colour_field) + std::string(kPlacementOutput) + std::string(file);
}

TEST(ConvertObjectLine, ConvertsObjectLines) {
  const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {ObjectLine("_12_dash_34_dot_dat", " texture { Color4 } }"),
       "1   4   20   -8   40     0    0    1     0    1    0    -1    0    0   12-34.dat"},
      // With a seam matrix first, the numbers come from the second vector.
      {"object { _12_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> matrix <0,0,-1,0,1,0,1,0,0,20,-8,40> texture { Color4 } "
       "}",
       Output("  4", "12.dat")},
      // The brace right after ">" is never looked at ...
      {ObjectLine("x", "{ Color4 } { Color7 }"), Output("  7", "x")},
      // ... while the one after a blank is found.
      {ObjectLine("x", " { Color4 } }"), Output("  4", "x")},
      // No brace: the search stops at the end of the line and the colour is empty.
      {ObjectLine("x", ""), Output("   ", "x")},
      {ObjectLine("x", " { COLOR1234 }"), Output("1234", "x")},
      {ObjectLine("x", " { 0x2FF0000 }"), Output("0x2FF0000", "x")},
      {ObjectLine("x", " { ColorColor4 }"), Output("Color4", "x")},
      {ObjectLine("x", " { 16 }"), Output(" 16", "x")},
      {"object { x matrix < 1, -0, 1e-400, 0.5, 24.5, -0.707107, 0.0001, 0.00001, 1e15, +01.500, 2.5e-7, "
       "1234567890123456> { Color1 }",
       "1   1  1.5 2.5E-7 1.23456789012346E15     1  0.5 0.0001     0 24.5 1E-5     0 -0.707107 1E15   x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Convert(c.line), c.expected);
  }
}

TEST(ConvertObjectLine, PassesCommentLinesOver) {
  for (std::string_view line : {"//", "  \t// 1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat", "// object { x matrix <1> }"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Convert(line), std::nullopt);
  }
}

TEST(ConvertObjectLine, FailsWithTheNumberParseMessage) {
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"//x", "'' is not a valid floating point value"},
      {"}", "'' is not a valid floating point value"},
      {"", "'' is not a valid floating point value"},
      {"#declare _x_dot_dat = union {", "'' is not a valid floating point value"},
      // A blank before a comma stands in for the comma; the next number text is empty.
      {"object { x matrix <1 ,0,0,0,1,0,0,0,1,0,0,0> { Color4 }", "'' is not a valid floating point value"},
      {"object { x matrix <1-2,0,0,0,1,0,0,0,1,0,0,0> { Color4 }", "'1-2' is not a valid floating point value"},
      {"object { x matrix <1,0,0,0,1,0,0,0,1,0,1e400,0> { Color4 }", "Floating point overflow"},
      // "matrix" inside the identifier makes the one vector count as a seam matrix.
      {ObjectLine("_matrix_dot_dat", " { Color4 }"), "'' is not a valid floating point value"},
      // "matrix" twice but no ">" after the first word: the search stops at the line's end.
      {"object { x matrix matrix", "'' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Placement placement;
    try {
      ReadObjectLine(c.line, placement);
      ADD_FAILURE() << "no failure";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(ConvertObjectLine, UpperCaseMatrixCountsAsNoKeyword) {
  // Only the lower-case keyword counts, so this line has one vector, read normally.
  EXPECT_EQ(Convert("object { x MATRIX <" + std::string(kPlacement) + "> MATRIX { Color4 }"), Output("  4", "x"));
}

TEST(PartFileName, DecodesSceneIdentifiers) {
  const struct {
    std::string_view identifier;
    std::string_view file;
  } cases[] = {
      {"_12_dot_dat", "12.dat"},
      {"a_DoT_b", "a.b"},
      {"__x", "_x"},
      {"_dot_dat", "dot_dat"},
      {"x_dash_dot_dat", "x_dash.dat"},
      {"", ""},
      {"_", ""},
      {"_3626bpb0001_DASH_1_dot_DAT", "3626bpb0001-1.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    std::string file = "what the line before left";
    AssignPartFileName(file, c.identifier);
    EXPECT_EQ(file, c.file);
  }
}

}  // namespace
}  // namespace kelvaro

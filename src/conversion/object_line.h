#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kelvaro {

/// Converts one selected scene line into an LDraw type-1 line, appended to out.
///
/// Returns false, appending nothing, for a comment line (first word exactly "//").
/// Otherwise appends "1 COL X Y Z  A B C  D E F  G H I   FILE": the colour word
/// after the first "{" that follows the vector, with its first "color" taken out,
/// right-aligned in three characters; the twelve numbers of the (last) "matrix"
/// vector, the last three as the position and the first nine transposed; the part
/// identifier turned back into its file name. Throws the number parse's Error for
/// a number text it refuses, so a line that is not an object line fails on its
/// empty number text.
bool ConvertObjectLine(std::string_view line, std::string& out);

/// The twelve numbers of a scene's placement vector, in the order they stand.
using PlacementVector = std::array<double, 12>;

/// Appends "1 COL X Y Z  A B C  D E F  G H I   FILE": the colour right-aligned in
/// three characters (never cut), the last three numbers of the vector as the
/// position and the first nine, read as rows, written column by column.
void AppendTypeOneLine(std::string& out, std::string_view colour, const PlacementVector& numbers, std::string_view file);

/// The part file name of a scene identifier: one leading "_" removed, then
/// "_dot_" -> "." and "_dash_" -> "-", without regard to case.
std::string PartFileName(std::string_view identifier);

}  // namespace kelvaro

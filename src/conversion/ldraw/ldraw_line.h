#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvaro {

/// Whether the text is an LDraw colour: a decimal code or a direct colour "0x..." in hex.
bool IsLDrawColour(std::string_view colour);

/// The code of an LDraw colour (see IsLDrawColour), "0x2FF0000" as 0x2FF0000;
/// nothing for another text or a code above 2147483647, which no colour has.
std::optional<long> LDrawColourCode(std::string_view colour);

/// The pieces of an LDraw line of type 1 to 5.
struct LDrawLine {
  char type = '1';          ///< '1' to '5'
  std::string_view colour;  ///< the colour's word as written, not yet checked
  /// The first LDrawNumberCount(type) are the line's numbers.
  std::array<double, 12> numbers{};
  /// What follows the numbers, without the blanks around it: a type-1 line's file
  /// name, blanks inside it kept.
  std::string_view rest;
};

/// How many numbers a line of the type holds after its colour: 12 for a placement
/// (position and rotation), 6, 9, 12 and 12 for types 2 to 5.
std::size_t LDrawNumberCount(char type);

/// Takes apart a line of type 1 to 5: its type, its colour's word and the numbers
/// its type holds, each a finite value of the number parse. Nothing for a line of
/// another type, or one whose numbers are missing or unreadable.
std::optional<LDrawLine> ReadLDrawLine(std::string_view line);

}  // namespace kelvaro

#pragma once

#include <string_view>

#include "conversion/recovered_lines.h"

namespace kelvaro {

/// Whether the text is an LDraw colour: a decimal code or a direct colour "0x..." in hex.
bool IsLDrawColour(std::string_view colour);

/// Throws SceneError at the placement's line when its type-1 line would be no
/// sound LDraw: a colour that is no colour, no file (a placement of one of the
/// model's own files is named by its section), or a number that is not finite.
void CheckPlacement(const Placement& placement);

/// Whether the line is a sound LDraw line of type 2 to 5: its type, a colour and
/// the right count of finite numbers.
bool IsGeometryLine(std::string_view line);

}  // namespace kelvaro

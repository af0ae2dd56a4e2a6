#pragma once

#include <string_view>

#include "conversion/ldraw/ldraw_line.h"
#include "conversion/recovered_lines.h"

namespace kelvaro {

/// Whether the text holds a control character (codes 0 to 31 and 127), which no
/// line of a result may: besides CR LF, some readers end a line at VT, FF and
/// other such bytes.
bool HoldsControl(std::string_view text);

/// Throws SceneError at the placement's line when its colour or file holds a
/// control character, as a file name decoded from "_0A_" would.
void CheckVisible(const Placement& placement);

/// Throws SceneError at the placement's line when its type-1 line would be no
/// sound LDraw: a colour that is no colour, no file (a placement of one of the
/// model's own files is named by its section), a file that holds a control
/// character, or a number that is not finite.
void CheckPlacement(const Placement& placement);

/// The reason a name that holds a control character fails with.
std::string ControlInNameReason(std::string_view name);

/// Whether the line is a sound LDraw line of type 2 to 5: its type, a colour and
/// the right count of finite numbers.
bool IsGeometryLine(std::string_view line);

}  // namespace kelvaro

#pragma once

#include <QIcon>

namespace kelvaro {

/// The program's own icon, drawn from the SVG that is also installed into the icon
/// theme, at the sizes a window manager asks for.
QIcon KelvaroIcon();

}  // namespace kelvaro

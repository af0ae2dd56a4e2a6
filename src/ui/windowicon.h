#pragma once

#include <QIcon>

namespace kelvaro {

/// The program's own icon, drawn from the SVG that is also installed into the icon
/// theme (on Windows from PNGs drawn from it at build time), at the sizes a window
/// manager asks for.
QIcon KelvaroIcon();

}  // namespace kelvaro

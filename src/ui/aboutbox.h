#pragma once

#include <QString>

namespace kelvaro {

/// What F1 shows: the version, every writer whose scenes are read, and the licence.
QString AboutText();

}  // namespace kelvaro

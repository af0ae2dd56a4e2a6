/*
 * Settles the native style at build time, without asking Windows.
 */
#include "platform/path_style.h"

namespace kelvaro {

PathStyle NativePathStyle() { return PathStyle::kWindows; }

}  // namespace kelvaro

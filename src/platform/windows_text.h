#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// The program's 8-bit text, file names included, is UTF-8 on Windows as on Linux:
/// the ANSI code page holds few of the letters a name may have. The wide calls
/// take UTF-16.
std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

}  // namespace kelvaro

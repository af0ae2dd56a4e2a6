#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// The program's 8-bit text, file names included, is in the system's ANSI code
/// page on Windows, as the command line gives it; the wide calls take UTF-16.
std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

}  // namespace kelvaro

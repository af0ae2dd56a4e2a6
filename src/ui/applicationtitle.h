#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// The title of the program's message boxes, made from the path of its program file:
/// the file name without its folder and without everything from its first "." on,
/// its first letter in upper case and every later one in lower case (ASCII letters;
/// other bytes stay). "/usr/bin/kelvaro" gives "Kelvaro", "/opt/KELVARO.bin" gives
/// "Kelvaro". The first letter is raised because program files here are named in
/// lower case, where the Windows one is "Kelvaro.exe".
std::string ApplicationTitle(std::string_view program_path);

}  // namespace kelvaro

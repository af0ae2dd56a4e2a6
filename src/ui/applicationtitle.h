#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// The title of the program's message boxes, made from the path of its program file:
/// the file name without its folder and without everything from its first "." on,
/// its first character as it is and every later letter in lower case (ASCII letters;
/// other bytes stay). "/usr/bin/kelvaro" gives "kelvaro", "C:\Kelvaro\Kelvaro.exe"
/// gives "Kelvaro", "/opt/KELVARO.bin" gives "Kelvaro".
std::string ApplicationTitle(std::string_view program_path);

}  // namespace kelvaro

#pragma once

#include <string>
#include <vector>

namespace kelvaro {

/// The program's arguments after its own name, in the engine's 8-bit text. On
/// Windows they are read from the wide command line and given as UTF-8, so that a
/// name outside the ANSI code page still names its file.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace kelvaro

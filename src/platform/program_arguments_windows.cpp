/*
 * Splits the process's wide command line instead of using argc and argv, and converts each
 * argument after the first; a failed split gives an empty list.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/program_arguments.h"
#include "platform/windows_text.h"

namespace kelvaro {

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int index = 1; wide != nullptr && index < count; ++index) arguments.push_back(NarrowText(wide[index]));
  LocalFree(wide);
  return arguments;
}

}  // namespace kelvaro

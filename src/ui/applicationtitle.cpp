/*
 * Cuts a program path down to a title by plain byte steps.
 */
#include "ui/applicationtitle.h"

#include "files/file_rules.h"

namespace kelvaro {

std::string ApplicationTitle(std::string_view program_path) {
  std::string_view name = program_path.substr(FolderOfPath(program_path).size());
  // Without a dot, find gives npos and substr keeps the whole name.
  name = name.substr(0, name.find('.'));

  std::string title(name);
  for (std::size_t index = 1; index < title.size(); ++index) {
    char& c = title[index];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return title;
}

}  // namespace kelvaro

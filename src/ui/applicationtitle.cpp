#include "ui/applicationtitle.h"

namespace kelvaro {

std::string ApplicationTitle(std::string_view program_path) {
  const std::size_t slash = program_path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  name = name.substr(0, name.find('.'));

  std::string title(name);
  for (std::size_t index = 0; index < title.size(); ++index) {
    char& c = title[index];
    if (index == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (index > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return title;
}

}  // namespace kelvaro

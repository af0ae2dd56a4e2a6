#include "ui/applicationtitle.h"

namespace kelvaro {

std::string ApplicationTitle(std::string_view program_path) {
  const std::size_t slash = program_path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  name = name.substr(0, name.find('.'));

  std::string title(name);
  for (std::size_t index = 1; index < title.size(); ++index) {
    if (title[index] >= 'A' && title[index] <= 'Z') title[index] = static_cast<char>(title[index] - 'A' + 'a');
  }
  return title;
}

}  // namespace kelvaro

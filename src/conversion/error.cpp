#include "conversion/error.h"

namespace kelvaro {

std::string FillMessage(std::string_view message_template, std::string_view text) {
  std::string message(message_template);
  const std::size_t at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, text);
  return message;
}

std::string ShownMessage(std::string_view message) {
  std::string shown(message);
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > 46) shown += '.';
  return shown;
}

}  // namespace kelvaro

#include "conversion/scene_layout.h"

namespace kelvaro {
namespace {

// Reads the digits at the front of the text; false when there are none.
bool TakeNumber(std::string_view& text, int& number) {
  std::size_t length = 0;
  number = 0;
  while (length < text.size() && length < 6 && text[length] >= '0' && text[length] <= '9')
    number = number * 10 + (text[length++] - '0');
  text.remove_prefix(length);
  return length > 0;
}

}  // namespace

bool NamesL3pBlocksVersion(std::string_view line) {
  if (!line.starts_with(kL3pSignature)) return false;
  line.remove_prefix(kL3pSignature.size());
  int major = 0;
  int minor = 0;
  if (!TakeNumber(line, major) || !line.starts_with('.')) return false;
  line.remove_prefix(1);
  if (!TakeNumber(line, minor)) return false;
  return major > 1 || (major == 1 && minor >= 3);
}

}  // namespace kelvaro

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvaro {

/// The one failure type of the program. what() is the exact text the user sees,
/// before the message box adds its final full stop (see ShownMessage).
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Returns the template with its first "%s" replaced by the text, byte for byte.
/// A template without "%s" is returned unchanged.
std::string FillMessage(std::string_view message_template, std::string_view text);

/// The message as the user is shown it: a "." is appended when the message is not
/// empty and its last byte has a code above 46, so "...value" gets one while a
/// message ending in ".", ")", "!", "-" or a blank is left as it is.
std::string ShownMessage(std::string_view message);

}  // namespace kelvaro

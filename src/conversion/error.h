#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kelvaro {

/// The one failure type of the program. what() is the exact text the user sees,
/// before the message box adds its final full stop (see ShownMessage).
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A failure at a line of the scene. what() is the window's text; the converter
/// names the scene and the line itself, in the compilers' "SCENE:LINE: " form, before
/// the reason.
class SceneError : public Error {
 public:
  SceneError(const std::string& shown, std::size_t line, std::string reason)
      : Error(shown), line_(line), reason_(std::move(reason)) {}

  std::size_t line() const { return line_; }  ///< 1-based
  const std::string& reason() const { return reason_; }

 private:
  std::size_t line_;
  std::string reason_;
};

/// "Line N: REASON" for the scene line at the 0-based index.
std::string AtLineMessage(std::size_t index, std::string_view reason);

/// Throws SceneError("Line N: REASON") for the scene line at the 0-based index.
[[noreturn]] void ThrowAtLine(std::size_t index, const std::string& reason);

/// Throws SceneError("Line N: expected WHAT") for the scene line at the 0-based index.
[[noreturn]] void ThrowUnreadableLine(std::size_t index, std::string_view expected);

/// Returns the template with its first "%s" replaced by the text, byte for byte.
/// A template without "%s" is returned unchanged.
std::string FillMessage(std::string_view message_template, std::string_view text);

/// Scene text as a message quotes it: whole up to 60 bytes, else its first 60 bytes
/// followed by "...", so that a huge token cannot flood a terminal or a message box.
std::string QuotedText(std::string_view text);

/// The text with each control character (codes 0 to 31 and 127) written as "\xHH",
/// so that a name cannot break a line of a file or reach a terminal as a command.
std::string VisibleText(std::string_view text);

/// VisibleText appended to out.
void AppendVisibleText(std::string& out, std::string_view text);

/// The message as the user is shown it: a "." is appended when the message is not
/// empty and its last byte has a code above 46, so "...value" gets one while a
/// message ending in ".", ")", "!", "-" or a blank is left as it is.
std::string ShownMessage(std::string_view message);

}  // namespace kelvaro

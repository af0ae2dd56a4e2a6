/*
 * Builds the program's message texts and throws the failures tied to a scene line. Callers pass
 * 0-based indexes; one is added here, both for the text and for SceneError, which also carries the
 * bare reason. Shortening, escaping and the final full stop are separate steps that a caller
 * combines as needed.
 */
#include "conversion/error.h"

#include <algorithm>

#include "conversion/text/ascii.h"

namespace kelvaro {
namespace {

constexpr std::size_t kMaxQuotedLength = 60;
constexpr std::string_view kAtLine = "Line %s: %s";

}  // namespace

std::string FillMessage(std::string_view message_template, std::string_view text) {
  std::string message(message_template);
  const std::size_t at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, text);
  return message;
}

std::string AtLineMessage(std::size_t index, std::string_view reason) {
  return FillMessage(FillMessage(kAtLine, std::to_string(index + 1)), reason);
}

void ThrowAtLine(std::size_t index, const std::string& reason) {
  throw SceneError(AtLineMessage(index, reason), index + 1, reason);
}

void ThrowUnreadableLine(std::size_t index, std::string_view expected) {
  ThrowAtLine(index, FillMessage("expected %s", expected));
}

std::string QuotedText(std::string_view text) {
  if (text.size() <= kMaxQuotedLength) return std::string(text);
  return std::string(text.substr(0, kMaxQuotedLength)) + "...";
}

std::string VisibleText(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  AppendVisibleText(visible, text);
  return visible;
}

void AppendVisibleText(std::string& out, std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  // Runs without a control character are copied whole: a comment may be megabytes long.
  for (auto run = text.begin(); run != text.end();) {
    const auto control = std::find_if(run, text.end(), IsControl);
    out.append(run, control);
    if (control == text.end()) break;
    // Unsigned, so that the shift and mask give digits 0 to 15: code 27 is written "\x1B".
    const auto code = static_cast<unsigned char>(*control);
    out += "\\x";
    out += kHexDigits[code >> 4];
    out += kHexDigits[code & 0xF];
    run = control + 1;
  }
}

std::string ShownMessage(std::string_view message) {
  std::string shown(message);
  // The cast makes bytes from 128 up, as in UTF-8 text, count as above 46 even where char is
  // signed.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > 46) shown += '.';
  return shown;
}

}  // namespace kelvaro

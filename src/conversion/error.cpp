/*
 * Builds the texts of failures and makes scene text fit to show. The line messages are made by
 * filling templates through FillMessage, and ThrowAtLine packs the full text, the 1-based line and
 * the bare reason into a SceneError.
 */
#include "conversion/error.h"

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
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string visible;
  visible.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      visible += c;
      continue;
    }
    visible += "\\x";
    visible += kHexDigits[code >> 4];
    visible += kHexDigits[code & 0xF];
  }
  return visible;
}

std::string ShownMessage(std::string_view message) {
  std::string shown(message);
  // Unsigned for the same reason: a message ending in a non-ASCII letter gets its full stop too.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > 46) shown += '.';
  return shown;
}

}  // namespace kelvaro

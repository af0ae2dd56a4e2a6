/*
 * Translates file names into L3P identifiers and back, with one escape table for both directions.
 * Encoding chooses a piece for each character and leaves the joining and comparing to EncodedName.
 * Decoding scans from left to right and at each "_" tries the table, then two hex digits, then
 * keeps the "_" as it is.
 */
#include "conversion/layouts/l3p_identifier.h"

#include "conversion/text/ascii.h"

namespace kelvaro {
namespace {

bool IsAsciiAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct Escape {
  std::string_view piece;  // "_", a word, "_"
  char character;

  std::string_view word() const { return piece.substr(1); }  ///< what follows the first "_"
};

constexpr Escape kEscapes[] = {{"__", '_'}, {"_dot_", '.'}, {"_dash_", '-'}, {"_slash_", '\\'}};

}  // namespace

std::string L3pIdentifier(std::string_view file_name) { return L3pEncodedName(file_name).Text(); }

EncodedName L3pEncodedName(std::string_view file_name) {
  // Captures nothing, so it converts to the plain function pointer EncodedName stores.
  const auto piece = [](const char& c) -> std::string_view {
    if (IsAsciiAlphanumeric(c)) return std::string_view(&c, 1);
    for (const Escape& escape : kEscapes)
      if (c == escape.character) return escape.piece;
    return HexPiece(static_cast<unsigned char>(c));
  };
  return EncodedName(!file_name.empty() && IsDigit(file_name.front()) ? "_" : "", file_name, piece);
}

std::string L3pFileName(std::string_view identifier) {
  std::string name;
  name.reserve(identifier.size());
  std::size_t at = 0;
  if (identifier.size() > 1 && identifier[0] == '_' && IsDigit(identifier[1])) at = 1;
  while (at < identifier.size()) {
    const char c = identifier[at];
    const std::string_view rest = identifier.substr(at + 1);
    if (c != '_') {
      name += c;
      ++at;
      continue;
    }
    const Escape* found = nullptr;
    for (const Escape& escape : kEscapes)
      if (rest.starts_with(escape.word())) found = &escape;
    // No word in the table begins another, so at most one matched and the table's order does not
    // matter.
    if (found != nullptr) {
      name += found->character;
      at += found->piece.size();
    } else if (rest.size() >= 3 && IsHexDigit(rest[0]) && IsHexDigit(rest[1]) && rest[2] == '_') {
      // "_2B_" gives 2 * 16 + 11 = 43, a "+".
      name += static_cast<char>(HexDigitValue(rest[0]) * 16 + HexDigitValue(rest[1]));
      at += 4;
    } else {
      name += c;
      ++at;
    }
  }
  return name;
}

}  // namespace kelvaro

/*
 * Translates file names into scene identifiers and back. Letters and digits stand for themselves;
 * any other byte becomes an escape that opens and closes with "_". Both directions share one table
 * of named escapes and fall back on two hex digits for the remaining bytes.
 */
#include "conversion/l3p_identifier.h"

namespace kelvaro {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Escape {
  std::string_view word;  // what follows the "_", closing "_" included
  char character;
};

// No word is the start of another, so at most one entry fits the text after a "_".
constexpr Escape kEscapes[] = {{"_", '_'}, {"dot_", '.'}, {"dash_", '-'}, {"slash_", '\\'}};

}  // namespace

std::string L3pIdentifier(std::string_view file_name) {
  std::string identifier;
  identifier.reserve(file_name.size() + 8);
  // A scene identifier cannot begin with a digit, so "3001.dat" becomes "_3001_dot_dat".
  if (!file_name.empty() && IsDigit(file_name.front())) identifier += '_';
  for (const char c : file_name) {
    if (IsAsciiAlphanumeric(c)) {
      identifier += c;
      continue;
    }
    bool named = false;
    for (const Escape& escape : kEscapes) {
      if (c != escape.character) continue;
      identifier += '_';
      identifier += escape.word;
      named = true;
    }
    if (named) continue;
    // Unsigned, so that the shift gives an index from 0 to 15 for bytes above 0x7F too; a blank,
    // 0x20, gives "_20_".
    const auto byte = static_cast<unsigned char>(c);
    identifier += '_';
    identifier += kHexDigits[byte >> 4];
    identifier += kHexDigits[byte & 0xF];
    identifier += '_';
  }
  return identifier;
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
      if (rest.starts_with(escape.word)) found = &escape;
    if (found != nullptr) {
      name += found->character;
      at += 1 + found->word.size();
    } else if (rest.size() >= 3 && HexValue(rest[0]) >= 0 && HexValue(rest[1]) >= 0 && rest[2] == '_') {
      // For "_20_" this is 2 * 16 + 0 = 32, a blank; the step of 4 takes in both underscores.
      name += static_cast<char>(HexValue(rest[0]) * 16 + HexValue(rest[1]));
      at += 4;
    } else {
      // A "_" that opens no escape is kept, and the text after it is read afresh, so "a_b" stays
      // "a_b".
      name += c;
      ++at;
    }
  }
  return name;
}

}  // namespace kelvaro

/*
 * Converts between a file name and the text of an edit field. QuotedFileName adds the quotes that
 * CommandLineWord strips, while FileNameOfText first tries the text as it stands, so an existing
 * file with blanks in its name needs no quotes.
 */
#include "ui/filenametext.h"

#include "files/file_rules.h"

namespace kelvaro {

namespace {

bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

}  // namespace

std::string CommandLineWord(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    // Empty pairs are skipped only ahead of the word.
    if (text.substr(at, 2) != "\"\"") break;
    at += 2;
  }

  std::string word;
  while (at < text.size() && !IsSeparator(text[at])) {
    if (text[at] != '"') {
      word += text[at++];
      continue;
    }
    const std::size_t close = text.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? text.size() : close;
    word += text.substr(at + 1, end - at - 1);
    // The word goes on after a closing quote: a"b c"d gives ab cd. An unclosed run ends with the
    // text.
    at = end == text.size() ? end : end + 1;
  }
  return word;
}

std::string FileNameOfText(std::string_view text) {
  if (IsExistingFile(text)) return std::string(text);
  return CommandLineWord(text);
}

std::string QuotedFileName(std::string_view name) {
  if (name.find(' ') == std::string_view::npos || name.starts_with('"')) return std::string(name);
  std::string quoted = "\"";
  quoted += name;
  quoted += '"';
  return quoted;
}

bool IsValidFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("<>\"[]|") == std::string_view::npos;
}

}  // namespace kelvaro

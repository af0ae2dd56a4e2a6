#include "platform/windows_formats.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/designators.h"

namespace kelvaro {
namespace {

// One piece of a picture: a run of one field letter (letter and run length) or
// literal text (letter == 0).
struct Token {
  char letter = 0;
  std::size_t run = 0;
  std::string literal;
};

void AppendLiteral(std::vector<Token>& tokens, char character) {
  if (tokens.empty() || tokens.back().letter != 0) tokens.emplace_back();
  tokens.back().literal += character;
}

// Splits a picture into field runs and literal text. Text in single quotes is
// literal, and two single quotes stand for one. Gives nothing for a quote left open.
std::optional<std::vector<Token>> Tokenize(std::string_view picture, std::string_view field_letters) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < picture.size()) {
    const char character = picture[at];
    if (character == '\'' && at + 1 < picture.size() && picture[at + 1] == '\'') {
      AppendLiteral(tokens, '\'');
      at += 2;
    } else if (character == '\'') {
      ++at;
      while (true) {
        if (at == picture.size()) return std::nullopt;
        if (picture[at] == '\'' && at + 1 < picture.size() && picture[at + 1] == '\'') {
          AppendLiteral(tokens, '\'');
          at += 2;
        } else if (picture[at] == '\'') {
          ++at;
          break;
        } else {
          AppendLiteral(tokens, picture[at++]);
        }
      }
    } else if (field_letters.find(character) != std::string_view::npos) {
      std::size_t run = 1;
      while (at + run < picture.size() && picture[at + run] == character) ++run;
      tokens.push_back(Token{character, run, {}});
      at += run;
    } else {
      AppendLiteral(tokens, character);
      ++at;
    }
  }
  return tokens;
}

struct ShortDate {
  std::string format;
  std::string separator;
};

// The engine's pattern for one date field, or nothing for one it cannot write.
std::optional<std::string_view> DateField(const Token& token) {
  switch (token.letter) {
    case 'd':
      if (token.run <= 2) return token.run == 1 ? "d" : "dd";
      return std::nullopt;  // weekday names
    case 'M':
      if (token.run <= 2) return token.run == 1 ? "M" : "MM";
      return std::nullopt;  // month names
    case 'y':
      if (token.run == 2) return "yy";
      if (token.run >= 4) return "yyyy";
      return std::nullopt;  // a year of one or three digits
    default:
      return std::nullopt;  // eras
  }
}

std::optional<ShortDate> ReadShortDate(std::string_view picture) {
  const std::optional<std::vector<Token>> tokens = Tokenize(picture, "dMyg");
  if (!tokens || tokens->empty()) return std::nullopt;

  ShortDate date;
  bool separator_found = false;
  for (std::size_t i = 1; i + 1 < tokens->size() && !separator_found; ++i) {
    if ((*tokens)[i].letter == 0 && (*tokens)[i - 1].letter != 0 && (*tokens)[i + 1].letter != 0) {
      date.separator = (*tokens)[i].literal;
      separator_found = true;
    }
  }

  bool has_field = false;
  for (const Token& token : *tokens) {
    if (token.letter == 0) {
      if (separator_found && token.literal == date.separator) {
        date.format += '/';
      } else if (token.literal.find_first_of("dMy/") != std::string::npos) {
        return std::nullopt;  // the pattern would read it as a field
      } else {
        date.format += token.literal;
      }
      continue;
    }
    const std::optional<std::string_view> field = DateField(token);
    if (!field) return std::nullopt;
    date.format += *field;
    has_field = true;
  }
  if (!has_field) return std::nullopt;
  if (!separator_found) date.separator = DateTimeSettings().date_separator;
  return date;
}

// Takes the clock, the leading zero, the separator and the place of the designator
// from the time picture; one without an hour changes nothing.
void ReadTimeFormat(std::string_view picture, DateTimeSettings& settings) {
  const std::optional<std::vector<Token>> tokens = Tokenize(picture, "hHmst");
  if (!tokens) return;
  std::size_t hour = 0;
  while (hour < tokens->size() && (*tokens)[hour].letter != 'h' && (*tokens)[hour].letter != 'H') ++hour;
  if (hour == tokens->size()) return;

  settings.twelve_hour_clock = (*tokens)[hour].letter == 'h';
  settings.hour_leading_zero = (*tokens)[hour].run >= 2;
  if (hour + 2 < tokens->size() && (*tokens)[hour + 1].letter == 0 && (*tokens)[hour + 2].letter == 'm') {
    settings.time_separator = (*tokens)[hour + 1].literal;
  }
  for (std::size_t i = 0; i < tokens->size(); ++i) {
    if ((*tokens)[i].letter == 't') {
      settings.designator_first = i < hour;
      break;
    }
  }
}

}  // namespace

DateTimeSettings SettingsFromWindowsFormats(std::string_view short_date, std::string_view time_format,
                                            std::string_view am, std::string_view pm) {
  DateTimeSettings settings;
  if (std::optional<ShortDate> date = ReadShortDate(short_date)) {
    settings.short_date_format = std::move(date->format);
    settings.date_separator = std::move(date->separator);
  }
  ReadTimeFormat(time_format, settings);
  TakeDesignators(am, pm, settings);
  return settings;
}

}  // namespace kelvaro

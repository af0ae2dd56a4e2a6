#include "platform/strftime_formats.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/designators.h"

namespace kelvaro {
namespace {

// One piece of a strftime pattern: a conversion (its letter, flags removed) or a
// run of literal text (conversion == 0).
struct Token {
  char conversion = 0;
  bool unpadded = false;  ///< the "-" or "_" flag: no leading zero
  std::string literal;
};

// The conversions that stand for a fixed pattern of others.
std::string_view Expansion(char conversion) {
  switch (conversion) {
    case 'D':
      return "%m/%d/%y";
    case 'F':
      return "%Y-%m-%d";
    case 'T':
      return "%H:%M:%S";
    case 'R':
      return "%H:%M";
    case 'r':
      return "%I:%M:%S %p";
    default:
      return {};
  }
}

void AppendLiteral(std::vector<Token>& tokens, char character) {
  if (tokens.empty() || tokens.back().conversion != 0) tokens.emplace_back();
  tokens.back().literal += character;
}

// Splits a pattern into tokens, expanding composite conversions. Gives nothing for
// a pattern that ends inside a conversion or uses an era ("E") conversion, whose
// values are not those of the plain calendar.
std::optional<std::vector<Token>> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] != '%') {
      AppendLiteral(tokens, pattern[at++]);
      continue;
    }
    ++at;
    Token token;
    // Flags and a field width; "O" asks for the locale's alternative digits, which
    // stand for the same values.
    while (at < pattern.size() && std::string_view("-_0^#O123456789").find(pattern[at]) != std::string_view::npos) {
      if (pattern[at] == '-' || pattern[at] == '_') token.unpadded = true;
      ++at;
    }
    if (at == pattern.size() || pattern[at] == 'E') return std::nullopt;
    const char conversion = pattern[at++];
    if (conversion == '%') {
      AppendLiteral(tokens, '%');
    } else if (const std::string_view expansion = Expansion(conversion); !expansion.empty()) {
      std::optional<std::vector<Token>> inner = Tokenize(expansion);
      for (Token& piece : *inner) {
        if (piece.conversion == 0) {
          for (char character : piece.literal) AppendLiteral(tokens, character);
        } else {
          tokens.push_back(std::move(piece));
        }
      }
    } else {
      token.conversion = conversion;
      tokens.push_back(std::move(token));
    }
  }
  return tokens;
}

// The short date pattern ("dd", "M", "yyyy", "/" for the separator) and the
// separator, or nothing when the locale's date format holds a field the pattern
// cannot express (a month name, a weekday) or a literal it would misread.
struct ShortDate {
  std::string format;
  std::string separator;
};

std::optional<ShortDate> ReadShortDate(std::string_view date_format) {
  const std::optional<std::vector<Token>> tokens = Tokenize(date_format);
  if (!tokens || tokens->empty()) return std::nullopt;

  ShortDate date;
  bool separator_found = false;
  for (std::size_t i = 1; i + 1 < tokens->size() && !separator_found; ++i) {
    const Token& token = (*tokens)[i];
    if (token.conversion == 0 && (*tokens)[i - 1].conversion != 0 && (*tokens)[i + 1].conversion != 0) {
      date.separator = token.literal;
      separator_found = true;
    }
  }

  bool has_field = false;
  for (const Token& token : *tokens) {
    switch (token.conversion) {
      case 0:
        if (separator_found && token.literal == date.separator) {
          date.format += '/';
        } else if (token.literal.find_first_of("dMy/") != std::string::npos) {
          return std::nullopt;
        } else {
          date.format += token.literal;
        }
        continue;
      case 'd':
        date.format += token.unpadded ? "d" : "dd";
        break;
      case 'e':  // day padded with a blank: no leading zero
        date.format += "d";
        break;
      case 'm':
        date.format += token.unpadded ? "M" : "MM";
        break;
      case 'y':
        date.format += "yy";
        break;
      case 'Y':
        date.format += "yyyy";
        break;
      default:
        return std::nullopt;
    }
    has_field = true;
  }
  if (!has_field) return std::nullopt;
  if (!separator_found) date.separator = DateTimeSettings().date_separator;
  return date;
}

bool IsHour(char conversion) {
  return conversion == 'H' || conversion == 'k' || conversion == 'I' || conversion == 'l';
}

// Takes the clock, the leading zero, the separator and the place of the designator
// from the time format. The time text has a fixed shape, so other fields (a time
// zone) are passed over; a format without an hour changes nothing.
void ReadTimeFormat(std::string_view time_format, DateTimeSettings& settings) {
  const std::optional<std::vector<Token>> tokens = Tokenize(time_format);
  if (!tokens) return;
  std::size_t hour = 0;
  while (hour < tokens->size() && !IsHour((*tokens)[hour].conversion)) ++hour;
  if (hour == tokens->size()) return;

  const Token& hour_token = (*tokens)[hour];
  settings.twelve_hour_clock = hour_token.conversion == 'I' || hour_token.conversion == 'l';
  settings.hour_leading_zero = (hour_token.conversion == 'H' || hour_token.conversion == 'I') && !hour_token.unpadded;
  if (hour + 2 < tokens->size() && (*tokens)[hour + 1].conversion == 0 && (*tokens)[hour + 2].conversion == 'M') {
    settings.time_separator = (*tokens)[hour + 1].literal;
  }
  for (std::size_t i = 0; i < tokens->size(); ++i) {
    const char conversion = (*tokens)[i].conversion;
    if (conversion == 'p' || conversion == 'P') {
      settings.designator_first = i < hour;
      break;
    }
  }
}

}  // namespace

DateTimeSettings SettingsFromStrftimeFormats(std::string_view date_format, std::string_view time_format,
                                             std::string_view am, std::string_view pm) {
  DateTimeSettings settings;
  if (std::optional<ShortDate> date = ReadShortDate(date_format)) {
    settings.short_date_format = std::move(date->format);
    settings.date_separator = std::move(date->separator);
  }
  ReadTimeFormat(time_format, settings);
  TakeDesignators(am, pm, settings);
  return settings;
}

}  // namespace kelvaro

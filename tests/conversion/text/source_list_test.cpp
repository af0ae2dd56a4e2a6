#include "conversion/text/source_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/text/line_breaks.h"

namespace kelvaro {
namespace {

std::vector<std::string> Lines(const SourceList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.size(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

using Text = std::vector<std::string>;

TEST(SourceListTest, SplitsTextIntoLines) {
  struct Case {
    const char* name;
    std::string text;
    Text lines;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"LF CR gives an empty line", "a\n\rb", {"a", "", "b"}},
      {"CR CR gives an empty line", "a\r\rb", {"a", "", "b"}},
      {"CR LF LF gives an empty line", "a\r\n\nb", {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"last line without end", "a\nb", {"a", "b"}},
      {"only CR LF", "\r\n", {""}},
      {"only LF LF", "\n\n", {"", ""}},
      {"empty", "", {}},
      {"zero byte ends the text", "a\nb\0c\nd"s, {"a", "b"}},
      {"zero byte right after a line end", "a\r\n\0b\r\n"s, {"a"}},
      {"zero byte first", "\0a\n"s, {}},
      {"16-bit text", "a\0b\0\r\0\n\0c\0"s, {"a"}},
      {"16-bit text with byte-order mark",
       "\xFF\xFE"
       "a\0\r\0\n\0"s,
       {"\xFF\xFE"
        "a"}},
      // A byte-order mark would hide every writer's first line.
      {"byte-order mark is no part of the first line", "\xEF\xBB\xBF// x\n", {"// x"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark only at the start", "a\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
      {"blanks, tabs and high bytes kept", " a\t \xA0\xFF\n", {" a\t \xA0\xFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceList list = SourceList::FromText(c.text);
    EXPECT_EQ(Lines(list), c.lines);
  }
}

// The line a zero byte stands on, for the message that names it.
TEST(SourceListTest, TellsTheLineAZeroByteEndedTheTextOn) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string text;
    std::optional<std::size_t> line;
  } cases[] = {
      {"none", "a\nb\n", std::nullopt},
      {"inside a line", "a\nb\0c\nd"s, 1},
      {"at a line's start", "a\r\n\0b\r\n"s, 1},
      {"after a lone CR", "a\r\0"s, 1},
      {"first byte", "\0a\n"s, 0},
      {"after the byte-order mark", "\xEF\xBB\xBF\0"s, 0},
      {"in the first line", "ab\0"s, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SourceList::FromText(c.text).ZeroByteLine(), c.line);
  }
}

TEST(SourceListTest, FindsLinesByTheirFirstByte) {
  using namespace std::string_literals;
  const SourceList list = SourceList::FromText("#a\r\n b#\r\r#c\n#d\0#e"s);
  const struct {
    char byte;
    std::size_t first;
    std::optional<std::size_t> line;
  } cases[] = {
      {'#', 0, 0}, {'#', 1, 3},             // not the "#" inside line 1, nor the empty line 2
      {'#', 4, 4}, {'#', 5, std::nullopt},  // "#e" lies after the zero byte that ends the text
      {' ', 0, 1}, {'b', 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.byte) + " from " + std::to_string(c.first));
    EXPECT_EQ(list.NextLineStartingWith(c.byte, c.first), c.line);
  }
}

// A second reading of the splitting rule, slow and plain: cut at the zero byte,
// turn CR LF and then each remaining CR into LF, split at LF, and drop the empty
// piece after a final line end.
Text ReferenceSplit(std::string text) {
  text = text.substr(0, text.find('\0'));
  std::string unified;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unified += text[i] == '\r' ? '\n' : text[i];
  }
  Text lines;
  std::size_t start = 0;
  while (start < unified.size()) {
    const std::size_t end = unified.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(unified.substr(start));
      break;
    }
    lines.push_back(unified.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(SourceListTest, AgreesWithAPlainReadingOnRandomTexts) {
  std::mt19937 random(20240611);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', '\0'};
  std::uniform_int_distribution<std::size_t> length(0, 40);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
  for (int round = 0; round < 5000; ++round) {
    std::string text(length(random), ' ');
    for (char& byte : text) byte = alphabet[pick(random)];
    SCOPED_TRACE(::testing::PrintToString(text));
    ASSERT_EQ(Lines(SourceList::FromText(text)), ReferenceSplit(text));
  }
}

// The split reads several bytes at a time: line ends and the zero byte on either
// side of where one read ends and the next begins.
TEST(SourceListTest, SplitsAcrossTheBytesReadTogether) {
  using namespace std::string_literals;
  const std::string tails[] = {"\r\nb", "\n\rb", "\nb\n", "\rb", "\n\0b"s, "\r\0"s, "\0b"s};
  for (const std::string& tail : tails) {
    for (std::size_t before = 2 * kLineBreakWidth - 2; before <= 2 * kLineBreakWidth + 1; ++before) {
      std::string text(before, 'a');
      text += tail;
      SCOPED_TRACE(::testing::PrintToString(tail) + " after " + std::to_string(before));
      EXPECT_EQ(Lines(SourceList::FromText(text)), ReferenceSplit(text));
    }
  }
}

// Every byte value in every place of a read, for the system's own way and the
// portable one that other processors use.
TEST(LineBreakBitsTest, MarksExactlyCrLfAndZero) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> any_byte(0, 255);
  for (int value = 0; value < 256; ++value) {
    for (int round = 0; round < 8; ++round) {
      char bytes[kLineBreakWidth];
      for (char& byte : bytes) byte = static_cast<char>(any_byte(random));
      bytes[static_cast<std::size_t>(value + round) % kLineBreakWidth] = static_cast<char>(value);
      std::uint32_t expected = 0;
      for (std::size_t i = 0; i < kLineBreakWidth; ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\0') expected |= std::uint32_t{1} << i;
      SCOPED_TRACE(::testing::PrintToString(std::string(bytes, kLineBreakWidth)));
      ASSERT_EQ(LineBreakBits(bytes), expected);
      ASSERT_EQ(PortableLineBreakBits(bytes) | PortableLineBreakBits(bytes + kLineBreakWidth - 8)
                                                   << (kLineBreakWidth - 8),
                expected);
    }
  }
}

}  // namespace
}  // namespace kelvaro

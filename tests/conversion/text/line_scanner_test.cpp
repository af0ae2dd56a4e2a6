#include "conversion/text/line_scanner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace kelvaro {
namespace {

// One step on a line from a given 1-based position: the text read and where the
// position ends up.
struct ScanCase {
  std::string_view line;
  std::size_t start;
  std::string_view text;
  std::size_t position;
};

LineScanner ScannerAt(const ScanCase& c) {
  LineScanner scanner(c.line);
  while (scanner.Position() < c.start) scanner.Advance();
  return scanner;
}

TEST(LineScannerTest, ReadWordStopsOnBlanksAndCommasOnly) {
  const ScanCase cases[] = {
      {"   abc,def", 1, "abc", 7},
      // A word read never passes a comma by itself.
      {"   abc,def", 7, "", 7},
      {"   abc,def", 8, "def", 11},
      {" \t \t", 1, "", 5},
      {"", 1, "", 1},
      // Angle brackets, braces and bytes above 127 are word characters.
      {"matrix<1,0", 1, "matrix<1", 9},
      {"\t{Color4}\tx", 1, "{Color4}", 10},
      {"\xA0x y", 1, "\xA0x", 3},
      // Carriage return and form feed are neither blanks nor stops.
      {"a\rb\fc d", 1, "a\rb\fc", 6},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.line << "\" from " << c.start);
    LineScanner scanner = ScannerAt(c);
    EXPECT_EQ(scanner.ReadWord(), c.text);
    EXPECT_EQ(scanner.Position(), c.position);
  }
}

TEST(LineScannerTest, ReadNumberTakesNumberCharactersWithoutCheckingTheForm) {
  const ScanCase cases[] = {
      {" -1.5e+3,", 1, "-1.5e+3", 9},
      // The upper-case E is not a number character.
      {"1E5", 1, "1", 2},
      {"<1", 1, "", 1},
      {"1-2e", 1, "1-2e", 5},
      {"+.-", 1, "+.-", 4},
      {"\t 12>", 1, "12", 5},
      {"0,0", 3, "0", 4},
      {"6.12303e-017 ", 1, "6.12303e-017", 13},
      {"  ", 1, "", 3},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.line << "\" from " << c.start);
    LineScanner scanner = ScannerAt(c);
    EXPECT_EQ(scanner.ReadNumber(), c.text);
    EXPECT_EQ(scanner.Position(), c.position);
  }
}

TEST(LineScannerTest, SkipBlanksPassesTabsAndSpacesOnly) {
  const ScanCase cases[] = {
      {" \t x", 1, "", 4}, {"\rx", 1, "", 1},   {"\fx", 1, "", 1},
      {"\vx", 1, "", 1},   {"\xA0x", 1, "", 1}, {"x  ", 2, "", 4},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.line << "\" from " << c.start);
    LineScanner scanner = ScannerAt(c);
    scanner.SkipBlanks();
    EXPECT_EQ(scanner.Position(), c.position);
  }
}

TEST(LineScannerTest, AdvanceToStopsOnTheCharacterOrAtTheEnd) {
  const ScanCase cases[] = {
      {"1,0> {", 1, "", 4},
      // The character under the position counts.
      {">x", 1, "", 1},
      // Without the character the position stops just past the line, never further.
      {"1,0", 1, "", 4},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.line << "\" from " << c.start);
    LineScanner scanner = ScannerAt(c);
    scanner.AdvanceTo('>');
    EXPECT_EQ(scanner.Position(), c.position);
  }
}

// Any position past the line's length is its end: no step moves or reads there.
TEST(LineScannerTest, StepsPastTheEndReadNothingAndStay) {
  LineScanner scanner("abc");
  for (int i = 0; i < 4; ++i) scanner.Advance();
  ASSERT_EQ(scanner.Position(), 5u);
  ASSERT_TRUE(scanner.AtEnd());
  scanner.SkipBlanks();
  EXPECT_EQ(scanner.Position(), 5u);
  EXPECT_EQ(scanner.ReadWord(), "");
  EXPECT_EQ(scanner.Position(), 5u);
  EXPECT_EQ(scanner.ReadNumber(), "");
  EXPECT_EQ(scanner.Position(), 5u);
  scanner.AdvanceTo('c');
  EXPECT_EQ(scanner.Position(), 5u);
}

}  // namespace
}  // namespace kelvaro

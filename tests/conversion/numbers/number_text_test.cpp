#include "conversion/numbers/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <clocale>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/error.h"
#include "number_text_generator.h"

namespace kelvaro {
namespace {

std::string Hex(double value) {
  std::ostringstream text;
  text << std::hexfloat << value;
  return text.str();
}

// Compares bit for bit, so -0 is not 0.
void ExpectSameDouble(double actual, double expected) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
      << "actual " << Hex(actual) << ", expected " << Hex(expected);
}

std::string NumberField(double value) {
  std::string out;
  AppendNumberField(out, value);
  return out;
}

std::string General(double value, int precision) {
  std::string out;
  AppendGeneral(out, value, precision);
  return out;
}

std::string Digits(const DecimalForm& form) {
  return std::string(form.digits, static_cast<std::size_t>(form.digit_count));
}

std::string NotValidMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

// The message of the Error that ParseNumber throws, or "" when it returns.
std::string ParseFailure(std::string_view text) {
  try {
    ParseNumber(text);
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

struct FieldCase {
  std::string_view text;
  std::string_view n;  // the 18-digit integer before rounding, trailing zeros dropped
  int n_exponent;
  std::string_view digits;  // after rounding to 15 digits
  int exponent;
  std::string_view field;
};

// A number text through the parse, the decimal conversion and the "%4g" field. At
// precision 18 nothing is rounded, so ToDecimal shows the 18-digit integer N.
constexpr FieldCase kFieldCases[] = {
    {"0", "", 0, "", 0, "   0"},
    {"-0", "", 0, "", 0, "   0"},
    {"1", "1", 1, "1", 1, "   1"},
    {"-40", "4", 2, "4", 2, " -40"},
    {"0.5", "5", 0, "5", 0, " 0.5"},
    {"24.5", "245", 2, "245", 2, "24.5"},
    {"0.707107", "707107000000000041", 0, "707107", 0, "0.707107"},
    {"-0.707107", "707107000000000041", 0, "707107", 0, "-0.707107"},
    {"0.0001", "100000000000000005", -3, "1", -3, "0.0001"},
    {"0.000123", "123000000000000008", -3, "123", -3, "0.000123"},
    {"0.00001", "100000000000000008", -4, "1", -4, "1E-5"},
    {"-0.0000123", "123000000000000008", -4, "123", -4, "-1.23E-5"},
    {"2.5e-7", "249999999999999989", -6, "25", -6, "2.5E-7"},
    {"1e14", "1", 15, "1", 15, "100000000000000"},
    {"123456789012345", "123456789012345", 15, "123456789012345", 15, "123456789012345"},
    {"1e15", "1", 16, "1", 16, "1E15"},
    {"1234567890123456", "1234567890123456", 16, "123456789012346", 16, "1.23456789012346E15"},
    {"1000000000000005", "1000000000000005", 16, "100000000000001", 16, "1.00000000000001E15"},
    // Integers below 2^59 make N without extended arithmetic; 2^59 and above with it.
    {"576460752303423424", "576460752303423424", 18, "576460752303423", 18, "5.76460752303423E17"},
    {"576460752303423488", "576460752303423488", 18, "576460752303423", 18, "5.76460752303423E17"},
    {"1e18", "1", 19, "1", 19, "1E18"},
    {"1e20", "1", 21, "1", 21, "1E20"},
    {"2.718281828459045", "271828182845904509", 1, "271828182845905", 1, "2.71828182845905"},
    // Half-way at the 16th digit goes away from zero, for either sign.
    {"123456789012344.5", "1234567890123445", 15, "123456789012345", 15, "123456789012345"},
    {"-123456789012344.5", "1234567890123445", 15, "123456789012345", 15, "-123456789012345"},
    // A rounding that carries into the next power of ten takes that power's notation.
    {"999999999999999.9", "999999999999999875", 15, "1", 16, "1E15"},
    {"0.000099999999999999995", "999999999999999912", -4, "1", -3, "0.0001"},
    {"0.30000000000000004", "300000000000000044", 0, "3", 0, " 0.3"},
    {"1.7976931348623157e308", "179769313486231571", 309, "179769313486232", 309, "1.79769313486232E308"},
    // A subnormal shows its lost precision.
    {"1e-310", "999999999999996945", -310, "999999999999997", -310, "9.99999999999997E-311"},
    {"+01.500", "15", 1, "15", 1, " 1.5"},
    // The two bands of tiny magnitudes where the first decimal exponent estimate is
    // one too high: N still has 18 significant digits.
    {"9.95e-265", "995000000000000092", -264, "995", -264, "9.95E-265"},
    {"9.99e-206", "999000000000000034", -205, "999", -205, "9.99E-206"},
    // The scaling by 10^(18 - E0) rounds in a fixed order, and N shows it.
    {"396154e-79", "396154", -73, "396154", -73, "3.96154E-74"},
    // L3P writes three-digit exponents.
    {"6.12303e-017", "612303000000000061", -16, "612303", -16, "6.12303E-17"},
};

void CheckFieldCases() {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.text);
    const double value = ParseNumber(c.text);
    const DecimalForm unrounded = ToDecimal(value, 18);
    EXPECT_EQ(Digits(unrounded), c.n);
    EXPECT_EQ(unrounded.exponent, c.n_exponent);
    const DecimalForm form = ToDecimal(value, 15);
    EXPECT_EQ(Digits(form), c.digits);
    EXPECT_EQ(form.exponent, c.exponent);
    EXPECT_EQ(NumberField(value), c.field);
  }
}

TEST(NumberFieldTest, WritesEachTextAsItsGeneralField) { CheckFieldCases(); }

// Integers take a shorter way to their field, which must be the general format's:
// every digit count up to 18 and both signs, around the 15-digit limit too.
TEST(NumberFieldTest, AnIntegerIsItsGeneralField) {
  std::mt19937_64 random(20261215);
  std::vector<double> values = {0.0, -0.0, 1e15, -1e15, 999999999999999, -999999999999999, 1e15 - 0.5, 1e15 + 2};
  for (std::uint64_t limit = 10; limit <= 100000000000000000; limit *= 10) {
    // Each digit count's first and last number.
    for (const std::uint64_t edge : {limit - 1, limit}) values.push_back(-static_cast<double>(edge));
    for (int i = 0; i < 200; ++i) {
      const double magnitude = static_cast<double>(random() % limit);
      values.push_back(i % 2 == 0 ? magnitude : -magnitude);
    }
  }
  for (const double value : values) {
    SCOPED_TRACE(Hex(value));
    const std::string general = General(value, 15);
    EXPECT_EQ(NumberField(value), std::string(general.size() < 4 ? 4 - general.size() : 0, ' ') + general);
  }
}

struct ParseCase {
  std::string_view text;
  double expected;
};

constexpr ParseCase kParseCases[] = {
    // An exponent letter without digits reads as exponent 0.
    {"1e", 0x1p+0},
    {"1e+", 0x1p+0},
    {"5e-", 0x1.4p+2},
    // The separator alone counts as a digit taken.
    {".", 0x0p+0},
    {"-.", -0x0p+0},
    {".e5", 0x0p+0},
    {"-0", -0x0p+0},
    // Spaces, and only spaces, may stand around the number.
    {" 1 ", 0x1p+0},
    {"1E3", 0x1.f4p+9},
    {"0.1", 0x1.999999999999ap-4},
    // Integers below 2^53 are exact; above, the narrowing rounds ties to even.
    {"-9007199254740991", -0x1.fffffffffffffp+52},
    {"9007199254740993", 0x1p+53},
    {"9007199254740995", 0x1.0000000000002p+53},
    // 20 digits: the accumulator holds this one exactly.
    {"12345678901234567890", 0x1.56a95319d63e1p+63},
    // Digits after the 19th, before and around the ".", go through extended
    // arithmetic; the double nearest to these texts ends in ...8f and ...2f.
    {"8420677444172921344.4", 0x1.d37106155048ep+62},
    {"766925874957314228294.52", 0x1.4c99e05f68f2ep+69},
    {"1e308", 0x1.1ccf385ebc8ap+1023},
    // Just above the largest double but below where rounding would carry past it.
    {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
    {"1e-310", 0x0.012688b70e62bp-1022},
    {"4.9e-324", 0x0.0000000000001p-1022},
    // The rounded steps of the scaling show in the last bit: the first is not the
    // double nearest to the text (that ends in ...e23), and in both a change in the
    // order of the three steps would change the result.
    {"85609528373995754e241", 0x1.c8208320b4e24p+856},
    {"45469910729908570e126", 0x1.dd487da29884p+473},
    // Below the double range: zero, no error.
    {"1e-400", 0x0p+0},
    {"1e-4999", 0x0p+0},
    {"-1e-400", -0x0p+0},
};

void CheckParseCases() {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.text);
    ExpectSameDouble(ParseNumber(c.text), c.expected);
  }
}

TEST(ParseNumberTest, ReadsAcceptedTexts) { CheckParseCases(); }

TEST(ParseNumberTest, RefusesMalformedTextsWithTheWholeText) {
  const std::string_view texts[] = {"", "+", "-", "e5", "1.2.3", "1,5", "1e+-5", "1-2",
                                    // Tabs are not spaces here.
                                    "\t1", "1\t",
                                    // The exponent reading stops at 500, leaving the last digit over.
                                    "1e5000", "1e-5000",
                                    // One exponent only.
                                    "1E3E"};
  for (const std::string_view text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseFailure(text), NotValidMessage(text));
  }
}

// However far the fraction digits or the exponent would scale the digits down
// again: from 5,120 fraction digits on the scaling alone would give 0.
TEST(ParseNumberTest, RefusesTextsThatOverflowTheExtendedRange) {
  const std::string digits(5000, '9');
  const std::string texts[] = {digits,
                               "1" + std::string(5000, '0') + ".e-4999",
                               "-" + digits,
                               "0." + std::string(5000, '1'),
                               "0." + std::string(5119, '1'),
                               "0." + std::string(5120, '1'),
                               "0." + std::string(6000, '1'),
                               "-." + std::string(6000, '1') + "e-499",
                               std::string(3000, '1') + "." + std::string(3000, '1')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 8));
    EXPECT_EQ(ParseFailure(text), NotValidMessage(text.substr(0, 60) + "..."));
  }
}

// A refused text is quoted whole up to 60 bytes; a longer one, up to a line of
// 100 MB, by its first 60 bytes and "...".
TEST(ParseNumberTest, QuotesALongRefusedTextByItsStart) {
  const std::string sixty = "1." + std::string(57, '5') + "x";
  EXPECT_EQ(ParseFailure(sixty), NotValidMessage(sixty));
  EXPECT_EQ(ParseFailure(sixty + "y"), NotValidMessage(sixty + "..."));
  EXPECT_EQ(ParseFailure(std::string(100'000'000, '-')), NotValidMessage(std::string(60, '-') + "..."));
}

TEST(ParseNumberTest, ValuesBeyondTheDoubleRangeOverflow) {
  const std::string_view texts[] = {"2e308", "-2e308", "1e499", "1e500", "1e0500", "1.7976931348623159e308"};
  for (const std::string_view text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseFailure(text), "Floating point overflow");
  }
}

TEST(ParseNumberTest, LongFractionsScaleDownToZero) {
  ExpectSameDouble(ParseNumber("0." + std::string(5200, '0') + "1"), 0x0p+0);
  ExpectSameDouble(ParseNumber("1." + std::string(400, '0')), 0x1p+0);
}

TEST(GeneralFormatTest, AppendsAndClampsThePrecision) {
  struct Case {
    double value;
    int precision;
    std::string_view text;
  };
  const Case cases[] = {
      {1234.5678, 1, "1.2E3"},
      {1250.0, 2, "1.3E3"},
      {-1249.0, 2, "-1.2E3"},
      {1234.5678, 2, "1.2E3"},
      {1234.5678, 4, "1235"},
      {1234.5678, 6, "1234.57"},
      {0x1.999999999999ap-4, 17, "0.10000000000000001"},
      {0x1.999999999999ap-4, 18, "0.100000000000000006"},
      {0x1.999999999999ap-4, 30, "0.100000000000000006"},
      {-0.000123456, 3, "-0.000123"},
      {99.96, 3, "100"},
      {999.6, 3, "1E3"},
      {-0x1p-1074, 15, "-4.94065645841247E-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out = "x";
    AppendGeneral(out, c.value, c.precision);
    EXPECT_EQ(out, std::string("x").append(c.text));
  }
}

TEST(NumberTextTest, HeaderCommentExamples) {
  ExpectSameDouble(ParseNumber("1e"), 1.0);
  ExpectSameDouble(ParseNumber(" 1 "), 1.0);
  ExpectSameDouble(ParseNumber("-."), -0.0);
  ExpectSameDouble(ParseNumber("1e-400"), 0.0);
  for (const std::string& text : {std::string("1,5"), std::string("e5"), std::string("1e5000")}) {
    EXPECT_EQ(ParseFailure(text), NotValidMessage(text));
  }
  EXPECT_EQ(ParseFailure("1" + std::string(5000, '0')), NotValidMessage("1" + std::string(59, '0') + "..."));
  EXPECT_EQ(ParseFailure("2e308"), "Floating point overflow");
  EXPECT_EQ(ParseFailure("1e0500"), "Floating point overflow");

  const DecimalForm form = ToDecimal(123456789012344.5, 15);
  EXPECT_EQ(Digits(form), "123456789012345");
  EXPECT_EQ(form.exponent, 15);

  EXPECT_EQ(General(1e14, 15), "100000000000000");
  EXPECT_EQ(General(1e15, 15), "1E15");
  EXPECT_EQ(General(0.0001, 15), "0.0001");
  EXPECT_EQ(General(0.00001, 15), "1E-5");
  EXPECT_EQ(General(999999999999999.9, 15), "1E15");
  EXPECT_EQ(General(-0.0, 15), "0");
  EXPECT_EQ(General(std::numeric_limits<double>::infinity(), 15), "INF");
  EXPECT_EQ(General(-std::numeric_limits<double>::infinity(), 15), "-INF");
  EXPECT_EQ(General(std::numeric_limits<double>::quiet_NaN(), 15), "NAN");

  std::string field = "x";
  AppendNumberField(field, -40);
  EXPECT_EQ(field, "x -40");

  EXPECT_EQ(NumberField(ParseNumber("9.95e-265")), "9.95E-265");
}

TEST(ToDecimalTest, ZeroAndSign) {
  for (const double zero : {0.0, -0.0}) {
    const DecimalForm form = ToDecimal(zero, 15);
    EXPECT_EQ(form.exponent, 0);
    EXPECT_FALSE(form.negative);
    EXPECT_EQ(form.digit_count, 0);
  }
  EXPECT_TRUE(ToDecimal(-2.5, 15).negative);
  EXPECT_FALSE(ToDecimal(2.5, 15).negative);
}

// Switches the C library's locale for one scope.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

// German and French write a decimal comma; the number texts must not notice.
#ifdef _WIN32
constexpr const char* kDecimalCommaLocales[] = {"German_Germany.1252", "French_France.1252"};
#else
constexpr const char* kDecimalCommaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};
#endif

TEST(NumberTextTest, SameBytesInLocalesWithADecimalComma) {
  for (const char* name : kDecimalCommaLocales) {
    SCOPED_TRACE(name);
    const ScopedLocale locale(name);
    ASSERT_TRUE(locale.active()) << name << " is missing; scripts/install-deps.sh generates it";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    CheckFieldCases();
    CheckParseCases();
    EXPECT_EQ(ParseFailure("1,5"), NotValidMessage("1,5"));
  }
}

// Sets the caller's floating-point environment for one test and restores the one
// before it.
class CallerFloatEnvironmentTest : public ::testing::Test {
 protected:
  CallerFloatEnvironmentTest() { std::fegetenv(&saved_); }
  ~CallerFloatEnvironmentTest() override { std::fesetenv(&saved_); }

 private:
  std::fenv_t saved_;
};

// The parse leaves the caller's environment as it was, whatever the parse raised on
// the way (overflow, underflow, inexact), and no flag of the caller changes what the
// parse gives.
TEST_F(CallerFloatEnvironmentTest, ParseLeavesTheCallersFlagsAndRoundingAsTheyWere) {
  struct Case {
    std::string text;
    std::string failure;  // "" when the text is accepted
  };
  const std::string digits(5000, '9');
  const Case cases[] = {
      {"1e500", "Floating point overflow"},
      {"-2e308", "Floating point overflow"},
      {digits, NotValidMessage(digits.substr(0, 60) + "...")},
      {"x", NotValidMessage("x")},
      {"24", ""},
      {"0.1", ""},
      {"1e-310", ""},
      {"1e-400", ""},
  };
  const int callers_flags[] = {0, FE_DIVBYZERO, FE_INEXACT, FE_UNDERFLOW | FE_INEXACT,
                               FE_OVERFLOW | FE_INVALID | FE_INEXACT};
  for (const int rounding : {FE_TONEAREST, FE_UPWARD}) {
    for (const int flags : callers_flags) {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 8) + " with flags " + std::to_string(flags) + ", rounding " +
                     std::to_string(rounding));
        std::fesetround(rounding);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(flags);
        const std::string failure = ParseFailure(c.text);
        const int flags_after = std::fetestexcept(FE_ALL_EXCEPT);
        const int rounding_after = std::fegetround();
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(flags_after, flags);
        EXPECT_EQ(rounding_after, rounding);
      }
    }
  }
}

TEST_F(CallerFloatEnvironmentTest, ParseRoundsToNearestWhateverTheCallersMode) {
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(mode);
    std::fesetround(mode);
    ExpectSameDouble(ParseNumber("0.1"), 0x1.999999999999ap-4);
    ExpectSameDouble(ParseNumber("-0.1"), -0x1.999999999999ap-4);
    ExpectSameDouble(ParseNumber("1.7976931348623158e308"), 0x1.fffffffffffffp+1023);
    ExpectSameDouble(ParseNumber("9007199254740993"), 0x1p+53);
  }
}

// A text of at most 15 significant digits in the normal range comes back with
// exactly its digits, including in the two tiny bands near 1e-264 and 1e-205.
TEST(ToDecimalTest, FifteenDigitTextsComeBackWithTheirDigits) {
  struct Range {
    int min_exponent;
    int max_exponent;
    std::string_view leading;
    int count;
  };
  const Range ranges[] = {
      {-306, 308, "", 3000},                             // the whole normal range
      {-5, 20, "", 1000},                                // where fixed notation is written
      {-265, -204, "", 2000},  {-264, -264, "99", 500},  // 9.9e-265 to 1e-264
      {-205, -205, "99", 500},                           // 9.9e-206 to 1e-205
  };
  NumberTextGenerator generator(20240517);
  for (const Range& range : ranges) {
    for (int i = 0; i < range.count; ++i) {
      const GeneratedText g = generator.FifteenDigits(range.min_exponent, range.max_exponent, range.leading);
      SCOPED_TRACE(g.text);
      const DecimalForm form = ToDecimal(ParseNumber(g.text), 15);
      ASSERT_EQ(Digits(form), g.digits);
      ASSERT_EQ(form.exponent, g.exponent);
      ASSERT_EQ(form.negative, g.negative);
    }
  }
}

std::string FieldOf(double value, const TextDigits& digits) {
  char field[kMaxNumberFieldLength];
  return std::string(field, WriteNumberField(field, value, digits));
}

std::string FieldOf(double value) {
  char field[kMaxNumberFieldLength];
  return std::string(field, WriteNumberField(field, value));
}

// The field written from a text's own digits must be the one its value gives, for
// every text; the digits are kept only where that holds by reason, not by luck.
TEST(NumberFieldTest, TheDigitsOfATextWriteTheFieldOfItsValue) {
  struct Case {
    std::string_view text;
    bool keeps_digits;
  };
  const Case cases[] = {
      {"0.707107", true},
      {"-0.707107", true},
      {"12.5", true},
      {"2.5e3", true},
      {"-6.12303e-017", true},
      {"123456789012345e-20", true},
      {"999999999999999e275", true},
      {"1e-291", true},
      {"1e289", true},
      {"0.000000000000000000001", false},  // more than 19 digits
      {"1234567890123456", false},         // 16 significant digits
      {"0.1234567890123456", false},
      {"1e-292", false},
      {"1e290", false},
      {"4.94065645841247e-324", false},  // a subnormal: its nearest double is far
      {"1.7976931348623157e308", false},
      {"7", false},  // an integer writes its own way
      {"0", false},
      {"-0", false},
      {"1500.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextDigits digits;
    const double value = ParseNumber(c.text, digits);
    EXPECT_EQ(value, ParseNumber(c.text));
    EXPECT_EQ(digits.digits != 0, c.keeps_digits);
    EXPECT_EQ(FieldOf(value, digits), FieldOf(value));
  }

  NumberTextGenerator generator(20270101);
  for (int i = 0; i < 200000; ++i) {
    const GeneratedText g = i % 2 == 0 ? generator.Any() : generator.FifteenDigits(-330, 330);
    TextDigits digits;
    double value = 0;
    try {
      value = ParseNumber(g.text, digits);
    } catch (const Error&) {
      continue;
    }
    ASSERT_EQ(FieldOf(value, digits), FieldOf(value)) << g.text;
  }
}

// Digits kept for one value say nothing of another: a number worked out after the
// reading is written from its own value.
TEST(NumberFieldTest, DigitsOfAnotherValueAreNotUsed) {
  TextDigits digits;
  ParseNumber("0.707107", digits);
  EXPECT_EQ(FieldOf(-0.707107, digits), "-0.707107");
  EXPECT_EQ(FieldOf(0.25, digits), "0.25");
  EXPECT_EQ(FieldOf(0.707107, digits), "0.707107");
}

}  // namespace
}  // namespace kelvaro

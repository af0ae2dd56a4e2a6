#include "conversion/numbers/single_precision.h"

#include <gtest/gtest.h>

#include <limits>

#include "conversion/numbers/number_text.h"

namespace kelvaro {
namespace {

TEST(ShortestSinglePrecision, GivesBackTheDecimalASinglePrecisionWriterStartedFrom) {
  const struct {
    const char* printed;
    const char* expected;
  } cases[] = {
      {"-355.170013", "-355.17"},  // the noise of %f on a float
      {"19.700001", "19.7"},
      {"137.389999", "137.39"},
      {"0.27", "0.27"},  // short numbers stand as they are
      {"0.707107", "0.707107"},
      {"-24", "-24"},
      {"0.123457", "0.123457"},  // small values: six decimals are all a float has
      {"16777217", "16777216"},  // past 2^24 a float holds only even integers
      {"1e-40", "1e-40"},        // subnormal in single precision
      {"-0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(ShortestSinglePrecision(ParseNumber(c.printed)), ParseNumber(c.expected));
  }
}

TEST(ShortestSinglePrecision, LeavesValuesBeyondSinglePrecisionAlone) {
  EXPECT_EQ(ShortestSinglePrecision(1e300), 1e300);
  EXPECT_EQ(ShortestSinglePrecision(-1e39), -1e39);
  const double largest = std::numeric_limits<float>::max();
  EXPECT_EQ(static_cast<float>(ShortestSinglePrecision(largest)), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace kelvaro

/*
 * Checks the ranges of the clock's fields, as the exact reading cannot be known beforehand.
 */
#include "platform/locale_date_time.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(ReadLocalClockTest, GivesAPlausibleReading) {
  const LocalTime now = ReadLocalClock();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  // Second 60 is allowed for a leap second.
  EXPECT_TRUE(now.second >= 0 && now.second <= 60);
}

}  // namespace
}  // namespace kelvaro

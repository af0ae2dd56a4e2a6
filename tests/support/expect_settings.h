/*
 * Compares two date and time settings field by field. EXPECT_EQ does not stop at a mismatch, so
 * one run reports each compared field that differs; a field without a line here goes unchecked.
 */
#pragma once

#include <gtest/gtest.h>

#include "conversion/text/date_time_text.h"

namespace kelvaro::testing {

inline void ExpectSettings(const DateTimeSettings& actual, const DateTimeSettings& expected) {
  EXPECT_EQ(actual.short_date_format, expected.short_date_format);
  EXPECT_EQ(actual.date_separator, expected.date_separator);
  EXPECT_EQ(actual.time_separator, expected.time_separator);
  EXPECT_EQ(actual.am_designator, expected.am_designator);
  EXPECT_EQ(actual.pm_designator, expected.pm_designator);
  EXPECT_EQ(actual.twelve_hour_clock, expected.twelve_hour_clock);
  EXPECT_EQ(actual.designator_first, expected.designator_first);
  EXPECT_EQ(actual.hour_leading_zero, expected.hour_leading_zero);
}

}  // namespace kelvaro::testing

/*
 * Shared helpers for tests of loading: they turn a list into plain strings and check that a failed
 * load reports the exact message and leaves the list as it was.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/error.h"
#include "conversion/text/source_list.h"
#include "files/source_file.h"

namespace kelvaro::testing {

using Text = std::vector<std::string>;

inline Text Lines(const SourceList& list) {
  Text lines;
  // Each line is copied into its own string, so the result does not depend on the list afterwards.
  for (std::size_t i = 0; i < list.size(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

// The list of the scene loaded before.
inline SourceList PreviousList() { return SourceList::FromLines({"old 1", "old 2", "old 3"}); }

// Whatever stops the load leaves the previous lines.
inline void ExpectLoadFails(const std::string& name, const std::string& message) {
  SCOPED_TRACE(name);
  SourceList list = PreviousList();
  try {
    LoadSourceFile(name, list);
    // Records the failure without leaving the function, so the lines are still compared below.
    ADD_FAILURE() << "no failure";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
  EXPECT_EQ(Lines(list), (Text{"old 1", "old 2", "old 3"}));
}

}  // namespace kelvaro::testing

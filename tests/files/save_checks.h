/*
 * Helpers for tests of saving: one lists a folder's entries so that a leftover or lost file shows,
 * one demands a failure with an exact message, and a fixed text serves as the result to save.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "conversion/error.h"
#include "files/result_file.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro::testing {

inline std::set<std::string> Entries(const ScopedTempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    // Names are relative to the folder, and an entry in a subfolder counts besides the subfolder
    // itself.
    names.insert(entry.path().lexically_relative(dir.path()).string());
  }
  return names;
}

inline void ExpectSaveFails(const std::string& name, std::string_view result, const std::string& message) {
  try {
    SaveResultFile(name, result);
    ADD_FAILURE() << "no failure";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}

constexpr std::string_view kThreeLines =
    "0 Generated from POV-file: car.pov  1/2/26, 3:04:05 pm\r\n"
    "0 by KELVARO version 1.0, by Orvel Tammick\r\n"
    "\r\n";

}  // namespace kelvaro::testing

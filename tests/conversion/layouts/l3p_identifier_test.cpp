#include "conversion/layouts/l3p_identifier.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// Pairs as L3P writes them; each direction is checked.
TEST(L3pIdentifier, EncodesAndDecodesFileNames) {
  const struct {
    std::string_view file, identifier;
  } cases[] = {
      {"prop_monolith.dat", "prop__monolith_dot_dat"},
      {"every_color.ldr", "every__color_dot_ldr"},
      {"3001.dat", "_3001_dot_dat"},
      {"48\\1-4cyli.dat", "_48_slash_1_dash_4cyli_dot_dat"},
      {"streets_+1_-1.ldr", "streets___2B_1___dash_1_dot_ldr"},
      {"my car.ldr", "my_20_car_dot_ldr"},
      {"a_.dat", "a___dot_dat"},
      {"caf\xE9.ldr", "caf_E9__dot_ldr"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(L3pIdentifier(c.file), c.identifier);
    EXPECT_EQ(L3pFileName(c.identifier), c.file);
  }
}

TEST(L3pIdentifier, DecodesWhatOnlyL3pWrites) {
  const struct {
    std::string_view identifier, file;
  } cases[] = {
      {"_3626bpb0001_DOT_DAT", "3626bpb0001_DOT_DAT"},  // escapes are lower case
      {"streets___2b_1", "streets_+1"},                 // hex digits in either case
      {"_x_dot_dat", "_x.dat"},                         // "_" is removed only before a digit
      {"a_zz_b", "a_zz_b"},                             // no escape: kept as it is
      {"a_", "a_"},
      {"_", "_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    EXPECT_EQ(L3pFileName(c.identifier), c.file);
  }
}

}  // namespace
}  // namespace kelvaro

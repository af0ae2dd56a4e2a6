#pragma once

#include <string>
#include <string_view>

#include "conversion/layouts/encoded_name.h"

namespace kelvaro {

/// The identifier under which L3P declares a file: "_" doubled, "." as "_dot_",
/// "-" as "_dash_", "\" as "_slash_", every other byte outside ASCII letters and
/// digits as "_HH_" (two upper-case hex digits), and a "_" in front of a leading
/// digit; letters keep their case (L3P may lower them, so compare without case).
/// "prop_monolith.dat" gives "prop__monolith_dot_dat", "3001.dat" gives
/// "_3001_dot_dat", "streets_+1_-1.ldr" gives "streets___2B_1___dash_1_dot_ldr".
std::string L3pIdentifier(std::string_view file_name);

/// The same identifier, to be compared piece by piece; it refers to the name.
EncodedName L3pEncodedName(std::string_view file_name);

/// The file name an L3P identifier stands for, the inverse of L3pIdentifier
/// (hex digits in either case): "_48_slash_1_dash_4cyli_dot_dat" gives
/// "48\1-4cyli.dat". A "_" that starts no known sequence stays as it is.
std::string L3pFileName(std::string_view identifier);

}  // namespace kelvaro

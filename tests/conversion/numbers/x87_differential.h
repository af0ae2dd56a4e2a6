#pragma once

// Compares the number text's integer arithmetic with the x87 reference.

#include <string>
#include <string_view>

namespace kelvaro {

/// Empty when the program and the x87 reference read the text alike: the same
/// status, the same bits of the double, and the same 18 digits and decimal exponent
/// for it; otherwise what differs.
std::string ParseDifference(std::string_view text);

/// Empty when the decimal conversion of the finite double gives the reference's 18
/// digits and decimal exponent; otherwise both.
std::string DecimalDifference(double value);

}  // namespace kelvaro

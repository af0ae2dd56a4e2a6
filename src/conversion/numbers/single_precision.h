#pragma once

namespace kelvaro {

/// The value a writer of single-precision numbers started from, given what it
/// printed: the shortest decimal that rounds to the same single-precision value as
/// the printed one, read as a double. A writer that prints -355.17 as -355.170013
/// and 19.7 as 19.700001 gives -355.17 and 19.7 back; a number with no more digits
/// than single precision holds comes back as it stands. Values beyond the
/// single-precision range are returned unchanged.
double ShortestSinglePrecision(double printed);

}  // namespace kelvaro

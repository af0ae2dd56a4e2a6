#include "conversion/numbers/single_precision.h"

#include <cmath>
#include <limits>
#include <string>

#include "conversion/numbers/number_text.h"

namespace kelvaro {
namespace {

// Nine significant digits tell every single-precision value apart.
constexpr int kMaxSingleDigits = 9;

bool FitsSingle(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

}  // namespace

double ShortestSinglePrecision(double printed) {
  // Narrowing a value beyond the float range is undefined.
  if (!FitsSingle(printed)) return printed;
  const float single = static_cast<float>(printed);
  // The general format writes at least two digits; one digit comes out as two
  // with a trailing zero dropped, so starting at two misses nothing.
  for (int digits = 2; digits < kMaxSingleDigits; ++digits) {
    std::string text;
    AppendGeneral(text, static_cast<double>(single), digits);
    double candidate = 0;
    if (TryParseNumber(text, candidate) == NumberStatus::kOk && FitsSingle(candidate) &&
        static_cast<float>(candidate) == single)
      return candidate;
  }
  std::string text;
  AppendGeneral(text, static_cast<double>(single), kMaxSingleDigits);
  return ParseNumber(text);
}

}  // namespace kelvaro

// Runs the number parse and the decimal conversion of random texts and doubles
// through the program and through the x87 reference, and reports how many of each
// kind it ran and every difference. Texts of at most 15 significant digits must
// also come back with exactly their digits, and every accepted text's number field
// must be the same whether it is written from the text's digits or from its value.
// Exits 1 on any difference.
//
//   number_differential [TEXT_COUNT [DOUBLE_COUNT [SEED]]]   (100000000, 10000000, 1)
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/numbers/number_text.h"
#include "number_text_generator.h"
#include "x87_differential.h"

namespace {

// One limit for the whole run, shared by the parse, round-trip and decimal checks. The tallies go
// on counting past it.
constexpr int kShownDifferences = 20;

// Each item run adds one to count and at most one to differences, however its two results differ.
struct Tally {
  std::uint64_t count = 0;
  std::uint64_t differences = 0;
};

// The name column is 32 wide and the longest fixed label, "all texts (parse and 18 digits)", takes
// 31, so the figures line up. The casts are there because std::uint64_t need not be the type that
// %llu reads.
void Report(const char* what, const Tally& tally) {
  std::printf("%-32s %12llu run, %llu different\n", what, static_cast<unsigned long long>(tally.count),
              static_cast<unsigned long long>(tally.differences));
}

// Arguments are positional, so a seed can be given only after both counts. A count of 0 skips its
// loop.
std::uint64_t Argument(int argc, char** argv, int index, std::uint64_t otherwise) {
  return argc > index ? std::strtoull(argv[index], nullptr, 10) : otherwise;
}

// Whether the text's own digits, exponent and sign come back at precision 15.
bool RoundTrips(const kelvaro::GeneratedText& g) {
  double value = 0;
  if (kelvaro::TryParseNumber(g.text, value) != kelvaro::NumberStatus::kOk) return false;
  // The form holds a digit count, so the string is built from exactly that many characters. A
  // digit lost or added therefore fails the comparison just as a changed one does.
  const kelvaro::DecimalForm form = kelvaro::ToDecimal(value, 15);
  return std::string(form.digits, static_cast<std::size_t>(form.digit_count)) == g.digits &&
         form.exponent == g.exponent && form.negative == g.negative;
}

// The field written from the digits the reading kept, against the one from the
// value alone; empty when they agree or the text is refused.
std::string FieldDifference(const std::string& text, bool& kept_digits) {
  kelvaro::TextDigits digits;
  double value = 0;
  try {
    value = kelvaro::ParseNumber(text, digits);
  } catch (const std::exception&) {
    return {};
  }
  kept_digits = digits.digits != 0;
  char from_digits[kelvaro::kMaxNumberFieldLength];
  char from_value[kelvaro::kMaxNumberFieldLength];
  const std::string a(from_digits, kelvaro::WriteNumberField(from_digits, value, digits));
  const std::string b(from_value, kelvaro::WriteNumberField(from_value, value));
  return a == b ? std::string() : "field from its digits \"" + a + "\", from its value \"" + b + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t text_count = Argument(argc, argv, 1, 100000000);
  const std::uint64_t double_count = Argument(argc, argv, 2, 10000000);
  const std::uint64_t seed = Argument(argc, argv, 3, 1);
  const auto start = std::chrono::steady_clock::now();

  kelvaro::NumberTextGenerator generator(seed);
  std::array<Tally, kelvaro::kTextKindCount> texts{};
  Tally round_trips;
  Tally fields;
  std::uint64_t fields_from_digits = 0;
  Tally doubles;
  int shown = 0;
  const auto show = [&shown](const std::string& what, const std::string& difference) {
    if (shown++ < kShownDifferences) std::printf("DIFFERENT %s: %s\n", what.substr(0, 100).c_str(), difference.c_str());
  };

  for (std::uint64_t i = 0; i < text_count; ++i) {
    const kelvaro::GeneratedText g = generator.Any();
    Tally& tally = texts[static_cast<std::size_t>(g.kind)];
    ++tally.count;
    const std::string difference = kelvaro::ParseDifference(g.text);
    if (!difference.empty()) {
      ++tally.differences;
      show(g.text, difference);
    }
    bool kept_digits = false;
    const std::string field_difference = FieldDifference(g.text, kept_digits);
    ++fields.count;
    fields_from_digits += kept_digits ? 1 : 0;
    if (!field_difference.empty()) {
      ++fields.differences;
      show(g.text, field_difference);
    }
    if (g.kind == kelvaro::TextKind::kFifteenDigits) {
      ++round_trips.count;
      if (!RoundTrips(g)) {
        ++round_trips.differences;
        show(g.text, "does not come back with digits " + g.digits + " and exponent " + std::to_string(g.exponent));
      }
    }
  }
  for (std::uint64_t i = 0; i < double_count; ++i) {
    const double value = generator.AnyFiniteDouble();
    ++doubles.count;
    const std::string difference = kelvaro::DecimalDifference(value);
    if (!difference.empty()) {
      ++doubles.differences;
      show("decimal conversion", difference);
    }
  }

  Tally all_texts;
  for (int kind = 0; kind < kelvaro::kTextKindCount; ++kind) {
    const Tally& tally = texts[static_cast<std::size_t>(kind)];
    Report(std::string(kelvaro::TextKindName(static_cast<kelvaro::TextKind>(kind))).c_str(), tally);
    all_texts.count += tally.count;
    all_texts.differences += tally.differences;
  }
  Report("all texts (parse and 18 digits)", all_texts);
  Report("15-digit round trips", round_trips);
  Report("fields from the text's digits", fields);
  std::printf("%-32s %12llu\n", "  of them written from digits", static_cast<unsigned long long>(fields_from_digits));
  Report("random doubles (18 digits)", doubles);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seed %llu, %.0f s\n", static_cast<unsigned long long>(seed), seconds);
  const bool same =
      all_texts.differences == 0 && round_trips.differences == 0 && fields.differences == 0 && doubles.differences == 0;
  std::printf("%s\n", same ? "no difference" : "DIFFERENCES FOUND");
  return same ? 0 : 1;
}

// The number pipeline of a converted object line: each number text read with
// ParseNumber and written into its "%4g" field, timed beside the C library's strtod
// and snprintf("%4.15g") on the same texts, for two mixes of texts. Before timing,
// both are run once and compared, so a broken fast path cannot look fast.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/numbers/number_text.h"

namespace {

// Texts in the proportions of the matrix vectors of real L3P scenes: mostly the
// rotation entries 0, 1 and -1, integer positions, a few decimals, and the
// three-digit exponents of near-zero products that some builds of L3P write.
// The benchmark draws kTextCount of them at random: a short array repeated would
// let the branch predictor learn it.
// clang-format off
constexpr std::string_view kSceneKinds[] = {
    "0",        "0",         "0",           "0",          "0",        "0",     "0",        "0",
    "0",        "0",         "0",           "0",          "0",        "0",     "0",        "0",
    "0",        "0",         "0",           "0",          "0",        "0",     "0",        "0",
    "0",        "0",         "0",           "0",          "0",        "0",     "0",        "0",
    "0",        "0",         "0",           "0",          "0",        "0",     "0",        "0",
    "1",        "1",         "1",           "1",          "1",        "1",     "1",        "1",
    "-1",       "-1",        "-1",          "4",          "10",       "-10",   "20",       "-4",
    "8",        "12",        "-20",         "6",          "2",        "-24",   "40",       "-40",
    "16",       "-160",      "70",          "-250",       "2.5",      "-0.5",  "1.5",      "0.25",
    "0.707107", "-0.707107", "-0.765367",   "1.84776",    "1.5e-005", "12.1",  "-263.75",  "6.12303e-017",
    "-6.12303e-017", "-1.83691e-016",
};
// clang-format on

constexpr std::size_t kTextCount = 10'000;

// "1.5e-05" as some builds write it, "1.5e-005".
std::string WithThreeDigitExponent(std::string text) {
  const std::size_t e = text.find('e');
  if (e != std::string::npos && text.size() - e == 4) text.insert(e + 2, 1, '0');
  return text;
}

// Another text of the kind of the one given: an integer of about its size, or a
// decimal of six significant digits near its magnitude, in the same form.
std::string LikeText(std::string_view kind, std::mt19937_64& random) {
  if (kind == "0" || kind == "1" || kind == "-1") return std::string(kind);
  char text[40];
  if (kind.find_first_of(".e") == std::string_view::npos) {
    std::uniform_int_distribution<int> position(-2500, 2500);
    std::snprintf(text, sizeof text, "%d", position(random));
    return text;
  }
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(kind.find('e') == std::string_view::npos ? -2 : -17, 3);
  std::snprintf(text, sizeof text, "%.6g", mantissa(random) * std::pow(10.0, exponent(random)));
  return WithThreeDigitExponent(text);
}

std::vector<std::string> SceneMix() {
  std::mt19937_64 random(20270101);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kSceneKinds) - 1);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kTextCount; ++i) texts.push_back(LikeText(kSceneKinds[pick(random)], random));
  return texts;
}

// No integers: decimals of six significant digits, as rotated placements and
// LDView write them, with its three-digit exponents.
std::vector<std::string> SixDigitMix() {
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-17, 6);
  std::vector<std::string> texts;
  char text[40];
  for (std::size_t i = 0; i < kTextCount; ++i) {
    std::snprintf(text, sizeof text, "%.6g", mantissa(random) * std::pow(10.0, exponent(random)));
    texts.push_back(WithThreeDigitExponent(text));
  }
  return texts;
}

struct Mix {
  const char* name;
  std::vector<std::string> texts;
};

const std::vector<Mix>& Mixes() {
  static const std::vector<Mix> mixes = {{"scene mix", SceneMix()}, {"six-digit decimals", SixDigitMix()}};
  return mixes;
}

std::size_t TextBytes(const Mix& mix) {
  std::size_t bytes = 0;
  for (const std::string& text : mix.texts) bytes += text.size();
  return bytes;
}

void ReportThroughput(benchmark::State& state, const Mix& mix) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.texts.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TextBytes(mix)));
}

void AppendOurField(std::string& out, std::string_view text) {
  kelvaro::AppendNumberField(out, kelvaro::ParseNumber(text));
}

void AppendLibraryField(std::string& out, const std::string& text) {
  char field[40];
  const int length = std::snprintf(field, sizeof field, "%4.15g", std::strtod(text.c_str(), nullptr));
  out.append(field, static_cast<std::size_t>(length));
}

// The C library writes " 1.5e-05"; ours is "1.5E-5": upper-case E, no '+' and no
// leading zeros in the exponent, in the same field of width 4.
std::string InOurExponentForm(const std::string& field) {
  const std::string text = field.substr(field.find_first_not_of(' '));
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return field;
  std::size_t digits = e + 1;
  const bool negative_exponent = text[digits] == '-';
  if (text[digits] == '-' || text[digits] == '+') ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  std::string ours = text.substr(0, e) + (negative_exponent ? "E-" : "E") + text.substr(digits);
  if (ours.size() < 4) ours.insert(0, 4 - ours.size(), ' ');
  return ours;
}

// Prints each text whose value or field differs from the C library's. The texts
// have at most 15 significant digits, where both must write the same field, so a
// different field fails the run.
bool CrossCheck(const Mix& mix) {
  bool same_fields = true;
  for (const std::string& text : mix.texts) {
    const double ours = kelvaro::ParseNumber(text);
    const double library = std::strtod(text.c_str(), nullptr);
    if (ours != library) std::fprintf(stderr, "value differs: %s gives %a, strtod %a\n", text.c_str(), ours, library);
    std::string our_field;
    std::string library_field;
    AppendOurField(our_field, text);
    AppendLibraryField(library_field, text);
    library_field = InOurExponentForm(library_field);
    if (our_field != library_field) {
      std::fprintf(stderr, "field differs: %s gives \"%s\", snprintf \"%s\"\n", text.c_str(), our_field.c_str(),
                   library_field.c_str());
      same_fields = false;
    }
  }
  return same_fields;
}

void BM_ParseNumberAndNumberField(benchmark::State& state, const Mix& mix) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& text : mix.texts) AppendOurField(out, text);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportThroughput(state, mix);
}

// As the object-line reader does it: the reading keeps the text's digits, and the
// field is written from them where they serve.
void BM_ParseNumberWithDigitsAndNumberField(benchmark::State& state, const Mix& mix) {
  std::string out;
  char field[kelvaro::kMaxNumberFieldLength];
  for (auto _ : state) {
    out.clear();
    for (const std::string& text : mix.texts) {
      kelvaro::TextDigits digits;
      const double value = kelvaro::ParseNumber(text, digits);
      out.append(field, static_cast<std::size_t>(kelvaro::WriteNumberField(field, value, digits) - field));
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportThroughput(state, mix);
}

void BM_StrtodAndSnprintf(benchmark::State& state, const Mix& mix) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& text : mix.texts) AppendLibraryField(out, text);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportThroughput(state, mix);
}

constexpr const char kOurs[] = "ParseNumber+AppendNumberField";
constexpr const char kWithDigits[] = "ParseNumber+WriteNumberField(text digits)";
constexpr const char kLibrary[] = "strtod+snprintf";

std::string BenchmarkName(const char* pipeline, const Mix& mix) { return std::string(pipeline) + "/" + mix.name; }

// The console report, followed by how many times faster ours is. CPU time, so that
// other work on a shared machine does not tilt the ratio; with repetitions, the
// median of each.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Mix& mix : Mixes()) {
      const auto ours = times_.find(BenchmarkName(kOurs, mix));
      const auto library = times_.find(BenchmarkName(kLibrary, mix));
      if (ours != times_.end() && library != times_.end()) {
        std::printf("%s: strtod + snprintf take %.2f times the CPU time of ParseNumber + AppendNumberField\n", mix.name,
                    library->second / ours->second);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  bool same_fields = true;
  for (const Mix& mix : Mixes()) {
    same_fields = CrossCheck(mix) && same_fields;
    benchmark::RegisterBenchmark(BenchmarkName(kOurs, mix).c_str(), BM_ParseNumberAndNumberField, std::cref(mix));
    benchmark::RegisterBenchmark(BenchmarkName(kWithDigits, mix).c_str(), BM_ParseNumberWithDigitsAndNumberField,
                                 std::cref(mix));
    benchmark::RegisterBenchmark(BenchmarkName(kLibrary, mix).c_str(), BM_StrtodAndSnprintf, std::cref(mix));
  }
  if (!same_fields) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

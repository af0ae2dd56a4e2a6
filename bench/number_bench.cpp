// The number pipeline of a converted object line: each number text read with
// ParseNumber and written into its "%4g" field, timed beside the C library's strtod
// and snprintf("%4.15g") on the same texts, for two mixes of texts. Before timing,
// both are run once and compared, so a broken fast path cannot look fast.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/numbers/number_text.h"

namespace {

// Texts in the proportions of the matrix vectors of real L3P scenes: mostly the
// rotation entries 0, 1 and -1, integer positions, a few decimals, and the
// three-digit exponents of near-zero products that some builds of L3P write.
// clang-format off
constexpr std::string_view kSceneTexts[] = {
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

// No integers: decimals of six significant digits, as rotated placements and
// LDView write them, with its three-digit exponents.
constexpr std::string_view kSixDigitTexts[] = {
    "0.920505",  "-0.707107", "-355.170013", "14.1421",   "-4.40621e+006", "0.390731",      "-0.920505",
    "0.707107",  "0.258819",  "-0.965926",   "0.866025",  "-0.382683",     "0.92388",       "-0.130526",
    "0.991445",  "-28.2843",  "141.421",     "-63.6396",  "2.44929e-016",  "-1.22465e-016", "0.5",
    "-0.866025", "346.41",    "-1039.23",    "7.07107",   "3.53553e+006",  "-0.0871557",    "0.996195",
    "-173.205",  "48.9898",   "0.608761",    "-0.793353", "1.73205e-005",  "-255.563",      "0.173648",
};

struct Mix {
  const char* name;
  std::span<const std::string_view> texts;
};

const Mix kMixes[] = {{"scene mix", kSceneTexts}, {"six-digit decimals", kSixDigitTexts}};

std::size_t TextBytes(const Mix& mix) {
  std::size_t bytes = 0;
  for (const std::string_view text : mix.texts) bytes += text.size();
  return bytes;
}

void ReportThroughput(benchmark::State& state, const Mix& mix) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.texts.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TextBytes(mix)));
}

// strtod needs terminated texts; made once, outside the timing.
std::vector<std::string> TerminatedTexts(const Mix& mix) { return {mix.texts.begin(), mix.texts.end()}; }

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
  for (const std::string& text : TerminatedTexts(mix)) {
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
    for (const std::string_view text : mix.texts) AppendOurField(out, text);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportThroughput(state, mix);
}

void BM_StrtodAndSnprintf(benchmark::State& state, const Mix& mix) {
  const std::vector<std::string> texts = TerminatedTexts(mix);
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& text : texts) AppendLibraryField(out, text);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportThroughput(state, mix);
}

constexpr const char kOurs[] = "ParseNumber+AppendNumberField";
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
    for (const Mix& mix : kMixes) {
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
  for (const Mix& mix : kMixes) {
    same_fields = CrossCheck(mix) && same_fields;
    benchmark::RegisterBenchmark(BenchmarkName(kOurs, mix).c_str(), BM_ParseNumberAndNumberField, mix);
    benchmark::RegisterBenchmark(BenchmarkName(kLibrary, mix).c_str(), BM_StrtodAndSnprintf, mix);
  }
  if (!same_fields) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// Feeds arbitrary bytes through line splitting, model detection and both results,
// and stops at any whole model that is not sound LDraw and at any classic result
// that is not sound text (a line break or control character out of place).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/error.h"
#include "conversion/model_detection.h"
#include "support/ldraw_structure.h"

namespace {

void AbortOnFaults(const kelvaro::ResultList& result, kelvaro::ResultKind kind) {
  const bool whole = kind == kelvaro::ResultKind::kWholeModel;
  // Parts of arbitrary scenes may have any name, so only the structure counts.
  const std::vector<std::string> faults =
      whole ? kelvaro::testing::WholeModelFaults(result.Text(), kelvaro::testing::PartNames::kAnyName)
            : kelvaro::testing::LineFaults(result.Text());
  if (faults.empty()) return;
  for (const std::string& fault : faults)
    std::fprintf(stderr, "unsound %s: %s\n", whole ? "whole model" : "classic result", fault.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kelvaro::HeaderClock clock{kelvaro::DateTimeSettings{}, [] { return kelvaro::LocalTime{}; }};
  const kelvaro::SourceList scene =
      kelvaro::SourceList::FromText(std::string(reinterpret_cast<const char*>(data), size));
  const kelvaro::DetectedModel model = kelvaro::DetectModel(scene);
  // The detected block, then every line, so the readers also see lines outside any block.
  const kelvaro::Selection selections[] = {kelvaro::Selection::Lines(model.main_block.first, model.main_block.end),
                                           kelvaro::Selection::Lines(0, scene.size())};
  kelvaro::ResultList result;
  for (const kelvaro::Selection& selection : selections) {
    for (const kelvaro::ResultKind kind : {kelvaro::ResultKind::kClassic, kelvaro::ResultKind::kWholeModel}) {
      try {
        kelvaro::RunConversion(scene, model, selection, kind, "fuzz.pov", clock, result);
      } catch (const kelvaro::Error&) {
        continue;
      }
      AbortOnFaults(result, kind);
    }
  }
  return 0;
}

// Feeds arbitrary bytes through line splitting, model detection and both results,
// and stops at any whole model that is not sound LDraw.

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

void AbortOnFaults(const kelvaro::ResultList& result) {
  // Parts of arbitrary scenes may have any name, so only the structure counts.
  const std::vector<std::string> faults =
      kelvaro::testing::WholeModelFaults(result.Text(), kelvaro::testing::PartNames::kAnyName);
  if (faults.empty()) return;
  for (const std::string& fault : faults) std::fprintf(stderr, "unsound whole model: %s\n", fault.c_str());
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
      if (kind == kelvaro::ResultKind::kWholeModel) AbortOnFaults(result);
    }
  }
  return 0;
}

// Feeds arbitrary bytes through line splitting, model detection and conversion.

#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/conversion_run.h"
#include "conversion/error.h"
#include "conversion/model_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kelvaro::HeaderClock clock{kelvaro::DateTimeSettings{}, [] { return kelvaro::LocalTime{}; }};
  kelvaro::SourceList source = kelvaro::SourceList::FromText(std::string(reinterpret_cast<const char*>(data), size));
  kelvaro::ResultList result;
  const kelvaro::ModelBlock model = kelvaro::AutoSelectModel(source, result);
  try {
    kelvaro::RunConversion(source, model.layout, "fuzz.pov", clock, result);
  } catch (const kelvaro::Error&) {
  }
  // Every line selected too, in both layouts, so the conversion sees lines outside any block.
  source.SelectRange(0, source.size());
  for (const kelvaro::SceneLayout layout : {kelvaro::SceneLayout::kObjectLines, kelvaro::SceneLayout::kL3pBlocks}) {
    try {
      kelvaro::RunConversion(source, layout, "fuzz.pov", clock, result);
    } catch (const kelvaro::Error&) {
    }
  }
  return 0;
}

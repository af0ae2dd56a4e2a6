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
  kelvaro::AutoSelectModel(source, result);
  try {
    kelvaro::RunConversion(source, "fuzz.pov", clock, result);
  } catch (const kelvaro::Error&) {
  }
  // Every line as a selected line too, so the conversion sees lines outside any block.
  source.SelectRange(0, source.size());
  try {
    kelvaro::RunConversion(source, "fuzz.pov", clock, result);
  } catch (const kelvaro::Error&) {
  }
  return 0;
}

#include "conversion/conversion_run.h"

#include <string>

#include "conversion/l3p_placements.h"
#include "conversion/object_line.h"

namespace kelvaro {

void RunConversion(const SourceList& source, SceneLayout layout, std::string_view file_name, const HeaderClock& clock,
                   ResultList& result) {
  result.clear();

  std::string header(kHeaderGeneratedFrom);
  header += file_name;
  header += "  ";
  header += FormatDateText(clock.settings, clock.read_clock());
  header += ", ";
  header += FormatTimeText(clock.settings, clock.read_clock());
  result.push_back(std::move(header));
  result.emplace_back(kHeaderByLine);
  result.emplace_back();

  if (layout == SceneLayout::kL3pBlocks) {
    ConvertL3pPlacements(source, result);
    return;
  }
  std::string line;
  const std::size_t count = source.size();
  for (std::size_t index = 0; index < count; ++index) {
    if (!source.IsSelected(index)) continue;
    line.clear();
    if (ConvertObjectLine(source.Line(index), line)) result.push_back(line);
  }
}

}  // namespace kelvaro

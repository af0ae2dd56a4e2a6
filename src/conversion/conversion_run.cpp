/*
 * Runs one conversion: clears the result, refuses a cut-off block where required, builds three
 * header lines and lets the scene's layout feed placements to a writer. The classic path reads the
 * selection once. The whole-model path reads the selection first and then the blocks its writer
 * asks for, with one writer throughout, which is finished before its report is taken.
 */
#include "conversion/conversion_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/error.h"
#include "conversion/ldraw/ldraw_writer.h"

namespace kelvaro {
namespace {

std::string GeneratedFromLine(std::string_view file_name, const HeaderClock& clock) {
  std::string line(kHeaderGeneratedFrom);
  line += VisibleText(file_name);
  line += "  ";
  line += FormatDateText(clock.settings, clock.read_clock());
  line += ", ";
  line += FormatTimeText(clock.settings, clock.read_clock());
  return line;
}

ConversionReport WriteWholeModel(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                                 std::vector<std::string> header, ResultList& result) {
  WholeModelWriter writer(model, std::move(header), result);
  model.layout->Read(scene, model, selection, ResultKind::kWholeModel, writer);
  std::size_t block = 0;
  // The writer picks the next block through the index, so blocks are read in its order, and one it
  // does not ask for is not read here.
  while (writer.NextSection(block)) {
    const LineRange lines = model.blocks[block].lines;
    model.layout->Read(scene, model, Selection::Lines(lines.first, lines.end), ResultKind::kWholeModel, writer);
  }
  writer.Finish();
  return writer.Report();
}

}  // namespace

ConversionReport RunConversion(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                               ResultKind kind, std::string_view file_name, const HeaderClock& clock,
                               ResultList& result, CutBlock cut_block) {
  result.clear();
  // The result is already cleared, so this failure leaves it empty, without even a header.
  if (model.open_block && (kind == ResultKind::kWholeModel || cut_block == CutBlock::kRefuse)) {
    ThrowAtLine(*model.open_block, std::string(kUnclosedBlock));
  }
  // A result is about as long as the lines it is read from.
  std::size_t selected_bytes = 0;
  // A range may reach past the scene's end, so both ends are clamped: in a scene of 10 lines, 8 to
  // 15 counts as 8 to 10.
  for (const LineRange& range : selection.Ranges())
    selected_bytes += scene.BytesOfLines(std::min(range.first, scene.size()), std::min(range.end, scene.size()));
  result.ReserveText(selected_bytes);
  std::vector<std::string> header = {GeneratedFromLine(file_name, clock), std::string(kHeaderByLine), ""};
  if (kind == ResultKind::kWholeModel) return WriteWholeModel(scene, model, selection, std::move(header), result);
  for (const std::string& line : header) result.push_back(line);
  ClassicWriter writer(result, model.layout->ChecksClassicResult());
  model.layout->Read(scene, model, selection, ResultKind::kClassic, writer);
  return writer.Report();
}

}  // namespace kelvaro

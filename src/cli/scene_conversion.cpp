#include "cli/scene_conversion.h"

#include "conversion/error.h"
#include "conversion/model_detection.h"
#include "files/file_rules.h"
#include "files/source_file.h"

namespace kelvaro {

ConvertedScene ConvertScene(std::string_view scene, ResultKind kind, const HeaderClock& clock) {
  if (!IsExistingFile(scene)) throw Error(FillMessage(kCannotOpenFile, scene));
  SourceList source;
  LoadSourceFile(scene, source);
  ConvertedScene converted{DetectModel(source), {}};
  const LineRange block = converted.model.main_block;
  RunConversion(source, converted.model, Selection::Lines(block.first, block.end), kind, scene, clock, converted.result);
  return converted;
}

}  // namespace kelvaro

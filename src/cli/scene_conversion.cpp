#include "cli/scene_conversion.h"

#include "conversion/error.h"
#include "files/file_rules.h"
#include "files/source_file.h"

namespace kelvaro {

ConvertedScene ConvertScene(std::string_view scene, const HeaderClock& clock) {
  if (!IsExistingFile(scene)) throw Error(FillMessage(kCannotOpenFile, scene));
  SourceList source;
  LoadSourceFile(scene, source);
  ConvertedScene converted;
  converted.model = AutoSelectModel(source, converted.result);
  RunConversion(source, converted.model.layout, scene, clock, converted.result);
  return converted;
}

}  // namespace kelvaro

#include "cli/scene_conversion.h"

#include <new>
#include <string>

#include "conversion/error.h"
#include "conversion/model_detection.h"
#include "files/file_rules.h"
#include "files/part_library_folder.h"
#include "files/source_file.h"

namespace kelvaro {

std::string SceneFailureText(std::string_view scene, std::string_view message) {
  return std::string(scene) + ": " + ShownMessage(message) + "\n";
}

ConvertedScene ConvertScene(std::string_view scene, ResultKind kind, const HeaderClock& clock) {
  if (!IsExistingFile(scene)) throw Error(FillMessage(kCannotOpenFile, scene));
  try {
    ConvertedScene converted;
    const SourceFileWatch watch =
        MapSourceFile(scene, converted.scene, SceneFailureText(scene, FillMessage(kChangedWhileRead, scene)));
    const std::optional<PartLibraryFolder> library = PartLibraryFolder::FromEnvironment();
    converted.model = DetectModel(converted.scene, SceneOrigin{scene, library ? &*library : nullptr});
    const LineRange block = converted.model.main_block;
    if (converted.model.writer_unknown) throw Error(converted.model.notice);
    if (!converted.model.holds_model) throw Error(FillMessage(kNoModelBlock, converted.model.sought_name));
    RunConversion(converted.scene, converted.model, Selection::Lines(block.first, block.end), kind, scene, clock,
                  converted.result);
    watch.ThrowIfChanged();
    return converted;
  } catch (const std::bad_alloc&) {
    throw Error(FillMessage(kNoMemoryToLoad, scene));
  }
}

}  // namespace kelvaro

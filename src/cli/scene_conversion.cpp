#include "cli/scene_conversion.h"

#include <cstdio>
#include <new>
#include <string>

#include "conversion/error.h"
#include "conversion/model_detection.h"
#include "conversion/zero_byte_check.h"
#include "files/file_error.h"
#include "files/file_rules.h"
#include "files/part_library_folder.h"
#include "files/source_file.h"
#include "platform/system_reason.h"

namespace kelvaro {

std::string SceneFailureText(std::string_view scene, std::string_view message) {
  return VisibleText(scene) + ": " + VisibleText(ShownMessage(message)) + "\n";
}

namespace {

// Detects the loaded scene's model and converts its block; origin names an unnamed
// model, header names the scene in header line 1.
void ConvertLoaded(ConvertedScene& converted, std::string_view origin, std::string_view header, ResultKind kind,
                   const HeaderClock& clock) {
  ThrowIfEndedByZeroByte(converted.scene);
  const std::optional<PartLibraryFolder> library = PartLibraryFolder::FromEnvironment();
  converted.model = DetectModel(converted.scene, SceneOrigin{origin, library ? &*library : nullptr});
  const LineRange block = converted.model.main_block;
  if (converted.model.writer_unknown) throw Error(converted.model.notice);
  if (!converted.model.holds_model) throw Error(FillMessage(kNoModelBlock, converted.model.sought_name));
  converted.report = RunConversion(converted.scene, converted.model, Selection::Lines(block.first, block.end), kind,
                                   header, clock, converted.result);
}

}  // namespace

ConvertedScene ConvertScene(std::string_view scene, ResultKind kind, const HeaderClock& clock) {
  if (!IsExistingFile(scene)) throw FileError(FillMessage(kCannotOpenFile, scene), NoFileReason(scene));
  try {
    ConvertedScene converted;
    const SourceFileWatch watch =
        MapSourceFile(scene, converted.scene, SceneFailureText(scene, FillMessage(kChangedWhileRead, scene)));
    ConvertLoaded(converted, scene, scene, kind, clock);
    watch.ThrowIfChanged();
    return converted;
  } catch (const std::bad_alloc&) {
    throw Error(FillMessage(kNoMemoryToLoad, scene));
  }
}

ConvertedScene ConvertStandardInput(ResultKind kind, const HeaderClock& clock) {
  try {
    // Read as the stream gives it: on POSIX systems byte for byte. (Windows opens it
    // in text mode, where CR LF comes as LF, which splits into the same lines.)
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, stdin)) bytes.append(buffer, count);
    if (std::ferror(stdin)) throw Error(FillMessage(kCannotOpenFile, kStandardInputName));
    ConvertedScene converted;
    converted.scene = SourceList::FromText(bytes);
    ConvertLoaded(converted, {}, kStandardInputName, kind, clock);
    return converted;
  } catch (const std::bad_alloc&) {
    throw Error(FillMessage(kNoMemoryToLoad, kStandardInputName));
  }
}

}  // namespace kelvaro

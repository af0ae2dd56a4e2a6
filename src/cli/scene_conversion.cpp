#include "cli/scene_conversion.h"

#include <cstdio>
#include <new>
#include <string>

#include "conversion/error.h"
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

// Detects the loaded scene's model and converts it; origin names an unnamed model,
// header names the scene in header line 1 and in the messages.
void ConvertLoaded(SceneController& converted, SourceList scene, std::string_view origin, std::string_view header,
                   ResultKind kind, const HeaderClock& clock) {
  const std::optional<PartLibraryFolder> library = PartLibraryFolder::FromEnvironment();
  converted.Load(std::move(scene), header, SceneOrigin{origin, library ? &*library : nullptr});
  converted.ConvertModel(kind, header, clock);
}

}  // namespace

SceneController ConvertScene(std::string_view scene, ResultKind kind, const HeaderClock& clock) {
  if (!IsExistingFile(scene)) throw FileError(FillMessage(kCannotOpenFile, scene), NoFileReason(scene));
  try {
    SceneController converted;
    SourceList lines;
    const SourceFileWatch watch =
        MapSourceFile(scene, lines, SceneFailureText(scene, FillMessage(kChangedWhileRead, scene)));
    ConvertLoaded(converted, std::move(lines), scene, scene, kind, clock);
    watch.ThrowIfChanged();
    return converted;
  } catch (const std::bad_alloc&) {
    throw Error(FillMessage(kNoMemoryToLoad, scene));
  }
}

SceneController ConvertStandardInput(ResultKind kind, const HeaderClock& clock) {
  try {
    // Read as the stream gives it: on POSIX systems byte for byte. (Windows opens it
    // in text mode, where CR LF comes as LF, which splits into the same lines.)
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, stdin)) bytes.append(buffer, count);
    if (std::ferror(stdin)) throw Error(FillMessage(kCannotOpenFile, kStandardInputName));
    SceneController converted;
    ConvertLoaded(converted, SourceList::FromText(bytes), {}, kStandardInputName, kind, clock);
    return converted;
  } catch (const std::bad_alloc&) {
    throw Error(FillMessage(kNoMemoryToLoad, kStandardInputName));
  }
}

}  // namespace kelvaro

/*
 * Finds the model in a scene and settles its names. The writers' layouts are tried in table order
 * and the first that returns a model wins. The scene's file name then fills in a missing model
 * name, and the parts library, when given, corrects part files. Doubts end up as text in the
 * model's notice or a part's note, not as errors.
 */
#include "conversion/model_detection.h"

#include <string>

#include "conversion/error.h"
#include "conversion/ldraw/lgeo_names.h"
#include "conversion/writer_layouts.h"

namespace kelvaro {
namespace {

constexpr std::string_view kGuessedWithoutLibrary =
    "%s is a guess: the writer wrote each \"-\" of the name as \"_\", and without a parts library (LDRAWDIR) "
    "nothing tells which they were";
constexpr std::string_view kGuessedOutsideLibrary =
    "%s is a guess: the writer wrote each \"-\" of the name as \"_\", and the parts library has no such part";

// "castle.pov" gives "castle.ldr": the scene's base name with LDraw's extension.
std::string NameAfterScene(std::string_view file_name) { return WithExtension(RecordedBaseName(file_name), ".ldr"); }

DetectedModel Detect(const SourceList& scene) {
  const std::span<const WriterLayout> writers = WriterLayouts();
  for (const WriterLayout& writer : writers) {
    std::optional<DetectedModel> model = writer.layout.Detect(scene);
    // The last layout takes any scene.
    if (!model && &writer != &writers.back()) continue;
    // The model keeps pointers into the writer table, so the table must outlive it.
    model->layout = &writer.layout;
    model->writer = &writer.entry;
    return std::move(*model);
  }
  return {};
}

}  // namespace

std::string UnknownWriterMessage(std::string_view file_name) {
  std::string message = FillMessage(kUnknownWriter, RecordedBaseName(file_name));
  // The last entry is no writer but the reading of any other scene.
  const std::vector<WriterRead> writers = WritersRead();
  for (std::size_t index = 0; index + 1 < writers.size(); ++index) {
    // With four entries the last is left out and the three names are joined as "A; B; and C".
    message += index == 0 ? "" : (index + 2 == writers.size() ? "; and " : "; ");
    message += writers[index].name + " " + writers[index].versions;
  }
  return message;
}

DetectedModel DetectModel(const SourceList& scene, const SceneOrigin& origin) {
  DetectedModel model = Detect(scene);
  if (model.writer_unknown)
    model.notice = UnknownWriterMessage(origin.file_name.empty() ? "The scene" : origin.file_name);
  if (model.unnamed && !origin.file_name.empty())
    model.input_name = model.recorded_name = NameAfterScene(origin.file_name);
  for (PartName& part : model.parts) {
    // The title look-up goes first, because the dash search below starts from the file it leaves.
    if (origin.library && !part.title.empty()) part.file = LibraryFileWithTitle(part.file, part.title, *origin.library);
    if (!part.dashes_written_as_underscores) continue;
    if (origin.library) {
      if (std::optional<std::string> file = LibraryFileWithDashes(part.file, *origin.library)) {
        part.file = std::move(*file);
        // A file confirmed by the library gets no note of being a guess.
        continue;
      }
    }
    part.note = FillMessage(origin.library ? kGuessedOutsideLibrary : kGuessedWithoutLibrary, part.file);
  }
  return model;
}

}  // namespace kelvaro

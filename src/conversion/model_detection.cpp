/*
 * Picks the layout that reads a scene, then completes its model with what the caller knows. The
 * first layout to return a model ends the search, so the order of the table decides where several
 * would accept a scene. The notice, the name and the part files are filled in afterwards,
 * whichever layout answered.
 */
#include "conversion/model_detection.h"

#include <array>
#include <string>

#include "conversion/error.h"
#include "conversion/layouts/l3p_layout.h"
#include "conversion/layouts/ldcad_layout.h"
#include "conversion/layouts/ldview_layout.h"
#include "conversion/layouts/leocad_layout.h"
#include "conversion/layouts/leocad_union_layout.h"
#include "conversion/layouts/object_lines_layout.h"
#include "conversion/layouts/python_ldraw_layout.h"
#include "conversion/layouts/scene_search.h"
#include "conversion/ldraw/lgeo_names.h"
#include "conversion/writers_read.h"

namespace kelvaro {
namespace {

const L3pLayout kL3pLayout;
const LdviewLayout kLdviewLayout;
const LdcadLayout kLdcadLayout;
const LeocadLayout kLeocadLayout;
const LeocadUnionLayout kLeocadUnionLayout;
const PythonLdrawLayout kPythonLdrawLayout;
const ObjectLinesLayout kObjectLinesLayout;

// The writers' own layouts, in the order they are tried.
const std::array<const SceneLayout*, 6> kWriterLayouts = {&kL3pLayout,    &kLdviewLayout,      &kLdcadLayout,
                                                          &kLeocadLayout, &kLeocadUnionLayout, &kPythonLdrawLayout};

// "castle.pov" gives "castle.ldr": the scene's base name with LDraw's extension.
std::string NameAfterScene(std::string_view file_name) {
  const std::string_view base = RecordedBaseName(file_name);
  const std::size_t dot = base.rfind('.');
  // Only the last extension goes, so "a.b.pov" gives "a.b.ldr"; a name whose only dot comes first
  // is kept whole, and ".pov" gives ".pov.ldr".
  return std::string(dot == std::string_view::npos || dot == 0 ? base : base.substr(0, dot)) + ".ldr";
}

DetectedModel Detect(const SourceList& scene) {
  for (const SceneLayout* layout : kWriterLayouts)
    if (std::optional<DetectedModel> model = layout->Detect(scene)) return std::move(*model);
  // It takes any scene.
  return *kObjectLinesLayout.Detect(scene);
}

}  // namespace

std::string UnknownWriterMessage(std::string_view file_name) {
  std::string message = FillMessage(kUnknownWriter, RecordedBaseName(file_name));
  // The last entry is no writer but the reading of any other scene.
  for (std::size_t index = 0; index + 1 < kWritersRead.size(); ++index) {
    // The loop stops one short of the table's end, so index + 2 marks the last writer listed:
    // three writers read "A; B; and C".
    message += index == 0 ? "" : (index + 2 == kWritersRead.size() ? "; and " : "; ");
    message += std::string(kWritersRead[index].name) + " " + std::string(kWritersRead[index].versions);
  }
  return message;
}

DetectedModel DetectModel(const SourceList& scene, const SceneOrigin& origin) {
  DetectedModel model = Detect(scene);
  if (model.writer_unknown)
    model.notice = UnknownWriterMessage(origin.file_name.empty() ? "The scene" : origin.file_name);
  // A name that the scene records itself wins over the file's name.
  if (model.unnamed && !origin.file_name.empty())
    model.input_name = model.recorded_name = NameAfterScene(origin.file_name);
  // The title settles which letter suffix a part has: "6153.dat" with the title of 6153a.dat
  // becomes "6153a.dat" if the library has no 6153.dat of that title. Parts without a title keep
  // their file.
  if (origin.library) {
    for (PartName& part : model.parts)
      if (!part.title.empty()) part.file = LibraryFileWithTitle(part.file, part.title, *origin.library);
  }
  return model;
}

}  // namespace kelvaro

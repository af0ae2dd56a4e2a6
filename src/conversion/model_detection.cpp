#include "conversion/model_detection.h"

#include <array>

#include "conversion/layouts/l3p_layout.h"
#include "conversion/layouts/object_lines_layout.h"

namespace kelvaro {
namespace {

const L3pLayout kL3pLayout;
const ObjectLinesLayout kObjectLinesLayout;

// In the order they are tried; the last one takes any scene.
const std::array<const SceneLayout*, 2> kLayouts = {&kL3pLayout, &kObjectLinesLayout};

}  // namespace

DetectedModel DetectModel(const SourceList& scene) {
  for (const SceneLayout* layout : kLayouts)
    if (std::optional<DetectedModel> model = layout->Detect(scene)) return std::move(*model);
  return *kObjectLinesLayout.Detect(scene);
}

}  // namespace kelvaro

#pragma once

#include "conversion/scene_layout.h"
#include "conversion/source_list.h"

namespace kelvaro {

/// Finds the scene's model: each scene layout is asked in turn, L3P's block layout
/// first and the object-line layout, which takes any scene, last. Never fails.
DetectedModel DetectModel(const SourceList& scene);

}  // namespace kelvaro

#pragma once

#include <string_view>

#include "conversion/ldraw/part_library.h"
#include "conversion/scene_layout.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

/// What the caller knows of a scene beyond its lines.
struct SceneOrigin {
  /// The scene's file. A model whose writer records no name is named after it:
  /// "castle.pov" gives "castle.ldr".
  std::string_view file_name;
  /// The user's LDraw parts library, when there is one: parts that the scene names
  /// with a title are looked up in it.
  const PartLibrary* library = nullptr;
};

/// Finds the scene's model: each scene layout is asked in turn, L3P's block layout
/// first, then LDView's, LDCad's and LeoCAD's, and the object-line layout, which
/// takes any scene, last. Never fails.
DetectedModel DetectModel(const SourceList& scene, const SceneOrigin& origin = {});

}  // namespace kelvaro

#pragma once

#include <string>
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

inline constexpr std::string_view kUnknownWriter =
    "%s was made by none of the writers Kelvaro reads: it holds no model that any of them would write. Kelvaro reads "
    "the scenes of ";

/// The message for a scene whose writer no layout knows, naming the scene's file.
std::string UnknownWriterMessage(std::string_view file_name);

/// Finds the scene's model: each layout of WriterLayouts() is asked in turn, and the
/// object-line layout, which takes any scene, last; the model names the layout and
/// its writer's entry. Never fails. Where that last layout finds
/// neither a recorded name nor its block, no known writer made the scene, and the
/// model's notice says so.
DetectedModel DetectModel(const SourceList& scene, const SceneOrigin& origin = {});

}  // namespace kelvaro

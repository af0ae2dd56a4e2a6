#pragma once

#include <string>
#include <string_view>

#include "conversion/conversion_run.h"
#include "conversion/scene_controller.h"

namespace kelvaro {

inline constexpr std::string_view kNoMemoryToLoad = "Not enough memory to load %s";

/// "SCENE: message" as the converter reports a failure that has no line, with the
/// message's final full stop and a line end.
std::string SceneFailureText(std::string_view scene, std::string_view message);

/// The scene name that stands for standard input on the command line, and the name
/// the result's header and the messages give it.
inline constexpr std::string_view kStandardInputArgument = "-";
inline constexpr std::string_view kStandardInputName = "standard input";

/// Loads the scene, mapped from the file rather than copied as the window copies it
/// (see MapSourceFile), with the window's line rules; detects its model (with the
/// parts library that LDRAWDIR names, and named after the scene where its writer
/// records no name) and converts it (SceneController::ConvertModel); header line 1
/// names the scene as given. Throws the first failure: "Cannot open file SCENE" for
/// a name that is not an existing file, those of ConvertModel, "Not enough memory to
/// load SCENE" when memory runs out on the way, and "SCENE changed while it was
/// read; try again" when a writer changed the scene before the conversion ended.
SceneController ConvertScene(std::string_view scene, ResultKind kind, const HeaderClock& clock);

/// ConvertScene for the bytes of standard input, read to their end; header line 1
/// and the messages call the scene "standard input". A model whose writer records
/// no name stays unnamed.
SceneController ConvertStandardInput(ResultKind kind, const HeaderClock& clock);

}  // namespace kelvaro

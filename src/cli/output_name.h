#pragma once

#include <string>
#include <string_view>

#include "platform/path_style.h"

namespace kelvaro {

inline constexpr std::string_view kRecordedNameTooLong = "The recorded name '%s' is too long for a file name";

/// The file name under which --out-dir writes a scene's model: the base name of
/// the input name the scene records. Everything up to the last "\" or "/" is
/// dropped, and on Windows a drive's ":" too, so no header can place a file
/// outside the folder; an empty name, "."
/// or ".." gives the scene's own base name with its extension replaced by ".dat".
/// Throws Error("The recorded name 'NAME' is too long for a file name") for a
/// base name of more than 255 bytes.
std::string OutputFileName(std::string_view recorded_input_name, std::string_view scene_path,
                           PathStyle style = NativePathStyle());

/// The file name under which --out-dir --name-from-scene writes a scene's model:
/// the scene's base name with ".mpd" for a model of several files, else ".ldr"
/// (castle.pov gives castle.mpd or castle.ldr).
std::string SceneNamedFileName(std::string_view scene_path, bool several_files, PathStyle style = NativePathStyle());

}  // namespace kelvaro

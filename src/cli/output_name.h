#pragma once

#include <string>
#include <string_view>

#include "platform/path_style.h"

namespace kelvaro {

inline constexpr std::string_view kRecordedNameTooLong = "The recorded name '%s' is too long for a file name";
inline constexpr std::string_view kNoNameForStandardInput =
    "The scene records no model name, and standard input has no file name to name the result after";

/// The file name under which --out-dir writes a scene's model: the base name of
/// the input name the scene records. Everything up to the last "\" or "/" is
/// dropped, and on Windows a drive's ":" too, so no header can place a file
/// outside the folder; an empty name, "."
/// or ".." gives the scene's own base name with its extension replaced by ".dat".
/// Throws Error("The recorded name 'NAME' is too long for a file name") for a
/// base name of more than 255 bytes.
std::string OutputFileName(std::string_view recorded_input_name, std::string_view scene_path,
                           PathStyle style = NativePathStyle());

/// OutputFileName for a scene read from standard input, which has no name of its
/// own: throws Error("The scene records no model name, ...") where the recorded
/// name gives none.
std::string StandardInputFileName(std::string_view recorded_input_name, PathStyle style = NativePathStyle());

/// The file name under which --out-dir --name-from-scene writes a scene's model:
/// the scene's base name with ".mpd" for a model of several files, else ".ldr"
/// (castle.pov gives castle.mpd or castle.ldr).
std::string SceneNamedFileName(std::string_view scene_path, bool several_files, PathStyle style = NativePathStyle());

}  // namespace kelvaro

#pragma once

#include <string_view>

#include "files/result_file.h"

namespace kelvaro {

inline constexpr std::string_view kOutputIsTheScene = "%s is the scene itself, which its result never replaces";

/// Writes a scene's result text to standard output. A write error reads
/// "standard output: Stream write error".
void WriteStandardOutput(std::string_view text);

/// Writes a scene's result text to the output file as SaveResultFile does, with the rule
/// for an existing entry. Refuses an output that is the scene itself, under any
/// name (Error "OUTPUT is the scene itself, ..."), and puts the output's name in
/// front of a write error ("OUTPUT: Stream write error"), since the scene's name
/// alone does not say which file failed.
void SaveOutputFile(std::string_view output, std::string_view scene, std::string_view text, ExistingEntry existing);

}  // namespace kelvaro

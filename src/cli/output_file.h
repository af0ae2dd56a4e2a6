#pragma once

#include <string>
#include <string_view>

#include "files/result_file.h"

namespace kelvaro {

inline constexpr std::string_view kOutputIsTheScene = "%s is the scene itself, which its result never replaces";

/// Writes a scene's result text to standard output. Refuses a standard output that
/// is the scene's own file, as a redirect onto it (1<>SCENE, >>SCENE) makes it
/// (Error "standard output is the scene itself, ..."); scene is the scene as given,
/// "-" for standard input. A write error reads "standard output: Stream write
/// error".
void WriteStandardOutput(std::string_view text, std::string_view scene);

/// One of a scene's output files, prepared as PreparedSave prepares a save, so that
/// a scene that fails on the way writes none of its files. Refuses an output that
/// is the scene itself, under any name (Error "OUTPUT is the scene itself, ..."),
/// and puts the output's name in front of a write error ("OUTPUT: Stream write
/// error"), since the scene's name alone does not say which file failed. scene is
/// the scene as given, "-" for standard input. The text must outlive the object.
class PendingOutput {
 public:
  PendingOutput(std::string_view output, std::string_view scene, std::string_view text, ExistingEntry existing);

  /// Writes the file, as SaveResultFile would have.
  void Commit();

 private:
  std::string output_;
  PreparedSave save_;
};

}  // namespace kelvaro

#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kelvaro {

inline constexpr std::string_view kCannotWriteIntoFolder = "Cannot write into folder %s";
inline constexpr std::string_view kAlreadyWritten = "%s was already written for an earlier scene";
inline constexpr std::string_view kWrittenInOtherCase = " differs only in case from %s, written for an earlier scene";
inline constexpr std::string_view kNameFromSceneHint = "; --name-from-scene names each model after its scene";

/// The folder that --out-dir names, and the files written into it during the run.
class OutputFolder {
 public:
  /// Throws FileError("Cannot write into folder FOLDER", with the reason: "no such
  /// folder", "it is not a folder", or what the system answers when the folder may
  /// not be written), once for the run, before any scene is read.
  OutputFolder(std::string folder, bool names_from_scene);

  std::string PathOf(std::string_view name) const;

  /// Throws Error("PATH was already written for an earlier scene") when the run
  /// wrote a file of that name, or "PATH differs only in case from EARLIER, ..."
  /// when it wrote one whose name differs only in the case of ASCII letters: on
  /// the file systems of Windows and macOS, and on a FAT stick, that is the same
  /// file. Where models are named after the name their scenes record, the message
  /// suggests --name-from-scene.
  void ThrowIfWritten(const std::string& path) const;

  void Remember(const std::string& path);

 private:
  std::string folder_;
  bool names_from_scene_;
  std::map<std::string, std::string> written_;  ///< by the name in lower case, as written
};

}  // namespace kelvaro

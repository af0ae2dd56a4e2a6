#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvaro {

/// The file part of a recorded name: what follows its last "\" or "/", since the
/// scene may come from Windows or from here.
std::string_view RecordedBaseName(std::string_view recorded_name);

/// A file name cut before its extension: "models\car.ldr" gives "models\car" and
/// ".ldr". The extension is the last "." of the base name (see RecordedBaseName)
/// and what follows it; a base name whose only "." is its first character
/// (".hidden") has none.
struct FileNameParts {
  std::string_view stem;
  std::string_view extension;  ///< with its ".", or empty
};
FileNameParts SplitExtension(std::string_view name);

/// The name with another extension: ("car.ldr", ".mpd") gives "car.mpd".
std::string WithExtension(std::string_view name, std::string_view extension);

/// The name a second file of the same name takes: the number before the
/// extension, so the file keeps its kind ("sub.ldr" and 2 give "sub_2.ldr").
std::string NumberedName(std::string_view name, std::size_t number);

}  // namespace kelvaro

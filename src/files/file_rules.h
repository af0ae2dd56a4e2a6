#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/path_style.h"

namespace kelvaro {

/// The longest file name, without its folder, that the file systems take.
inline constexpr std::size_t kLongestFileName = 255;

/// Whether the name denotes a file that can be loaded: an existing entry that is
/// not a folder, whatever its dates. The name is taken literally ("*" and "?" are
/// ordinary characters). Never fails.
bool IsExistingFile(std::string_view name);

/// Whether the name denotes an existing folder. Never fails.
bool IsExistingFolder(std::string_view name);

/// Whether both names lead to the same existing file, whatever the links and
/// folders on the way. Never fails.
bool IsSameFile(std::string_view first, std::string_view second);

/// Whether both names stand for one file, whether it exists yet or not: the same
/// file once links are followed, or one name in one folder. Names that differ only
/// in the case of ASCII letters are one name, as they are on the file systems of
/// Windows and macOS and on a FAT stick. Never fails.
bool NameOneFile(std::string_view first, std::string_view second, PathStyle style = NativePathStyle());

/// Whether the character separates folders: "/", and on Windows "\" as well.
bool IsFolderSeparator(char character, PathStyle style = NativePathStyle());

/// The folder part of a path: everything up to and including its last separator,
/// on Windows its last "\", "/" or drive ":" (so "c:car.pov" gives "c:"), or the
/// empty text when it holds none. On POSIX systems "\" is an ordinary character.
std::string FolderOfPath(std::string_view path, PathStyle style = NativePathStyle());

/// The name without its folder part.
std::string_view BaseName(std::string_view path, PathStyle style = NativePathStyle());

/// The initial folder a dialog gets from a folder text: a final separator is
/// dropped when the text is longer than one character and, on Windows, the
/// separator does not follow a drive's ":". So "/pov/" gives "/pov", "/" stays
/// "/", and on Windows "c:\pov\" gives "c:\pov" while "c:\" stays "c:\".
std::string InitialFolder(std::string_view folder, PathStyle style = NativePathStyle());

/// The name inside the folder: "/" (on Windows "\") between them unless the folder
/// already ends in a separator or, on Windows, is a drive ("c:", whose current
/// folder is meant).
std::string JoinPath(std::string_view folder, std::string_view name, PathStyle style = NativePathStyle());

}  // namespace kelvaro

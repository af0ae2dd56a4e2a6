#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// Whether the name denotes a file that can be loaded: an existing entry that is
/// not a folder, whatever its dates. The name is taken literally ("*" and "?" are
/// ordinary characters). Never fails.
bool IsExistingFile(std::string_view name);

/// Whether the name denotes an existing folder. Never fails.
bool IsExistingFolder(std::string_view name);

/// Whether both names lead to the same existing file, whatever the links and
/// folders on the way. Never fails.
bool IsSameFile(std::string_view first, std::string_view second);

/// The folder part of a path: everything up to and including its last "/", or the
/// empty text when it holds none. "\" is an ordinary file-name character here.
std::string FolderOfPath(std::string_view path);

/// The initial folder a dialog gets from a folder text: a final "/" is dropped when
/// the text is longer than one character, so "/pov/" gives "/pov" and "/" stays "/".
std::string InitialFolder(std::string_view folder);

}  // namespace kelvaro

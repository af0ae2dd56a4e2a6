#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// The first word of a text split as a command line is: leading bytes 1 to 32 and
/// pairs of adjacent double quotes are skipped; then bytes above 32 are taken, a
/// double quote opening a run (closed by the next double quote or the end) whose
/// bytes, blanks included, are taken without the quotes. The word ends at a byte
/// from 1 to 32 outside a run; a zero byte ends the text. Bytes compare unsigned,
/// so 128 to 255 are word bytes. Words of any length are taken whole.
/// Example: ` "my scene.pov" -x` gives `my scene.pov`.
std::string CommandLineWord(std::string_view text);

/// The file name a file-name edit takes from its text: the whole text when it names
/// an existing file (IsExistingFile), else its CommandLineWord. Never fails.
std::string FileNameOfText(std::string_view text);

/// The text a file-name edit shows for a chosen name: between double quotes when it
/// holds a blank and does not begin with a double quote, else unchanged, so that
/// FileNameOfText gives the name back.
std::string QuotedFileName(std::string_view name);

/// Whether a file dialog can take the name: not empty, and holding none of
/// < > " [ ] |.
bool IsValidFileName(std::string_view name);

}  // namespace kelvaro

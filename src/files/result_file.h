#pragma once

#include <string_view>

namespace kelvaro {

inline constexpr std::string_view kCannotCreateFile = "Cannot create file %s";
inline constexpr std::string_view kStreamWriteError = "Stream write error";

/// Writes the result's text (every line followed by CR LF, see ResultList::Text)
/// with one write; an empty text gives an empty file. A regular file (or the
/// target of a symbolic link) is replaced only once the new text is wholly written, so a failed save leaves the
/// old file intact and no temporary file behind; any other existing entry (a
/// device, a pipe) is written directly.
///
/// Throws Error("Cannot create file NAME") when the file cannot be created, and
/// Error("Stream write error") when fewer bytes are written than the text holds.
void SaveResultFile(std::string_view name, std::string_view text);

/// Writes the text to an open descriptor, such as standard output. Throws
/// Error("Stream write error") when fewer bytes are written than the text holds.
void WriteResult(int fd, std::string_view text);

}  // namespace kelvaro

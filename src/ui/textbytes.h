#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kelvaro {

/// A line of a scene or of the result as the window shows it: each byte as its
/// Latin-1 character, so every byte stays visible and nothing is decoded.
QString LineText(std::string_view line);

/// A file name as the engine takes it, and back. File names are not lines: they are
/// UTF-8 (on Linux as the file system takes them, QFile::encodeName), and a Latin-1
/// round trip would turn every name with a non-ASCII letter into the name of no file.
/// On Windows both give the name with "\" as its separator, as Windows shows names.
std::string FileNameBytes(const QString& name);
QString FileNameText(std::string_view name);

/// A failure's message, which may carry a file name (UTF-8) or bytes of a scene
/// line: read as UTF-8 when it is valid UTF-8, else byte for byte as Latin-1.
QString MessageText(std::string_view message);

}  // namespace kelvaro

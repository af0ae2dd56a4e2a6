#pragma once

#include <string_view>

namespace kelvaro {

/// What stands under a file name once its links are followed.
enum class EntryKind { kNone, kFolder, kOther };

/// The kind of entry under the name, taken literally ("*" and "?" are ordinary
/// characters). kNone when nothing can be found there. The name holds no zero byte.
EntryKind KindOfEntry(std::string_view name);

/// Whether both names lead to the same existing file, whatever the links and
/// folders on the way. The names hold no zero byte.
bool AreSameFile(std::string_view first, std::string_view second);

/// Whether the process may create files in the existing folder; false with the
/// system's error code set when not. On Windows, where only trying tells, true.
bool MayCreateFilesIn(std::string_view folder);

enum class StandardStream { kInput, kOutput };

/// Whether the standard stream is a regular file and the one the name leads to, as
/// a shell redirect onto that file makes it. The name holds no zero byte.
bool IsStandardStreamFile(StandardStream stream, std::string_view name);

/// Whether standard input and standard output are one regular file (a terminal
/// that serves both is no file).
bool AreStandardStreamsOneFile();

}  // namespace kelvaro

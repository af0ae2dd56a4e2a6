#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/text/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kCannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view kUnableToInsertLine = "Unable to insert a line";
inline constexpr std::string_view kChangedWhileRead = "%s changed while it was read; try again";
inline constexpr std::string_view kSizeNotHeld =
    "%s holds another number of bytes than its size says: it is no scene file";

/// Reads the whole file with one read and replaces the source list by its lines
/// (see SourceList::FromBytes); every selection goes. Throws FileError("Cannot open
/// file NAME", with the system's reason) when the file cannot be opened or read, Error("NAME changed while it
/// was read; try again") when its size or last-write time after reading differ from
/// before, Error("NAME holds another number of bytes than its size says: it is no
/// scene file") for a file of the system's own, all leaving the list as it was, and Error("Unable to insert a line")
/// when the lines do not fit in memory.
void LoadSourceFile(std::string_view name, SourceList& source);

class InputFile;

/// Keeps a scene file open after MapSourceFile, to tell later whether a writer
/// changed it.
class SourceFileWatch {
 public:
  SourceFileWatch(std::string_view name, std::unique_ptr<InputFile> file, std::size_t size);
  SourceFileWatch(SourceFileWatch&&) noexcept;
  ~SourceFileWatch();

  /// Throws Error("NAME changed while it was read; try again") when the file's
  /// size or last-write time differ from when it was opened.
  void ThrowIfChanged() const;

 private:
  std::string name_;
  std::unique_ptr<InputFile> file_;
  std::size_t size_;
};

/// Loads a scene as LoadSourceFile does, for a process that reads it once and ends:
/// where the system can, the lines stay in the file's own cached pages, mapped,
/// for copying a scene into fresh memory takes several times as long as reading
/// it. Mapped bytes can change until the last line is read, so call
/// ThrowIfChanged then. A writer that shortens the file while it is mapped ends the
/// process at once, with `fault_message` on standard error and status 1 (see
/// MapInputFile). Where it cannot map, it reads as LoadSourceFile does.
SourceFileWatch MapSourceFile(std::string_view name, SourceList& source, std::string_view fault_message);

}  // namespace kelvaro

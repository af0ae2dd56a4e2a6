#pragma once

#include <string_view>

#include "conversion/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kCannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view kUnableToInsertLine = "Unable to insert a line";
inline constexpr std::string_view kChangedWhileRead = "%s changed while it was read; try again";

/// Reads the whole file with one read and replaces the source list by its lines
/// (see SourceList::FromBytes); every selection goes. Throws Error("Cannot open
/// file NAME") when the file cannot be opened or read, Error("NAME changed while it
/// was read; try again") when its size or last-write time after reading differ from
/// before, both leaving the list as it was, and Error("Unable to insert a line")
/// when the lines do not fit in memory.
void LoadSourceFile(std::string_view name, SourceList& source);

}  // namespace kelvaro

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/layouts/encoded_name.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

/// The prefix of the line in which L3P records the LDraw file it converted.
inline constexpr std::string_view kInputFilePrefix = "// Input file: ";

/// The first line that begins with the prefix, exactly and with regard to case;
/// only lines that begin with its first byte are read.
std::optional<std::size_t> FindLineStartingWith(const SourceList& scene, std::string_view prefix);

/// The first line of the scene's opening comments that holds the text: the lines
/// before the first one that is neither empty nor a "//" comment. A writer's
/// signature stands there, after any notes a user put before it, so a scene of
/// another writer is turned down without reading it through.
std::optional<std::size_t> FindInHeaderComments(const SourceList& scene, std::string_view text);

/// The first line that is "#declare " + identifier + " = " + one of the values,
/// without regard to case. The identifier is never built, and only lines that
/// begin with "#" are read.
std::optional<std::size_t> FindBlockHeader(const SourceList& scene, const EncodedName& identifier,
                                           std::span<const std::string_view> values);

/// The first run of non-blanks after the prefix of a name line; what follows is ignored.
std::string_view FirstWordAfterPrefix(std::string_view name_line, std::string_view prefix);

/// The whole text after the prefix, which may hold blanks, without the quotes
/// around it.
std::string_view WholeNameAfterPrefix(std::string_view name_line, std::string_view prefix);

/// The name as a detected model keeps it: a name longer than any file name can be
/// is no name, so a scene's huge header line is never copied.
std::string_view StorableName(std::string_view name);

}  // namespace kelvaro

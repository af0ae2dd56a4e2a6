#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "conversion/text/source_list.h"

namespace kelvaro {

/// The first line of the scene's opening comments that holds the text: the lines
/// before the first one that is neither empty nor a "//" comment. A writer's
/// signature stands there, after any notes a user put before it, so a scene of
/// another writer is turned down without reading it through.
std::optional<std::size_t> FindInHeaderComments(const SourceList& scene, std::string_view text);

}  // namespace kelvaro

#pragma once

#include <cstddef>

#include "conversion/source_list.h"

namespace kelvaro {

/// Uninitialised memory for a scene of the size. Big scenes get memory backed by
/// huge pages where the system offers them, since faulting in an 80 MB scene page
/// by page costs more than reading it. Throws std::bad_alloc.
SceneBytes AllocateSceneBytes(std::size_t size);

}  // namespace kelvaro

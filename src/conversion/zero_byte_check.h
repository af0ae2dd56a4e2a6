#pragma once

#include <string_view>

#include "conversion/text/source_list.h"

namespace kelvaro {

/// Why a scene that a zero byte ended is no whole scene.
inline constexpr std::string_view kZeroByteReason =
    "the scene holds a zero byte here, and the text after it is not read";

/// Throws SceneError("Line N: " + kZeroByteReason) when a zero byte ended the
/// scene's text, at the line it stands on: what follows it was never read, so
/// no result of the scene is the whole model.
void ThrowIfEndedByZeroByte(const SourceList& scene);

}  // namespace kelvaro

#pragma once

#include "conversion/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kUnreadablePlacement = "Line %s: expected %s";

/// Appends one type-1 line per selected placement of a scene in L3P's block
/// layout, in order. A placement is an object with a "matrix", on one line
/// ("object { ID matrix <...> material { L3Color4 } }") or over several ("object {",
/// the identifier, an optional seam matrix, the placement matrix, an optional
/// colour line, "}"); it counts as selected when its first line is. Its colour is
/// the text after "Color" or "L3Color" (16 without a colour line), its numbers
/// those of the last matrix, its file name decoded from the identifier. Objects
/// inside "#if (L3Quality > 0)" are L3P's companions for rendering and give
/// nothing; so do comments, preprocessor lines and objects without a matrix.
///
/// Throws Error("Line N: expected WHAT") for a selected placement that cannot be
/// read; the lines made before it stay in the result.
void ConvertL3pPlacements(const SourceList& source, ResultList& result);

}  // namespace kelvaro

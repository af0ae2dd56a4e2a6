#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/scene_layout.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kExpectedMatrixVector = "\"matrix <...>\" with twelve numbers";

/// How a failure at a line of the scene is shown: the line number, then the reason.
inline constexpr std::string_view kAtLine = "Line %s: %s";

/// Throws SceneError("Line N: REASON") for the scene line at index.
[[noreturn]] void ThrowAtLine(std::size_t index, const std::string& reason);

/// Throws SceneError("Line N: expected WHAT") for the scene line at index.
[[noreturn]] void ThrowUnreadableLine(std::size_t index, std::string_view expected);

/// Whether the line opens an object: its text begins with "object {".
bool OpensObject(std::string_view line);

/// The line on which the object opened on line `first` closes: where its braces
/// balance. When they do not, the object ends before the next "#declare" (a
/// declaration stands outside any object) or with the scene, so a scan for an
/// open object never reads past its block.
std::size_t ObjectClosingLine(const SourceList& scene, std::size_t first);

/// The end of a block whose lines begin at `first`: its "}" line, but no further
/// than the next "#declare", so a block left open costs no search through the rest
/// of the scene.
std::size_t DeclaredBlockEnd(const SourceList& scene, std::size_t first);

/// What an object over the lines [first, closing] holds, as LDView, LDCad and
/// LeoCAD write a placement: "object {", the identifier, matrices, other lines.
struct ObjectContents {
  std::string_view identifier;  ///< the first word inside the object
  std::string_view matrix;      ///< the text from the "<" of its last "matrix"; empty without one
  std::size_t matrix_line = 0;
};

/// Reads the object's identifier and last matrix; each piece of its text (a whole
/// line, or what stands after "object {" and before the final "}") that is not a
/// comment also goes to `other`, for the marks each writer adds.
ObjectContents ReadObjectContents(const SourceList& scene, std::size_t first, std::size_t closing,
                                  const std::function<void(std::string_view)>& other);

/// The twelve number texts of "<a, b, ..., l>" at the start of the text, without
/// their blanks; false when it is not such a vector.
bool SplitVector(std::string_view text, std::array<std::string_view, 12>& items);

/// The word that follows the first occurrence of the marker and any blanks after
/// it, up to a blank, "}", ")" or ","; empty when the marker is not there ("{
/// LDXColor4 }" gives "4" for "LDXColor", "texture { lc_Red }" "lc_Red" for "{").
std::string_view WordAfter(std::string_view text, std::string_view marker);

/// The model's block declared under the identifier, compared exactly.
std::optional<std::size_t> FindBlock(const DetectedModel& model, std::string_view identifier);

/// Makes the block declared under the identifier the model's main block; without
/// one the scene holds no model.
void TakeMainBlock(DetectedModel& model, std::string_view identifier);

/// The model's part named by the identifier, compared exactly.
const PartName* FindPart(const DetectedModel& model, std::string_view identifier);

}  // namespace kelvaro

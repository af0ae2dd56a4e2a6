#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "conversion/text/selection.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

/// What every writer's scene is made of, read the same way for all of them:
/// declarations, declared blocks, objects and the "<...>" vectors of numbers.

inline constexpr std::string_view kDeclare = "#declare ";

inline constexpr std::string_view kExpectedMatrixVector = "\"matrix <...>\" with twelve numbers";

/// "#declare ID = VALUE" at the left margin: the identifier and what follows the
/// "=", each without the blanks around it.
struct Declaration {
  std::string_view identifier;
  std::string_view value;
};

/// The declaration on the line; nothing when the line is none or declares no identifier.
std::optional<Declaration> ReadDeclaration(std::string_view line);

/// The line that ends a block whose lines begin at first: the first line that is
/// exactly "}", or the end of the scene.
std::size_t BlockEnd(const SourceList& scene, std::size_t first);

/// The end of a block whose lines begin at `first`: its "}" line, but no further
/// than the next "#declare", so a block left open costs no search through the rest
/// of the scene.
std::size_t DeclaredBlockEnd(const SourceList& scene, std::size_t first);

/// Whether the line opens an object: its text begins with "object {".
bool OpensObject(std::string_view line);

/// The line on which the object opened on line `first` closes: where its braces
/// balance. When they do not, the object ends before the next "#declare" (a
/// declaration stands outside any object) or with the scene, so a scan for an
/// open object never reads past its block.
std::size_t ObjectClosingLine(const SourceList& scene, std::size_t first);

/// Hands each object that opens on a line between the first and the last selected
/// line, with the line that closes it, to `take`, in scene order, and tells whether
/// its "object {" line is selected; a line inside an object is never taken for the
/// start of another.
void ForEachObject(const SourceList& scene, const Selection& selection,
                   const std::function<void(std::size_t first, std::size_t closing, bool selected)>& take);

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

/// The number texts of "<a, b, ...>" at the start of the text, without their
/// blanks, one for each item; false when it is not a vector of that many.
bool SplitVector(std::string_view text, std::span<std::string_view> items);

/// The numbers of "<a, b, ...>" at the start of the text, one for each value, read
/// by the number parse; false when it is not a vector of that many numbers.
bool ReadVector(std::string_view text, std::span<double> values);

/// ReadVector for a vector that the scene line at the 0-based index must hold:
/// throws SceneError at the line, "expected WHAT" when the text is not a vector of
/// that many items, and the number parse's own message for an item it refuses
/// ("'1-2' is not a valid floating point value", "Floating point overflow").
void ReadVectorAt(std::string_view text, std::size_t index, std::string_view expected, std::span<double> values);

/// Throws SceneError at the line with the number parse's message for the first of
/// the number texts that it refuses.
void CheckNumbersAt(std::span<const std::string_view> texts, std::size_t index);

/// The first numbers of a macro call's arguments "(a, b, ...)" at the start of the
/// text, one for each value; more arguments may follow them. False when there are
/// fewer, or one of them is not a number.
bool ReadLeadingArguments(std::string_view text, std::span<double> values);

/// The word that follows the first occurrence of the marker and any blanks after
/// it, up to a blank, "}", ")" or ","; empty when the marker is not there ("{
/// LDXColor4 }" gives "4" for "LDXColor", "texture { lc_Red }" "lc_Red" for "{").
std::string_view WordAfter(std::string_view text, std::string_view marker);

}  // namespace kelvaro

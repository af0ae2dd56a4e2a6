#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/numbers/number_text.h"

namespace kelvaro {

/// The twelve numbers of a POV-Ray placement vector, in the order they stand:
/// three rows of the rotation, then the position.
using PlacementVector = std::array<double, 12>;

/// The twelve numbers of an LDraw type-1 line, in its order: x y z, then the
/// rotation a b c / d e f / g h i row by row.
using LDrawNumbers = std::array<double, 12>;

/// The digits that the number fields of an LDraw line's twelve numbers write, where
/// the scene's texts gave them (see TextDigits); in LDrawNumbers' order.
using LDrawNumberDigits = std::array<TextDigits, 12>;

/// Where each entry of a placement vector goes in an LDraw line: LDraw wants the
/// position first, and the rows of the scene's rotation are columns of LDraw's.
inline constexpr std::array<std::size_t, 12> kLDrawIndexOfPlacementEntry = {3, 6, 9, 4, 7, 10, 5, 8, 11, 0, 1, 2};

inline LDrawNumbers FromPlacementVector(const PlacementVector& vector) {
  LDrawNumbers numbers;
  for (std::size_t k = 0; k < vector.size(); ++k) numbers[kLDrawIndexOfPlacementEntry[k]] = vector[k];
  return numbers;
}

/// The colour of a placement whose scene gives none: LDraw's main colour, which
/// the placing file's colour fills in.
inline constexpr std::string_view kNoColour = "16";

/// One placement a reader found: what a type-1 line holds.
struct Placement {
  std::string colour;  ///< the text of the colour field
  LDrawNumbers numbers{};
  /// The digits of the texts the numbers were read from, where a reader keeps them:
  /// the writer uses those of a number that still has the value they were read
  /// for, and works out the others.
  LDrawNumberDigits digits{};
  std::string file;  ///< the part or model file, as the scene names it
  /// The index in DetectedModel::blocks of the model's own file it places; then
  /// the whole model names it as that file's section does.
  std::optional<std::size_t> block;
  /// The scene line (0-based) that a failure about the placement names.
  std::size_t line = 0;
};

/// What a reader's note is about, for the conversion's report.
enum class NoteKind {
  /// A colour the scene gives by its rgb alone, taken as the nearest LDraw colour.
  kColourByValue,
  /// A colour name that nothing gives a code for, written as 16.
  kUnknownColour,
  /// A piece of the scene that names no part, left out.
  kPieceLeftOut,
  /// Any other guess.
  kOther,
};

/// Takes what a reader recovers from a scene, in the scene's order.
class RecoveredLineSink {
 public:
  virtual void TakePlacement(const Placement& placement) = 0;
  /// A line of the model's own "0 ..." lines: the text after the "0".
  virtual void TakeMeta(std::string_view text) = 0;
  /// A line of type 2 to 5, whole, as the scene keeps it.
  virtual void TakeGeometry(std::string_view line) = 0;
  /// What the reader had to guess, said before the placement it concerns: either
  /// result keeps it as a comment "0 // TEXT".
  virtual void TakeNote(std::string_view text, NoteKind kind) = 0;

 protected:
  ~RecoveredLineSink() = default;
};

}  // namespace kelvaro

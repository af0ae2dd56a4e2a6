#pragma once

// The type-1 lines of LDraw texts, flattened through their sections, and the pieces
// of an original model matched with those a result gives back.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/ldraw_sections.h"

namespace kelvaro::testing {

struct TypeOneLine {
  std::string colour;
  std::array<double, 12> numbers{};
  std::string file;
};

/// The type-1 lines of a section, in order; lines that cannot be read are left out.
std::vector<TypeOneLine> SectionTypeOneLines(const LDrawSection& section);

/// The type-1 lines of an LDraw text, section after section.
std::vector<TypeOneLine> TypeOneLines(std::string_view text);

/// The pieces of a model flattened through its sub-models from its first section, as
/// LeoCAD since 2023 and python-ldraw write it: a sub-model's placements moved by the
/// placement that uses it, colour 16 taking the user's colour. A file that is no
/// section is a piece.
std::vector<TypeOneLine> FlattenedPieces(const std::vector<LDrawSection>& sections);

/// How far a result's number may stand from the original model's: half the last
/// digit the writer printed.
struct Tolerance {
  double position;
  double rotation;
};

/// The original model's pieces against a result's, in any order: each original piece
/// takes the first unmatched piece of the same part (case ignored) in its place, one
/// of its colour where there is one.
struct PieceMatch {
  std::size_t placed = 0;              ///< in part, position and rotation
  std::size_t coloured = 0;            ///< of those, with the original model's colour
  std::vector<TypeOneLine> missed;     ///< original pieces with no piece in their place
  std::vector<std::string> miscolour;  ///< "FILE: colour A for the original's B"
};
PieceMatch MatchPieces(const std::vector<TypeOneLine>& source, const std::vector<TypeOneLine>& ours,
                       Tolerance tolerance);

}  // namespace kelvaro::testing

#pragma once

#include <cstddef>

namespace kelvaro {

/// What a conversion wrote, counted by the writer as it wrote it: the summary line
/// reads it, never the result's text.
struct ConversionReport {
  /// The model's files in the result: its sections, or 1 for a plain file.
  std::size_t files = 0;
  std::size_t placements = 0;  ///< type-1 lines
  /// Colours a reader chose by the rgb the scene gives, each said in a note.
  std::size_t colours_by_value = 0;
  /// Colour names that gave no code, written as 16, each said in a note.
  std::size_t unknown_colours = 0;
  /// Pieces of the scene that name no part, left out, each said in a note.
  std::size_t pieces_left_out = 0;
  /// Lines of the scene's model that are no sound LDraw, kept as comments.
  std::size_t dropped = 0;
  /// Every note of a reader, those on colours included.
  std::size_t notes = 0;
};

}  // namespace kelvaro

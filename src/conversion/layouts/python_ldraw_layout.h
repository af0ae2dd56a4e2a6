#pragma once

#include <string>
#include <string_view>

#include "conversion/scene_layout.h"

namespace kelvaro {

inline constexpr WriterEntry kPythonLdrawWriter = {
    "python-ldraw",
    "ldr2pov",
    "everything but the placements, and the colour codes: each colour is the one of its rgb in the colour file of "
    "the scene's year",
    {}};

/// What python-ldraw's ldr2pov writes: no header, each part declared after a
/// "// Part NAME" comment, then "#declare scene = union {" with one object per
/// placement of the flattened model, coloured by rgb alone, and a last object that
/// turns the scene upside down for POV-Ray.
///
/// Detection: the scene opens with "#include "colors.inc"" followed by a "// Part "
/// comment, and declares "scene" as a union, whose lines are the model's. The
/// scene records no name, so the model is named after the scene file.
class PythonLdrawLayout final : public SceneLayout {
 public:
  std::optional<DetectedModel> Detect(const SourceList& scene) const override;

  /// A placement is an object with a "matrix", which may run over several lines,
  /// counted as selected when its "object {" line is. Its numbers are LDraw's, the
  /// rotation written by columns as POV-Ray reads it; its file comes from the
  /// identifier (PythonLdrawPartFile). The writer keeps no colour code: each
  /// placement takes the colour nearest to its "color rgb <r, g, b>" (16 without
  /// one), and one note before the first placement says so. The object that turns
  /// "scene" upside down places nothing. Throws Error("Line N:
  /// expected WHAT") for a selected object whose matrix cannot be read.
  void Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind kind,
            RecoveredLineSink& sink) const override;
};

/// The part file of a python-ldraw identifier: "part" and the upper-cased file stem
/// with "-" written "_" ("part3068B" is 3068b.dat, "part1_4CYLI" 1-4cyli.dat).
std::string PythonLdrawPartFile(std::string_view identifier);

}  // namespace kelvaro

#pragma once

#include <string>
#include <string_view>

#include "conversion/scene_layout.h"

namespace kelvaro {

inline constexpr WriterEntry kKonstruktorWriter = {
    "Konstruktor",
    "its POV-Ray export of 2015",
    "every comment and meta line, and the colour of a part with no geometry in colour 16, which comes back as 16",
    {}};

/// What Konstruktor, a KDE LDraw editor, exports: no header, L3P's logo declared
/// first, then a block per file of the model (parts and primitives too), each
/// placement one line "object { _3005_dot_dat matrix <...> material { Color4 } }",
/// and a last top-level object that shows the model.
///
/// Detection: the scene's first line declares "L3Logo" as a union, and a top-level
/// "object { ID" at the left margin names a declared block: the model's, named by
/// the identifier ("_" in front, "." written "_dot_", "-" "_dash_", "\" "_slash_").
/// The model's own files are its block and every other block whose file is no
/// ".dat": Konstruktor declares parts as blocks alike.
class KonstruktorLayout final : public SceneLayout {
 public:
  std::optional<DetectedModel> Detect(const SourceList& scene) const override;

  /// Every selected object with a matrix is a placement: its file from the
  /// identifier, its colour from "material { ColorN }" (16 without one: Konstruktor
  /// gives none to a part without geometry of colour 16), its numbers LDraw's, the
  /// rotation written by columns. Konstruktor scales the rotation of each placement
  /// of the model's top level by a factor for the seams between parts: it is divided
  /// out again, the factor being the length of the row or column that leaves the
  /// entries roundest, each then rounded to the six digits printed. Throws
  /// SceneError at a selected object whose matrix cannot be read.
  void Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind kind,
            RecoveredLineSink& sink) const override;
};

/// The file a Konstruktor identifier stands for: "_s_slash_3005s01_dot_dat" gives
/// "s\3005s01.dat".
std::string KonstruktorFileName(std::string_view identifier);

}  // namespace kelvaro

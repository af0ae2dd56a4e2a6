#pragma once

#include <string>
#include <string_view>

#include "conversion/layouts/encoded_name.h"
#include "conversion/scene_layout.h"

namespace kelvaro {

/// The reading of a scene no known writer made.
inline constexpr WriterEntry kObjectLinesWriter = {
    "any other writer", "object lines of the model's \"union\" block", "everything but the selected placements", {}};

/// The layout in which every placement is one line "object { ID matrix <...>
/// texture { ColorN } }" of the block "#declare ID = union {", read line by line.
/// It takes any scene, so detection tries it last.
///
/// The block is declared for the first word of the name recorded after
/// "// Input file: " (by default models\test.dat), with "\", ".", "-" and ":"
/// written as "_slash_", "_dot_", "_dash_" and "_colon_"; an identifier that begins
/// with a digit is also looked for with the "_" that L3P puts in front of it. The
/// block ends before the first line that is exactly "}".
class ObjectLinesLayout final : public SceneLayout {
 public:
  std::optional<DetectedModel> Detect(const SourceList& scene) const override;
  /// Every selected line that is not a comment is a placement; the kind of
  /// result changes nothing.
  void Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind kind,
            RecoveredLineSink& sink) const override;
  /// Its classic result keeps each line as the classic rule makes it, whatever
  /// the scene's colour word.
  bool ChecksClassicResult() const override { return false; }
};

/// Reads one object line. Returns false for a comment line (first word exactly
/// "//"). Otherwise the colour is the word after the first "{" that follows the
/// vector, with its first "color" taken out; the numbers are those of the (last)
/// "matrix" vector; the file is the identifier turned back into its file name.
/// Throws the number parse's Error for a number text it refuses, so a line that is
/// not an object line fails on its empty number text.
bool ReadObjectLine(std::string_view line, Placement& placement);

/// The identifier of the block for the first word of a recorded name, or of
/// models\test.dat when the scene records none; it refers to the name.
EncodedName ObjectLinesIdentifier(std::optional<std::string_view> input_name, std::string_view prefix = "");

/// Sets file to the part file name of a scene identifier: one leading "_" removed,
/// then "_dot_" -> "." and "_dash_" -> "-", without regard to case. The file keeps
/// its memory, so reading line after line allocates nothing.
void AssignPartFileName(std::string& file, std::string_view identifier);

}  // namespace kelvaro

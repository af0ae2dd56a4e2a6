#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/ldraw/result_list.h"
#include "conversion/model_detection.h"
#include "conversion/scene_layout.h"
#include "conversion/text/selection.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kNoModelBlock = "No block of the model \"%s\" was found in the scene";

/// One loaded scene, its detected model and its result, and what the user is told
/// about them: the window and the converter both run a scene through it.
///
/// A loaded scene never changes; each Load replaces scene, model and result as a
/// whole. The model refers to the scene's text, so the controller keeps both.
class SceneController {
 public:
  /// An empty scene, detected as any other, so that a conversion before any load
  /// gives the header lines alone.
  SceneController();
  SceneController(SceneController&&) = default;
  SceneController& operator=(SceneController&&) = default;

  /// Takes the scene's lines in place of the loaded ones, detects its model and
  /// empties the result. The shown name names the scene in Notices and Summary;
  /// the origin names a model whose writer records none after its file, and gives
  /// the parts library that names parts by their titles. Never fails.
  void Load(SourceList scene, std::string_view shown_name, const SceneOrigin& origin);

  /// The window's conversion: rebuilds the result from the user's selection (see
  /// RunConversion), whatever the scene. A classic result is made also of a block
  /// the scene ends inside, which Notices then warns of. Throws the failure of a
  /// line, keeping the lines made before it; StoppedAt then gives that line.
  void Convert(const Selection& selection, ResultKind kind, std::string_view header_name, const HeaderClock& clock);

  /// The converter's conversion: the model's block, and for the whole model its
  /// other files. A result that could pass for a model it is not is refused:
  /// throws SceneError for a zero byte that ended the scene and for a block the
  /// scene ends inside, the model's notice for a scene no known writer made, and
  /// kNoModelBlock, naming the file sought, for a scene without the model's block.
  void ConvertModel(ResultKind kind, std::string_view header_name, const HeaderClock& clock);

  const SourceList& Scene() const { return scene_; }
  const DetectedModel& Model() const { return model_; }
  const ResultList& Result() const { return result_; }
  /// What the writer counted as it wrote the result; empty after a failure.
  const ConversionReport& Report() const { return report_; }

  /// The 1-based line where the last conversion stopped; nothing when it ended.
  std::optional<std::size_t> StoppedAt() const { return stopped_at_; }

  /// What the user must know beside the result, each as shown: first the one that
  /// matters most of a conversion that stopped, a zero byte that ended the scene,
  /// a model's block without end, and a loaded scene without a model; then the
  /// model's own notice; then, for a classic result, the sub-models it leaves out.
  std::vector<std::string> Notices() const;

  /// What the last conversion gave back (see SceneSummary), or where it stopped;
  /// empty before the first load.
  std::string Summary() const;

  /// The name to save the result under until the user chose one: the model's
  /// file, as ".mpd" for a whole model with sub-models; empty without a model.
  std::string ProposedSaveName() const;

 private:
  void Run(const Selection& selection, ResultKind kind, std::string_view header_name, const HeaderClock& clock,
           CutBlock cut_block);

  SourceList scene_;
  DetectedModel model_;
  ResultList result_;
  ConversionReport report_;
  bool loaded_ = false;
  std::string shown_name_;
  ResultKind kind_ = ResultKind::kClassic;
  std::optional<std::size_t> stopped_at_;
};

}  // namespace kelvaro

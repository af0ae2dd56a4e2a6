/*
 * Holds one loaded scene, the model detected in it, and the result and report of the latest run.
 * Load replaces the scene and clears what the last run left; Convert and ConvertModel both go
 * through Run, which stores either a report or the line where reading stopped. Notices, Summary
 * and ProposedSaveName only read that state, so what they say changes with each load or run.
 */
#include "conversion/scene_controller.h"

#include "conversion/error.h"
#include "conversion/report/scene_summary.h"
#include "conversion/text/file_name.h"
#include "conversion/zero_byte_check.h"

namespace kelvaro {
namespace {

std::string SubmodelNotice(std::size_t count) {
  const std::string files = count == 1 ? "1 sub-model" : std::to_string(count) + " sub-models";
  return "This model has " + files + ", which this result leaves out. Tick \"Whole model\" to get " +
         (count == 1 ? "it" : "them") + " too.";
}

}  // namespace

// Detection reads scene_, so scene_ has to be declared before model_ in the class: members are
// initialised in that order.
SceneController::SceneController() : model_(DetectModel(scene_)) {}

void SceneController::Load(SourceList scene, std::string_view shown_name, const SceneOrigin& origin) {
  result_.clear();
  report_ = {};
  stopped_at_.reset();
  // The old model refers to the old scene's text, which goes now.
  model_ = DetectedModel();
  scene_ = std::move(scene);
  // Runs on the member after the move, not on the parameter, since the model refers to the text of
  // the scene it was given.
  model_ = DetectModel(scene_, origin);
  shown_name_ = shown_name;
  loaded_ = true;
}

void SceneController::Convert(const Selection& selection, ResultKind kind, std::string_view header_name,
                              const HeaderClock& clock) {
  Run(selection, kind, header_name, clock, CutBlock::kConvertSelection);
}

void SceneController::ConvertModel(ResultKind kind, std::string_view header_name, const HeaderClock& clock) {
  // The checks throw before Run is entered, so a refusal here leaves the previous result, report
  // and stop line as they were.
  ThrowIfEndedByZeroByte(scene_);
  if (model_.writer_unknown) throw Error(model_.notice);
  if (!model_.holds_model) throw Error(FillMessage(kNoModelBlock, model_.sought_name));
  Run(Selection::Lines(model_.main_block.first, model_.main_block.end), kind, header_name, clock, CutBlock::kRefuse);
}

void SceneController::Run(const Selection& selection, ResultKind kind, std::string_view header_name,
                          const HeaderClock& clock, CutBlock cut_block) {
  kind_ = kind;
  stopped_at_.reset();
  // Emptied before the attempt, so a run that throws does not leave the counts of an earlier one
  // behind.
  report_ = {};
  try {
    report_ = RunConversion(scene_, model_, selection, kind, header_name, clock, result_, cut_block);
  } catch (const SceneError& stop) {
    // Only a SceneError carries a line; other exceptions pass through with stopped_at_ empty.
    stopped_at_ = stop.line();
    throw;
  }
}

std::vector<std::string> SceneController::Notices() const {
  std::vector<std::string> notices;
  // The empty scene before the first load is no scene of an unknown writer.
  if (!loaded_) return notices;
  // At most one message of this chain is given, and a stopped run comes before what detection
  // found. The model's notice and the sub-model count below are added independently.
  if (stopped_at_) {
    notices.push_back("The result ends before line " + std::to_string(*stopped_at_) +
                      " of the scene, which could not be read.");
  } else if (const std::optional<std::size_t> zero_byte = scene_.ZeroByteLine()) {
    // A scene that a zero byte ended is not all there: that matters more than any count.
    notices.push_back(ShownMessage(AtLineMessage(*zero_byte, kZeroByteReason)));
  } else if (model_.open_block) {
    notices.push_back("The model's block, which begins at line " + std::to_string(*model_.open_block + 1) +
                      ", has no end: the scene may be cut short, and the result with it.");
  } else if (!model_.holds_model && !model_.writer_unknown) {
    notices.push_back(ShownMessage(NoModelText(shown_name_)));
  }
  if (!model_.notice.empty()) notices.push_back(model_.notice);
  if (const std::size_t count = model_.SubmodelCount(); count > 0 && kind_ == ResultKind::kClassic) {
    notices.push_back(SubmodelNotice(count));
  }
  return notices;
}

std::string SceneController::Summary() const {
  if (!loaded_) return {};
  // Comes before the summary because a stopped run has an empty report, whose zeros would read as
  // real counts.
  if (stopped_at_) return shown_name_ + ": the conversion stopped at line " + std::to_string(*stopped_at_);
  return SceneSummary(shown_name_, scene_, model_, report_);
}

std::string SceneController::ProposedSaveName() const {
  const std::string_view name = model_.FileName();
  if (!model_.holds_model || name.empty()) return {};
  // The extension changes only if the last run asked for the whole model and there are sub-models
  // to hold.
  return kind_ == ResultKind::kWholeModel && model_.SubmodelCount() > 0 ? WithExtension(name, ".mpd")
                                                                        : std::string(name);
}

}  // namespace kelvaro

// kelvaro-convert: the converter without a window, for scripts and batches.

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_name.h"
#include "cli/picture_output.h"
#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "conversion/report/scene_summary.h"
#include "files/file_rules.h"
#include "platform/locale_date_time.h"
#include "platform/program_arguments.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kAlreadyWritten = "%s was already written for an earlier scene";
constexpr std::string_view kNoSceneName = "--name-from-scene needs a scene file, not %s";

bool IsStandardInput(const std::string& scene) { return scene == kelvaro::kStandardInputArgument; }

// How messages name the scene.
std::string ShownScene(const std::string& scene) {
  return IsStandardInput(scene) ? std::string(kelvaro::kStandardInputName) : scene;
}

// "SCENE: message", or "SCENE:LINE: reason" where the failure has a line, as
// compilers write it, so that editors can jump there.
void PrintFailure(const std::string& scene, const std::exception& failure) {
  const std::string shown = ShownScene(scene);
  if (const auto* at_line = dynamic_cast<const kelvaro::SceneError*>(&failure)) {
    std::fprintf(stderr, "%s:%zu: %s\n", kelvaro::VisibleText(shown).c_str(), at_line->line(),
                 kelvaro::VisibleText(kelvaro::ShownMessage(at_line->reason())).c_str());
    return;
  }
  std::fputs(kelvaro::SceneFailureText(shown, failure.what()).c_str(), stderr);
}

// What the user should know about the model beside its result, on standard error.
void PrintNotice(const kelvaro::CommandLine& command, const std::string& scene, const kelvaro::DetectedModel& model) {
  if (command.quiet || model.notice.empty()) return;
  std::fprintf(stderr, "%s: note: %s\n", kelvaro::VisibleText(ShownScene(scene)).c_str(),
               kelvaro::VisibleText(model.notice).c_str());
}

kelvaro::ResultKind ResultKindOf(const kelvaro::CommandLine& command) {
  return command.block_only ? kelvaro::ResultKind::kClassic : kelvaro::ResultKind::kWholeModel;
}

kelvaro::ConvertedScene Convert(const kelvaro::CommandLine& command, const std::string& scene,
                                const kelvaro::HeaderClock& clock) {
  kelvaro::ConvertedScene converted = IsStandardInput(scene)
                                          ? kelvaro::ConvertStandardInput(ResultKindOf(command), clock)
                                          : kelvaro::ConvertScene(scene, ResultKindOf(command), clock);
  if (command.verbose) {
    const std::string summary =
        kelvaro::SceneSummary(ShownScene(scene), converted.scene, converted.model, converted.report);
    std::fprintf(stderr, "%s\n", kelvaro::VisibleText(summary).c_str());
  }
  return converted;
}

// The name of the scene's model in --out-dir.
std::string OutputName(const kelvaro::CommandLine& command, const std::string& scene,
                       const kelvaro::ConvertedScene& converted) {
  if (!command.name_from_scene) return kelvaro::OutputFileName(converted.model.FileName(), scene);
  if (IsStandardInput(scene)) throw kelvaro::Error(kelvaro::FillMessage(kNoSceneName, kelvaro::kStandardInputName));
  const bool several_files = !command.block_only && converted.model.blocks.size() > 1;
  return kelvaro::SceneNamedFileName(scene, several_files);
}

int ConvertOne(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock) {
  const std::string& scene = command.scenes.front();
  try {
    const kelvaro::ConvertedScene converted = Convert(command, scene, clock);
    if (command.output.empty() || command.output == "-") {
      kelvaro::WriteStandardOutput(converted.result.Text());
    } else {
      kelvaro::SaveOutputFile(command.output, ShownScene(scene), converted.result.Text(),
                              kelvaro::ExistingEntry::kFollow);
    }
    if (command.picture) {
      kelvaro::PictureOutput(command.picture_width, command.picture_height)
          .Save(converted.result.Text(), command.picture_file, scene, kelvaro::ExistingEntry::kFollow);
    }
    PrintNotice(command, scene, converted.model);
    return 0;
  } catch (const std::exception& failure) {
    PrintFailure(scene, failure);
    return kExitFailure;
  }
}

int ConvertIntoFolder(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock) {
  int status = 0;
  std::set<std::string> written;
  const std::optional<kelvaro::PictureOutput> pictures =
      command.picture ? std::make_optional<kelvaro::PictureOutput>(command.picture_width, command.picture_height)
                      : std::nullopt;
  for (const std::string& scene : command.scenes) {
    try {
      const kelvaro::ConvertedScene converted = Convert(command, scene, clock);
      const std::string output = kelvaro::JoinPath(command.output_dir, OutputName(command, scene, converted));
      if (written.contains(output)) throw kelvaro::Error(kelvaro::FillMessage(kAlreadyWritten, output));
      // Nothing already in the folder may send the output elsewhere.
      kelvaro::SaveOutputFile(output, ShownScene(scene), converted.result.Text(), kelvaro::ExistingEntry::kRegularOnly);
      written.insert(output);
      if (pictures) {
        const std::string picture = kelvaro::PictureBeside(output);
        if (written.contains(picture)) throw kelvaro::Error(kelvaro::FillMessage(kAlreadyWritten, picture));
        pictures->Save(converted.result.Text(), picture, scene, kelvaro::ExistingEntry::kRegularOnly);
        written.insert(picture);
      }
      if (!command.quiet) {
        std::fprintf(stderr, "%s: wrote %s (%zu type-1 lines)\n", kelvaro::VisibleText(ShownScene(scene)).c_str(),
                     kelvaro::VisibleText(output).c_str(), converted.report.placements);
      }
      PrintNotice(command, scene, converted.model);
    } catch (const std::exception& failure) {
      PrintFailure(scene, failure);
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  kelvaro::CommandLine command;
  try {
    command = kelvaro::ParseCommandLine(kelvaro::ProgramArguments(argc, argv));
  } catch (const kelvaro::Error& usage) {
    std::fprintf(stderr, "kelvaro-convert: %s\n%s", kelvaro::VisibleText(usage.what()).c_str(), kelvaro::kTryHelp);
    return kExitUsage;
  }

  switch (command.action) {
    case kelvaro::CommandLine::Action::kHelp:
      std::fputs(kelvaro::HelpText().c_str(), stdout);
      return 0;
    case kelvaro::CommandLine::Action::kVersion:
      std::puts("kelvaro-convert 1.0");
      return 0;
    case kelvaro::CommandLine::Action::kConvert:
      break;
  }

  const kelvaro::HeaderClock clock{kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock};
  return command.output_dir.empty() ? ConvertOne(command, clock) : ConvertIntoFolder(command, clock);
}

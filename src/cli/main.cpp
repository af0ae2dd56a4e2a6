// kelvaro-convert: the converter without a window, for scripts and batches.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_folder.h"
#include "cli/output_name.h"
#include "cli/picture_output.h"
#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "conversion/report/scene_summary.h"
#include "files/file_error.h"
#include "files/file_rules.h"
#include "platform/locale_date_time.h"
#include "platform/program_arguments.h"

namespace {

// The exit statuses that the help text promises: 1 for a scene or folder that failed, 2 for a
// command line that cannot be run.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kNoSceneName = "--name-from-scene needs a scene file, not %s";
constexpr std::string_view kOutputIsThePicture = "-o and --png name one file, %s";
constexpr std::string_view kOwnPicture = "%s would be both the model and its picture";

bool IsStandardInput(const std::string& scene) { return scene == kelvaro::kStandardInputArgument; }

// How messages name the scene.
std::string ShownScene(const std::string& scene) {
  return IsStandardInput(scene) ? std::string(kelvaro::kStandardInputName) : scene;
}

// "SCENE: message", or "SCENE:LINE: reason" where the failure has a line, as
// compilers write it, so that editors can jump there.
void PrintFailure(const std::string& scene, const std::exception& failure) {
  const std::string shown = ShownScene(scene);
  // Only a SceneError knows its line, so the type is looked up at run time; any other exception is
  // reported under the scene's name with its reason, if it has one.
  if (const auto* at_line = dynamic_cast<const kelvaro::SceneError*>(&failure)) {
    std::fprintf(stderr, "%s:%zu: %s\n", kelvaro::VisibleText(shown).c_str(), at_line->line(),
                 kelvaro::VisibleText(kelvaro::ShownMessage(at_line->reason())).c_str());
    return;
  }
  std::fputs(kelvaro::SceneFailureText(shown, kelvaro::MessageWithReason(failure)).c_str(), stderr);
}

// Returns the exit status so that main can report and leave in one statement.
int PrintUsageError(const std::string& message) {
  std::fprintf(stderr, "kelvaro-convert: %s\n%s", kelvaro::VisibleText(message).c_str(), kelvaro::kTryHelp);
  return kExitUsage;
}

// What the user should know about the model beside its result, on standard error.
void PrintNotice(const kelvaro::CommandLine& command, const std::string& scene, const kelvaro::DetectedModel& model) {
  // Unlike the report notice in Convert, this one is printed with -v too; both callers reach it
  // only after the scene's files are written.
  if (command.quiet || model.notice.empty()) return;
  std::fprintf(stderr, "%s: note: %s\n", kelvaro::VisibleText(ShownScene(scene)).c_str(),
               kelvaro::VisibleText(model.notice).c_str());
}

// Shared by the file and the standard input branch of Convert, so --block means the same for both.
kelvaro::ResultKind ResultKindOf(const kelvaro::CommandLine& command) {
  return command.block_only ? kelvaro::ResultKind::kClassic : kelvaro::ResultKind::kWholeModel;
}

// Converts one scene and says on standard error what came of it; failures pass through to the
// caller. This happens before any output is prepared, so a scene that fails later may already have
// its summary or note printed.
kelvaro::SceneController Convert(const kelvaro::CommandLine& command, const std::string& scene,
                                 const kelvaro::HeaderClock& clock) {
  kelvaro::SceneController converted = IsStandardInput(scene)
                                           ? kelvaro::ConvertStandardInput(ResultKindOf(command), clock)
                                           : kelvaro::ConvertScene(scene, ResultKindOf(command), clock);
  // The summary takes the place of the short notice, so -v never prints both. The -q test is
  // needed only in the other branch, as the parser refuses -v together with -q.
  if (command.verbose) {
    const std::string summary =
        kelvaro::SceneSummary(ShownScene(scene), converted.Scene(), converted.Model(), converted.Report());
    std::fprintf(stderr, "%s\n", kelvaro::VisibleText(summary).c_str());
  } else if (const std::string notice = kelvaro::ReportNotice(converted.Report()); !command.quiet && !notice.empty()) {
    std::fprintf(stderr, "%s: note: %s\n", kelvaro::VisibleText(ShownScene(scene)).c_str(),
                 kelvaro::VisibleText(notice).c_str());
  }
  return converted;
}

// The name of the scene's model in --out-dir.
std::string OutputName(const kelvaro::CommandLine& command, const std::string& scene,
                       const kelvaro::SceneController& converted) {
  // Without --name-from-scene the recorded name decides. A scene file without a usable one falls
  // back to its own stem, so castle.pov gives castle.dat; standard input has no stem to fall back
  // on and fails.
  if (!command.name_from_scene) {
    return IsStandardInput(scene) ? kelvaro::StandardInputFileName(converted.Model().FileName())
                                  : kelvaro::OutputFileName(converted.Model().FileName(), scene);
  }
  if (IsStandardInput(scene)) throw kelvaro::Error(kelvaro::FillMessage(kNoSceneName, kelvaro::kStandardInputName));
  // Sub-models make the whole model a file of several files: castle.pov becomes castle.mpd with
  // one sub-model or more and castle.ldr with none. The classic result holds the block alone, so
  // --block gives .ldr either way.
  const bool several_files = !command.block_only && converted.Model().SubmodelCount() > 0;
  return kelvaro::SceneNamedFileName(scene, several_files);
}

// Every file of a scene is prepared before the first is written, so that a scene
// that fails writes none of them.
int ConvertOne(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock) {
  // The parser guarantees exactly one scene here: it refuses an empty list, and a longer one
  // without --out-dir.
  const std::string& scene = command.scenes.front();
  try {
    const kelvaro::SceneController converted = Convert(command, scene, clock);
    // A view into the text that converted holds. PendingOutput needs its text to outlive it, so
    // converted and png have to be declared before the pending files.
    const std::string_view model = converted.Result().Text();
    const std::string png =
        command.picture
            ? kelvaro::PictureOutput(command.picture_width, command.picture_height).Draw(model, ShownScene(scene))
            : std::string();
    // The parser refuses "-o" with an empty name, so an empty output can only mean that the option
    // was not given.
    const bool to_standard_output = command.output.empty() || command.output == "-";
    std::optional<kelvaro::PendingOutput> model_file;
    if (!to_standard_output) model_file.emplace(command.output, scene, model, kelvaro::ExistingEntry::kFollow);
    // Prepared before the model is written, also when the model goes to standard output: a picture
    // file that cannot be prepared then leaves standard output empty.
    std::optional<kelvaro::PendingOutput> picture_file;
    if (command.picture) picture_file.emplace(command.picture_file, scene, png, kelvaro::ExistingEntry::kFollow);
    if (model_file) {
      model_file->Commit();
    } else {
      kelvaro::WriteStandardOutput(model, scene);
    }
    if (picture_file) picture_file->Commit();
    PrintNotice(command, scene, converted.Model());
    return 0;
  } catch (const std::exception& failure) {
    // Any failure of the scene, from reading it to drawing or writing, ends as one message and
    // status 1.
    PrintFailure(scene, failure);
    return kExitFailure;
  }
}

// One scene into the folder: its model and picture names are claimed and every
// file prepared before the first is written.
void ConvertIntoFolder(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock,
                       const std::optional<kelvaro::PictureOutput>& pictures, kelvaro::OutputFolder& folder,
                       const std::string& scene) {
  const kelvaro::SceneController converted = Convert(command, scene, clock);
  // The name is settled and checked first, so a scene that collides with an earlier one fails
  // before its picture is drawn.
  const std::string output = folder.PathOf(OutputName(command, scene, converted));
  folder.ThrowIfWritten(output);
  const std::string picture = pictures ? kelvaro::PictureBeside(output) : std::string();
  if (pictures) {
    // The model's name comes from the scene and may itself end in .png; the picture would then
    // overwrite the model it shows.
    if (kelvaro::NameOneFile(picture, output)) throw kelvaro::Error(kelvaro::FillMessage(kOwnPicture, output));
    folder.ThrowIfWritten(picture);
  }
  const std::string_view model = converted.Result().Text();
  const std::string png = pictures ? pictures->Draw(model, ShownScene(scene)) : std::string();
  // Nothing already in the folder may send the output elsewhere.
  kelvaro::PendingOutput model_file(output, scene, model, kelvaro::ExistingEntry::kRegularOnly);
  std::optional<kelvaro::PendingOutput> picture_file;
  if (pictures) picture_file.emplace(picture, scene, png, kelvaro::ExistingEntry::kRegularOnly);
  model_file.Commit();
  // Remembered only once written, so a scene that fails leaves its name free for a later one. The
  // model is noted before the picture's commit, so it counts as written even if that commit fails.
  folder.Remember(output);
  if (picture_file) {
    picture_file->Commit();
    folder.Remember(picture);
  }
  if (!command.quiet) {
    std::fprintf(stderr, "%s: wrote %s (%zu type-1 lines)\n", kelvaro::VisibleText(ShownScene(scene)).c_str(),
                 kelvaro::VisibleText(output).c_str(), converted.Report().placements);
  }
  PrintNotice(command, scene, converted.Model());
}

// Runs the whole batch: checks the folder once, then hands each scene to the overload above and
// keeps going after failures.
int ConvertIntoFolder(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock) {
  // Optional only so that it can be built inside the try and used after it. A folder that cannot
  // be used ends the run before any scene is read.
  std::optional<kelvaro::OutputFolder> folder;
  try {
    folder.emplace(command.output_dir, command.name_from_scene);
  } catch (const kelvaro::FileError& failure) {
    std::fputs(kelvaro::SceneFailureText("kelvaro-convert", kelvaro::MessageWithReason(failure)).c_str(), stderr);
    return kExitFailure;
  }
  // Built once and shared by all scenes; it stays empty without --png, which is how the overload
  // above knows that no picture is wanted.
  const std::optional<kelvaro::PictureOutput> pictures =
      command.picture ? std::make_optional<kelvaro::PictureOutput>(command.picture_width, command.picture_height)
                      : std::nullopt;
  int status = 0;
  for (const std::string& scene : command.scenes) {
    try {
      ConvertIntoFolder(command, clock, pictures, *folder, scene);
    } catch (const std::exception& failure) {
      PrintFailure(scene, failure);
      // Set but never reset, so one failed scene among many still gives exit status 1.
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace

// Parses, answers --help and --version on standard output, and otherwise converts. Errors thrown
// by the parser become usage errors with status 2, while those of a scene are caught further down
// and give 1.
int main(int argc, char** argv) {
  kelvaro::CommandLine command;
  try {
    command = kelvaro::ParseCommandLine(kelvaro::ProgramArguments(argc, argv));
  } catch (const kelvaro::Error& usage) {
    return PrintUsageError(usage.what());
  }

  switch (command.action) {
    case kelvaro::CommandLine::Action::kHelp:
      std::fputs(kelvaro::HelpText().c_str(), stdout);
      return 0;
    case kelvaro::CommandLine::Action::kVersion:
      std::puts("kelvaro-convert " KELVARO_VERSION);
      return 0;
    case kelvaro::CommandLine::Action::kConvert:
      break;
  }

  // Compared as the file rules compare names, existing files or not.
  if (command.picture && !command.output.empty() && command.output != "-" &&
      kelvaro::NameOneFile(command.output, command.picture_file)) {
    // The parser compares no file names, so this clash is found here, before any scene is read.
    // With --out-dir the test cannot hold, as -o is then refused and output stays empty.
    return PrintUsageError(kelvaro::FillMessage(kOutputIsThePicture, command.output));
  }
  // One clock serves every scene, so the locale's settings are read once for the run.
  const kelvaro::HeaderClock clock{kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock};
  return command.output_dir.empty() ? ConvertOne(command, clock) : ConvertIntoFolder(command, clock);
}

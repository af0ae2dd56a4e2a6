// kelvaro-convert: the converter without a window, for scripts and batches.

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_name.h"
#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "files/file_rules.h"
#include "platform/locale_date_time.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kAlreadyWritten = "%s was already written for an earlier scene";

// "SCENE: message", or "SCENE:LINE: reason" where the failure has a line, as
// compilers write it, so that editors can jump there.
void PrintFailure(const std::string& scene, const std::exception& failure) {
  if (const auto* at_line = dynamic_cast<const kelvaro::SceneError*>(&failure)) {
    std::fprintf(stderr, "%s:%zu: %s\n", scene.c_str(), at_line->line(),
                 kelvaro::ShownMessage(at_line->reason()).c_str());
    return;
  }
  std::fputs(kelvaro::SceneFailureText(scene, failure.what()).c_str(), stderr);
}

// What the user should know about the model beside its result, on standard error.
void PrintNotice(const std::string& scene, const kelvaro::DetectedModel& model) {
  if (!model.notice.empty()) std::fprintf(stderr, "%s: note: %s\n", scene.c_str(), model.notice.c_str());
}

kelvaro::ResultKind ResultKindOf(const kelvaro::CommandLine& command) {
  return command.block_only ? kelvaro::ResultKind::kClassic : kelvaro::ResultKind::kWholeModel;
}

std::size_t CountTypeOneLines(const kelvaro::ResultList& result) {
  std::size_t count = 0;
  for (std::size_t index = 0; index < result.size(); ++index) count += result[index].starts_with("1 ") ? 1 : 0;
  return count;
}

int ConvertOne(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock) {
  const std::string& scene = command.scenes.front();
  try {
    const kelvaro::ConvertedScene converted = kelvaro::ConvertScene(scene, ResultKindOf(command), clock);
    if (command.output.empty() || command.output == "-") {
      kelvaro::WriteStandardOutput(converted.result.Text());
    } else {
      kelvaro::SaveOutputFile(command.output, scene, converted.result.Text(), kelvaro::ExistingEntry::kFollow);
    }
    PrintNotice(scene, converted.model);
    return 0;
  } catch (const std::exception& failure) {
    PrintFailure(scene, failure);
    return kExitFailure;
  }
}

int ConvertIntoFolder(const kelvaro::CommandLine& command, const kelvaro::HeaderClock& clock) {
  int status = 0;
  std::set<std::string> written;
  for (const std::string& scene : command.scenes) {
    try {
      const kelvaro::ConvertedScene converted = kelvaro::ConvertScene(scene, ResultKindOf(command), clock);
      const std::string output =
          kelvaro::JoinPath(command.output_dir, kelvaro::OutputFileName(converted.model.FileName(), scene));
      if (written.contains(output)) throw kelvaro::Error(kelvaro::FillMessage(kAlreadyWritten, output));
      // Nothing already in the folder may send the output elsewhere.
      kelvaro::SaveOutputFile(output, scene, converted.result.Text(), kelvaro::ExistingEntry::kRegularOnly);
      written.insert(output);
      std::fprintf(stderr, "%s: wrote %s (%zu type-1 lines)\n", scene.c_str(), output.c_str(),
                   CountTypeOneLines(converted.result));
      PrintNotice(scene, converted.model);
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
    command = kelvaro::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const kelvaro::Error& usage) {
    std::fprintf(stderr, "kelvaro-convert: %s\n\n%s", usage.what(), kelvaro::kUsage);
    return kExitUsage;
  }

  switch (command.action) {
    case kelvaro::CommandLine::Action::kHelp:
      std::fputs(kelvaro::kUsage, stdout);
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

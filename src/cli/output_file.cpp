/*
 * Writes a scene's result to standard output or prepares it as a file to be committed later. Both
 * ways first refuse an output that is the scene itself, and both pass write errors through
 * NamingWriteErrors, which puts the output's name in front.
 */
#include "cli/output_file.h"

#include <cstdio>
#include <string>

#include "cli/scene_conversion.h"
#include "conversion/error.h"
#include "files/file_rules.h"
#include "platform/file_status.h"

namespace kelvaro {
namespace {

constexpr std::string_view kStandardOutput = "standard output";

[[noreturn]] void ThrowNamedWriteError(std::string_view output, const StreamWriteError& failure) {
  throw FileError(std::string(output) + ": " + failure.what(), failure.reason());
}

bool IsStandardInput(std::string_view scene) { return scene == kStandardInputArgument; }

// The output is checked before the save is prepared: preparing may already open
// or empty what the name leads to.
std::string_view CheckedOutput(std::string_view output, std::string_view scene) {
  // "-" is no path that could be compared, so for standard input the file behind the open stream
  // is compared with the output.
  const bool is_scene =
      IsStandardInput(scene) ? IsStandardStreamFile(StandardStream::kInput, output) : IsSameFile(output, scene);
  if (is_scene) throw Error(FillMessage(kOutputIsTheScene, output));
  return output;
}

// Hands back whatever save returns, so it can wrap the making of a PreparedSave as well as a plain
// write. Exceptions other than StreamWriteError pass unchanged.
template <typename Save>
auto NamingWriteErrors(std::string_view output, Save save) {
  try {
    return save();
  } catch (const StreamWriteError& failure) {
    ThrowNamedWriteError(output, failure);
  }
}

}  // namespace

void WriteStandardOutput(std::string_view text, std::string_view scene) {
  const bool is_scene =
      IsStandardInput(scene) ? AreStandardStreamsOneFile() : IsStandardStreamFile(StandardStream::kOutput, scene);
  if (is_scene) throw Error(FillMessage(kOutputIsTheScene, kStandardOutput));
  NamingWriteErrors(kStandardOutput, [&] { WriteResult(fileno(stdout), text); });
}

// Members are initialized in the order the class declares them, so output_ must stay ahead of
// save_: its initializer holds the check that has to run before PreparedSave touches the file.
PendingOutput::PendingOutput(std::string_view output, std::string_view scene, std::string_view text,
                             ExistingEntry existing)
    : output_(CheckedOutput(output, scene)),
      save_(NamingWriteErrors(output, [&] { return PreparedSave(output, text, existing); })) {}

void PendingOutput::Commit() {
  NamingWriteErrors(output_, [&] { save_.Commit(); });
}

}  // namespace kelvaro

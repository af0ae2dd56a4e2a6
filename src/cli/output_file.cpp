/*
 * Sends finished text to standard output or to a named file, and rethrows a StreamWriteError as an
 * Error whose text begins with the destination's name.
 */
#include "cli/output_file.h"

#include <cstdio>
#include <string>

#include "conversion/error.h"
#include "files/file_rules.h"

namespace kelvaro {
namespace {

[[noreturn]] void ThrowNamedWriteError(std::string_view output, const StreamWriteError& failure) {
  throw Error(std::string(output) + ": " + failure.what());
}

}  // namespace

void WriteStandardOutput(std::string_view text) {
  try {
    WriteResult(fileno(stdout), text);
  } catch (const StreamWriteError& failure) {
    ThrowNamedWriteError("standard output", failure);
  }
}

void SaveOutputFile(std::string_view output, std::string_view scene, std::string_view text, ExistingEntry existing) {
  // Compared before the save starts, so a refused output leaves the scene as it was.
  if (IsSameFile(output, scene)) throw Error(FillMessage(kOutputIsTheScene, output));
  try {
    SaveResultFile(output, text, existing);
  } catch (const StreamWriteError& failure) {
    ThrowNamedWriteError(output, failure);
  }
}

}  // namespace kelvaro

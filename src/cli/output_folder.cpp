/*
 * Checks the --out-dir folder once and keeps a record of the paths written during the run. A
 * caller asks ThrowIfWritten before it writes a path and calls Remember after, both keyed by the
 * lower-case path.
 */
#include "cli/output_folder.h"

#include <utility>

#include "conversion/error.h"
#include "conversion/text/text_replace.h"
#include "files/file_error.h"
#include "files/file_rules.h"
#include "platform/file_status.h"
#include "platform/system_reason.h"

namespace kelvaro {
namespace {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

}  // namespace

OutputFolder::OutputFolder(std::string folder, bool names_from_scene)
    : folder_(std::move(folder)), names_from_scene_(names_from_scene) {
  // Uses the member, since the parameter has already been moved from.
  const std::string message = FillMessage(kCannotWriteIntoFolder, folder_);
  if (!IsExistingFolder(folder_)) {
    throw FileError(message, IsExistingFile(folder_) ? "it is not a folder" : "no such folder");
  }
  if (!MayCreateFilesIn(folder_)) throw FileError(message, LastSystemReason(folder_));
}

std::string OutputFolder::PathOf(std::string_view name) const { return JoinPath(folder_, name); }

void OutputFolder::ThrowIfWritten(const std::string& path) const {
  // After "out/Car.ldr", a second "out/Car.ldr" and "out/car.ldr" both find the same entry; the
  // stored spelling tells which message fits.
  const auto earlier = written_.find(LowerCase(path));
  if (earlier == written_.end()) return;
  std::string message = earlier->second == path ? FillMessage(kAlreadyWritten, path)
                                                : path + FillMessage(kWrittenInOtherCase, earlier->second);
  if (!names_from_scene_) message += kNameFromSceneHint;
  throw Error(message);
}

void OutputFolder::Remember(const std::string& path) { written_.emplace(LowerCase(path), path); }

}  // namespace kelvaro

#pragma once

#include <string>
#include <vector>

namespace kelvaro {

/// What kelvaro-convert was asked to do.
struct CommandLine {
  enum class Action { kConvert, kHelp, kVersion };
  Action action = Action::kConvert;
  std::vector<std::string> scenes;
  std::string output;       ///< -o; "-" or not given (empty) means standard output
  std::string output_dir;   ///< --out-dir; empty when not given
  bool block_only = false;  ///< --block: the classic result of the model's block alone
  /// --name-from-scene: --out-dir names each model after its scene, not its record
  bool name_from_scene = false;
  bool verbose = false;  ///< -v: what each scene gave back, on standard error
  bool quiet = false;    ///< -q: failures only
  /// --png FILE: a picture of the result; with --out-dir, --png takes no value and writes
  /// one picture beside each result.
  bool picture = false;
  std::string picture_file;
  int picture_width = 800;  ///< --size WxH
  int picture_height = 600;
};

/// Reads the arguments after the program name. Throws Error with a short reason
/// for a usage error (unknown option, missing value, wrong number of scenes,
/// options that exclude each other). "-" names standard input, once at most.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The text --help prints: the usage, every option, every writer read and what its
/// scenes lose, LDRAWDIR and the exit statuses.
std::string HelpText();

/// What follows a usage error's one line.
inline constexpr char kTryHelp[] = "Try 'kelvaro-convert --help' for more information.\n";

}  // namespace kelvaro

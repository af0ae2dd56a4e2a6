#include "cli/command_line.h"

#include <algorithm>
#include <string_view>

#include "conversion/error.h"

namespace kelvaro {

const char* const kUsage =
    "Usage: kelvaro-convert [--block] SCENE [-o OUTPUT]\n"
    "       kelvaro-convert [--block] --out-dir DIR SCENE...\n"
    "       kelvaro-convert --png FILE [--size WxH] SCENE\n"
    "\n"
    "Turns a POV-Ray scene written by L3P back into its LDraw model: the whole\n"
    "model, with every sub-model, meta line and geometry line the scene holds.\n"
    "\n"
    "  -o OUTPUT      write the model to OUTPUT (\"-\" or absent: standard output)\n"
    "  --out-dir DIR  write each model into DIR, named after the file the scene records\n"
    "  --block        write the classic result: the model's block alone, as type-1 lines\n"
    "  --png FILE     also draw the result into the picture FILE, with the parts library\n"
    "                 that LDRAWDIR names (without one, each part is a box); with --out-dir,\n"
    "                 --png takes no FILE and writes NAME.png beside each result\n"
    "  --size WxH     the picture's size in pixels (800x600)\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

namespace {

constexpr int kLargestPictureSide = 16384;

int ReadPictureSide(std::string_view text, const std::string& size) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || value > kLargestPictureSide) value = kLargestPictureSide + 1;
    if (value <= kLargestPictureSide) value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLargestPictureSide) throw Error("--size needs WxH, each from 1 to 16384, not " + size);
  return value;
}

std::string TakeValue(const std::vector<std::string>& arguments, std::size_t& index) {
  if (index + 1 >= arguments.size()) throw Error("option " + arguments[index] + " needs a value");
  return arguments[++index];
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool output_given = false;
  bool options_ended = false;
  const bool into_folder = std::find(arguments.begin(), arguments.end(), "--out-dir") != arguments.end();
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (options_ended || argument == "-" || !argument.starts_with('-')) {
      command.scenes.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      command.action = CommandLine::Action::kHelp;
      return command;
    } else if (argument == "--version") {
      command.action = CommandLine::Action::kVersion;
      return command;
    } else if (argument == "-o" || argument == "--output") {
      command.output = TakeValue(arguments, index);
      // An empty name names no file; standard output is asked for with "-".
      if (command.output.empty()) throw Error("-o needs a file name");
      output_given = true;
    } else if (argument == "--block") {
      command.block_only = true;
    } else if (argument == "--out-dir") {
      command.output_dir = TakeValue(arguments, index);
      if (command.output_dir.empty()) throw Error("--out-dir needs a folder");
    } else if (argument == "--png") {
      command.picture = true;
      if (!into_folder) command.picture_file = TakeValue(arguments, index);
      if (!into_folder && command.picture_file.empty()) throw Error("--png needs a file name");
    } else if (argument == "--size") {
      const std::string size = TakeValue(arguments, index);
      const std::size_t cross = size.find('x');
      if (cross == std::string::npos) throw Error("--size needs WxH, each from 1 to 16384, not " + size);
      command.picture_width = ReadPictureSide(std::string_view(size).substr(0, cross), size);
      command.picture_height = ReadPictureSide(std::string_view(size).substr(cross + 1), size);
    } else {
      throw Error("unknown option " + argument);
    }
  }

  if (command.scenes.empty()) throw Error("no scene given");
  if (command.output_dir.empty()) {
    if (command.scenes.size() > 1) throw Error("several scenes need --out-dir");
  } else if (output_given) {
    throw Error("-o and --out-dir exclude each other");
  }
  return command;
}

}  // namespace kelvaro

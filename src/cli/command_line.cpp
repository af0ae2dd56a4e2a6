/*
 * Turns the arguments into a CommandLine and builds the text for --help. ParseCommandLine walks
 * the arguments once from left to right, filling the fields as it goes, and then checks the
 * combinations of options, which are known only once the last argument is read. A usage error
 * leaves as an Error whose text names the option or the value at fault. The help's list of scene
 * writers comes from WritersRead, so it follows that table and not a copy kept here.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <string_view>

#include "conversion/error.h"
#include "conversion/writer_layouts.h"

namespace kelvaro {

std::string HelpText() {
  std::string text =
      "Usage: kelvaro-convert [OPTION]... SCENE [-o OUTPUT]\n"
      "       kelvaro-convert [OPTION]... --out-dir DIR SCENE...\n"
      "\n"
      "Turns a POV-Ray scene written from an LDraw model back into the model: the\n"
      "whole model, with every sub-model, meta line and geometry line the scene\n"
      "holds. A SCENE of \"-\" is read from standard input.\n"
      "\n"
      "  -o, --output OUTPUT  write the model to OUTPUT (\"-\" or absent: standard output)\n"
      "  --out-dir DIR        write each model into DIR, named after the file its scene\n"
      "                       records; a second scene that records the same name, or one\n"
      "                       differing only in case, fails\n"
      "  --name-from-scene    with --out-dir, name each model after its scene instead:\n"
      "                       castle.pov gives castle.mpd, or castle.ldr for one file\n"
      "  --block              write the classic result: the model's block alone, as\n"
      "                       type-1 lines\n"
      "  --png FILE           also draw the result into the picture FILE, with the parts\n"
      "                       library that LDRAWDIR names (without one, each part is a\n"
      "                       box); with --out-dir, --png takes no FILE and writes\n"
      "                       NAME.png beside each result\n"
      "  --size WxH           the picture's size in pixels (800x600)\n"
      "  -v, --verbose        say on standard error what each scene gave back and lost\n"
      "  -q, --quiet          print nothing but failures\n"
      "  -h, --help           show this text\n"
      "  --version            show the version\n"
      "\n"
      "Scenes read, by writer, and what their scenes no longer hold:\n";
  // Each writer gives one line of the form "  NAME (VERSIONS): LOST", placed under the heading
  // that ends the text above.
  for (const WriterRead& writer : WritersRead())
    text += "  " + writer.name + " (" + writer.versions + "): " + writer.lost + "\n";
  text +=
      "\n"
      "Environment:\n"
      "  LDRAWDIR  an LDraw parts library (the folder that holds \"parts\"): LGEO's parts\n"
      "            are named by the file whose title the scene gives, LeoCAD's names\n"
      "            with \"-\" written \"_\" by the library's file\n"
      "\n"
      "Exit status: 0 when every scene was converted; 1 when a scene failed (the\n"
      "others still run, and nothing is written for it); 2 for a usage error.\n";
  return text;
}

namespace {

// Also bounds the arithmetic in ReadPictureSide: a value is multiplied by ten only while it is at
// most 16384, so it never passes 163849 and cannot overflow an int.
constexpr int kLargestPictureSide = 16384;

// Reads one side of WxH; size is the whole value and serves only the message. An empty side stays
// 0 and is refused by the check after the loop, as "x600" shows.
int ReadPictureSide(std::string_view text, const std::string& size) {
  int value = 0;
  for (const char c : text) {
    // 16385 marks a side as bad, and once set it stays, since every later character finds the
    // value above the limit. "80a" goes 8, 80, 16385; "163840" reaches 16384, then 163840, which
    // the final check refuses.
    if (c < '0' || c > '9' || value > kLargestPictureSide) value = kLargestPictureSide + 1;
    if (value <= kLargestPictureSide) value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLargestPictureSide) throw Error("--size needs WxH, each from 1 to 16384, not " + size);
  return value;
}

// Moves the caller's index onto the value, so that the loop's own step goes past it. The value is
// taken whatever it looks like, which lets "-o -" name standard output.
std::string TakeValue(const std::vector<std::string>& arguments, std::size_t& index) {
  if (index + 1 >= arguments.size()) throw Error("option " + arguments[index] + " needs a value");
  return arguments[++index];
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool output_given = false;
  bool options_ended = false;
  bool reads_standard_input = false;
  // Looked up before the loop because --png takes a value only without --out-dir, and --out-dir
  // may come later: in "--png a.pov --out-dir models", a.pov is a scene and not the picture.
  const bool into_folder = std::find(arguments.begin(), arguments.end(), "--out-dir") != arguments.end();
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // Tested before everything else, so "-" means standard input even after "--".
    if (argument == "-") {
      if (reads_standard_input) throw Error("standard input can be read only once");
      reads_standard_input = true;
      command.scenes.push_back(argument);
    } else if (options_ended || !argument.starts_with('-')) {
      command.scenes.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      // Returns at once: later arguments are not looked at and the checks after the loop are
      // skipped, so --help works without a scene. An error in an earlier argument still comes
      // first.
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
    } else if (argument == "--name-from-scene") {
      command.name_from_scene = true;
    } else if (argument == "-v" || argument == "--verbose") {
      command.verbose = true;
    } else if (argument == "-q" || argument == "--quiet") {
      command.quiet = true;
    } else if (argument == "--out-dir") {
      command.output_dir = TakeValue(arguments, index);
      // An empty folder has to be refused here, because from now on an empty output_dir means that
      // --out-dir was not given.
      if (command.output_dir.empty()) throw Error("--out-dir needs a folder");
    } else if (argument == "--png") {
      command.picture = true;
      if (!into_folder) command.picture_file = TakeValue(arguments, index);
      if (!into_folder && command.picture_file.empty()) throw Error("--png needs a file name");
    } else if (argument == "--size") {
      const std::string size = TakeValue(arguments, index);
      // Splits at the first "x": "800x600" gives 800 and 600, while "800x600x2" leaves "600x2",
      // which fails at its "x".
      const std::size_t cross = size.find('x');
      if (cross == std::string::npos) throw Error("--size needs WxH, each from 1 to 16384, not " + size);
      command.picture_width = ReadPictureSide(std::string_view(size).substr(0, cross), size);
      command.picture_height = ReadPictureSide(std::string_view(size).substr(cross + 1), size);
    } else {
      throw Error("unknown option " + argument);
    }
  }

  // These checks wait for the end of the loop since options and scenes may come in any order.
  if (command.scenes.empty()) throw Error("no scene given");
  if (command.verbose && command.quiet) throw Error("-v and -q exclude each other");
  if (command.name_from_scene && command.output_dir.empty()) throw Error("--name-from-scene needs --out-dir");
  if (command.output_dir.empty()) {
    if (command.scenes.size() > 1) throw Error("several scenes need --out-dir");
  } else if (output_given) {
    throw Error("-o and --out-dir exclude each other");
  }
  return command;
}

}  // namespace kelvaro

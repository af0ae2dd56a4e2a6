/*
 * Turns the argument list into a CommandLine in two stages. One pass sorts each argument into a
 * scene or an option, and an option with a value also consumes the argument after it. Checks that
 * involve several options wait until the pass is over, so the order of options and scenes does not
 * matter to them. Help and version requests leave during the pass and skip those checks. Usage
 * errors leave as a thrown Error, so a caller never gets a half-filled command.
 */
#include "cli/command_line.h"

#include <string_view>

#include "conversion/error.h"

namespace kelvaro {

const char* const kUsage =
    "Usage: kelvaro-convert [--block] SCENE [-o OUTPUT]\n"
    "       kelvaro-convert [--block] --out-dir DIR SCENE...\n"
    "\n"
    "Turns a POV-Ray scene written from an LDraw model back into the model: the\n"
    "whole model, with every sub-model, meta line and geometry line the scene holds.\n"
    "\n"
    "Writers it reads, and what each one loses:\n"
    "  L3P 1.3, 1.4            little: colour 24 and names' case come back from L3P's comments\n"
    "  LDView 4.2 to 4.7       empty \"0\" lines, files never placed, the order of triangles\n"
    "  LPub3D's LDView 4.6.1   the same; the step's rotation may be in the placements (noted)\n"
    "  LeoCAD 2018, 2019-21.06 every line but placements, the model's name and sub-models\n"
    "  LeoCAD 23.03 (2023-08 on), 25.09, LPub3D's Visual Editor: the same; the model is\n"
    "                          named after the scene's \"LDraw File\" line\n"
    "  LDCad 1.6               comment lines; colour 24 comes back as 16\n"
    "  python-ldraw ldr2pov    every line but placements, sub-models, the name; colours are\n"
    "                          matched by rgb, so close colours may be taken for each other\n"
    "\n"
    "  -o OUTPUT      write the model to OUTPUT (\"-\" or absent: standard output)\n"
    "  --out-dir DIR  write each model into DIR, named after the file the scene records\n"
    "  --block        write the classic result: the model's block alone, as type-1 lines\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

namespace {

// Moves the caller's index onto the value, so the loop's own increment then steps past it. The
// value is taken as it stands, even with a leading dash: "-o --block" writes to a file named
// "--block".
std::string TakeValue(const std::vector<std::string>& arguments, std::size_t& index) {
  if (index + 1 >= arguments.size()) throw Error("option " + arguments[index] + " needs a value");
  return arguments[++index];
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool output_given = false;
  bool options_ended = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // A lone "-" has to be caught here, before the option branches, or it would end as an unknown
    // option. After "--" even "-x" is a scene.
    if (options_ended || argument == "-" || !argument.starts_with('-')) {
      command.scenes.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      // Returns at once, so no scene is needed. An unknown option standing earlier in the list has
      // already thrown.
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
      // An empty folder name would later read as --out-dir not given, since that is how the checks
      // below and the caller tell the two apart.
      if (command.output_dir.empty()) throw Error("--out-dir needs a folder");
    } else {
      throw Error("unknown option " + argument);
    }
  }

  if (command.scenes.empty()) throw Error("no scene given");
  if (command.output_dir.empty()) {
    // With one output, a second scene would have nowhere to go: "a.pov b.pov" alone fails, while
    // "--out-dir d a.pov b.pov" passes.
    if (command.scenes.size() > 1) throw Error("several scenes need --out-dir");
  } else if (output_given) {
    throw Error("-o and --out-dir exclude each other");
  }
  return command;
}

}  // namespace kelvaro

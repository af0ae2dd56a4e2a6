#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::testing {

/// What a type-1 line may name besides a section of the file.
enum class PartNames {
  /// A library part: a ".dat" file, in any case.
  kLibraryFiles,
  /// Any name; for texts made from arbitrary scenes, whose parts may be called anything.
  kAnyName,
};

/// What keeps a result from being sound text, one text per fault; empty when it
/// is sound: every line ends in CR LF, and no CR, LF or other control character
/// (codes 0 to 31 and 127, the tab included) stands elsewhere.
std::vector<std::string> LineFaults(std::string_view text);

/// What keeps an LDraw text from being a sound whole model, one text per fault;
/// empty when it is sound:
/// - the faults of LineFaults;
/// - every line is empty or of type 0 to 5 with its fields: a colour (a number or
///   "0x" and hex digits), then 12 numbers and a file for type 1, 6 numbers for
///   type 2, 9 for type 3 and 12 for types 4 and 5, each finite;
/// - section names ("0 FILE NAME", "0 !DATA NAME") are not empty and differ
///   without regard to case; with sections, the text opens with one;
/// - every type-1 line names a section or a part;
/// - no section reaches itself through its placements, and every section is
///   reached from the first.
std::vector<std::string> WholeModelFaults(std::string_view text, PartNames parts = PartNames::kLibraryFiles);

}  // namespace kelvaro::testing

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conversion/ldraw/name_set.h"
#include "conversion/ldraw/result_list.h"
#include "conversion/recovered_lines.h"
#include "conversion/report/conversion_report.h"
#include "conversion/scene_layout.h"

namespace kelvaro {

/// Appends "0 // TEXT", a reader's note; a tab in the text becomes a blank, any
/// other control character "\xHH".
void AppendNote(std::string& out, std::string_view text);

/// Writes "1 COL X Y Z  A B C  D E F  G H I   FILE" at out and returns its end: the
/// colour right-aligned in three characters (never cut), each number in the general
/// format with 15 significant digits in a field of four, from the digits a text
/// gave for it where there are any. Writes at most TypeOneLineMaxLength(colour,
/// file) bytes.
char* WriteTypeOneLine(char* out, std::string_view colour, const LDrawNumbers& numbers, std::string_view file,
                       const LDrawNumberDigits& digits = {});
std::size_t TypeOneLineMaxLength(std::string_view colour, std::string_view file);

/// Writes the classic result's lines: one type-1 line per placement, and the
/// reader's notes. The model's other lines are not part of it. With checked, a
/// placement whose line would be no sound LDraw fails (see CheckPlacement);
/// without, each line is written as the placement reads, but a colour or file
/// that holds a control character fails all the same (see CheckVisible). Notes
/// are written as the whole model writes them.
class ClassicWriter final : public RecoveredLineSink {
 public:
  ClassicWriter(ResultList& result, bool checked) : result_(result), checked_(checked) { report_.files = 1; }

  /// What was written so far.
  const ConversionReport& Report() const { return report_; }

  void TakePlacement(const Placement& placement) override;
  void TakeMeta(std::string_view) override {}
  void TakeGeometry(std::string_view) override {}
  void TakeNote(std::string_view text, NoteKind kind) override;

 private:
  ResultList& result_;
  bool checked_;
  ConversionReport report_;
};

/// Writes the whole model, section by section: the main model first, then each of
/// its own files in the order they are first placed, each once. With no such file
/// it is a plain LDraw file; otherwise every section opens with "0 FILE NAME", and
/// every placement of one of them names it as its section does. The header lines
/// (the classic ones, empty line included) follow the main section's own header:
/// its meta lines before its first placement or geometry line.
///
/// Whatever the scene holds, the file is sound LDraw: section names are not empty
/// and differ without regard to case, from each other and from every part placed
/// (a section named like a part is renamed, lines written before included); a
/// comment of the scene stays a comment, never opening a section or turning into
/// another line type; a geometry line that is no sound type-2 to type-5 line is
/// kept as a comment; no line holds a control character but its CR LF (a tab
/// becomes a blank, others are written "\xHH"; a section's name that holds one
/// fails at its block's declaration); and files that place each other in a circle
/// fail.
class WholeModelWriter final : public RecoveredLineSink {
 public:
  WholeModelWriter(const DetectedModel& model, std::vector<std::string> header, ResultList& result);

  /// The next file to write as a section, once the one before it has been read;
  /// false when every file placed so far has its section.
  bool NextSection(std::size_t& block);
  /// Ends the result: the header when the main section gave no place for it, and
  /// the main section's "0 FILE" line when there are others. Throws SceneError at
  /// a placement that makes a file place itself.
  void Finish();
  /// What was written; complete once Finish has returned.
  const ConversionReport& Report() const { return report_; }

  void TakePlacement(const Placement& placement) override;
  void TakeMeta(std::string_view text) override;
  void TakeGeometry(std::string_view line) override;
  void TakeNote(std::string_view text, NoteKind kind) override;

 private:
  struct NameUse {
    std::size_t line;  ///< in the result
    std::size_t slot;
    std::size_t length;  ///< of the name as it was written there
  };
  struct Reference {
    std::size_t from;
    std::size_t to;
    std::size_t scene_line;
  };

  void WriteHeaderOnce();
  std::string UniqueName(std::string_view wanted, std::string_view fallback);
  /// Throws SceneError at the declaration of a block whose name holds a control character.
  void CheckSectionName(std::size_t slot) const;
  void Rename(std::size_t slot);
  void WriteNamedLine(std::size_t slot, std::size_t length);
  void ThrowAtCircle() const;
  void RewriteRenamedLines();

  const DetectedModel& model_;
  std::vector<std::string> header_;
  ResultList& result_;
  /// One name per block, then the main model's when it has no block.
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t, NameHash, NameEqual> slots_;
  /// For each name that was taken, the number its next "_N" form tries first.
  std::unordered_map<std::string, std::size_t, NameHash, NameEqual> next_numbers_;
  NameSet parts_;
  std::size_t main_slot_;
  std::size_t current_;
  std::vector<bool> queued_;
  std::vector<bool> used_;
  std::deque<std::size_t> pending_;
  std::vector<NameUse> name_uses_;
  std::vector<Reference> references_;
  bool renamed_after_use_ = false;
  bool header_written_ = false;
  bool sections_ = false;
  ConversionReport report_;
};

}  // namespace kelvaro

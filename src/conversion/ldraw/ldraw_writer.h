#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/ldraw/result_list.h"
#include "conversion/recovered_lines.h"
#include "conversion/scene_layout.h"

namespace kelvaro {

/// Appends "0 // TEXT", a reader's note.
void AppendNote(std::string& out, std::string_view text);

/// Writes "1 COL X Y Z  A B C  D E F  G H I   FILE" at out and returns its end: the
/// colour right-aligned in three characters (never cut), each number in the general
/// format with 15 significant digits in a field of four. Writes at most
/// TypeOneLineMaxLength(colour, file) bytes.
char* WriteTypeOneLine(char* out, std::string_view colour, const LDrawNumbers& numbers, std::string_view file);
std::size_t TypeOneLineMaxLength(std::string_view colour, std::string_view file);

/// Writes the classic result's lines: one type-1 line per placement, and the
/// reader's notes. The model's other lines are not part of it.
class ClassicWriter final : public RecoveredLineSink {
 public:
  explicit ClassicWriter(ResultList& result) : result_(result) {}

  void TakePlacement(const Placement& placement) override;
  void TakeMeta(std::string_view) override {}
  void TakeGeometry(std::string_view) override {}
  void TakeNote(std::string_view text) override;

 private:
  ResultList& result_;
};

/// Writes the whole model, section by section: the main model first, then each of
/// its own files in the order they are first placed, each once. With no such file
/// it is a plain LDraw file; otherwise every section opens with "0 FILE NAME", and
/// every placement of one of them names it as its section does. The header lines
/// (the classic ones, empty line included) follow the main section's own header:
/// its meta lines before its first placement or geometry line.
class WholeModelWriter final : public RecoveredLineSink {
 public:
  WholeModelWriter(const DetectedModel& model, std::vector<std::string> header, ResultList& result);

  /// The next file to write as a section, once the one before it has been read;
  /// false when every file placed so far has its section.
  bool NextSection(std::size_t& block);
  /// Ends the result: the header when the main section gave no place for it, and
  /// the main section's "0 FILE" line when there are others.
  void Finish();

  void TakePlacement(const Placement& placement) override;
  void TakeMeta(std::string_view text) override;
  void TakeGeometry(std::string_view line) override;
  void TakeNote(std::string_view text) override;

 private:
  void WriteHeaderOnce();

  const DetectedModel& model_;
  std::vector<std::string> header_;
  ResultList& result_;
  std::vector<bool> queued_;
  std::deque<std::size_t> pending_;
  bool header_written_ = false;
  bool sections_ = false;
};

}  // namespace kelvaro

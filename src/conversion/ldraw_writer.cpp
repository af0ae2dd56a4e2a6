/*
 * Turns placements, notes, geometry and metas into LDraw lines appended to a ResultList.
 * ClassicWriter writes each piece as it comes, while WholeModelWriter also queues the blocks that
 * placements refer to. NextSection hands that queue out one block at a time and opens its section,
 * whose placements may queue more. Finish belongs after the last section, since it puts a line
 * before all others.
 */
#include "conversion/ldraw_writer.h"

#include <tuple>

#include "conversion/layouts/scene_search.h"
#include "conversion/line_scanner.h"
#include "conversion/number_text.h"

namespace kelvaro {
namespace {

constexpr std::string_view kFileMeta = "FILE ";
constexpr std::string_view kNoFileMeta = "NOFILE";

// The section's own "0 FILE" lines are written by the writer, once per section.
bool StartsASection(std::string_view meta_text) {
  const std::string_view text = TrimBlanks(meta_text);
  // The blank in kFileMeta keeps "FILENAME x" from matching, while "NOFILE" has to be the whole
  // text.
  return text.starts_with(kFileMeta) || text == kNoFileMeta;
}

}  // namespace

void AppendTypeOneLine(std::string& out, std::string_view colour, const LDrawNumbers& numbers, std::string_view file) {
  out += "1 ";
  // Right-aligned in three characters but never cut: cutting would turn colour
  // 1234 into 123 and a direct colour 0x2FF0000 into 0x2.
  AppendField(out, colour, 3);
  // The numbers go into one piece of memory first, and into the line at once.
  char fields[std::tuple_size_v<LDrawNumbers> * (2 + kMaxNumberFieldLength)];
  char* end = fields;
  for (std::size_t field = 0; field < numbers.size(); ++field) {
    *end++ = ' ';
    // Fields 3, 6 and so on get a second blank, setting off groups of three; the 2 added to each
    // field's length in the buffer makes room for both.
    if (field % 3 == 0 && field != 0) *end++ = ' ';
    end = WriteNumberField(end, numbers[field]);
  }
  out.append(fields, static_cast<std::size_t>(end - fields));
  out += "   ";
  out += file;
}

void AppendNote(std::string& out, std::string_view text) {
  out += "0 // ";
  out += text;
}

void ClassicWriter::TakeNote(std::string_view text) {
  result_.AppendLine([&](std::string& out) { AppendNote(out, text); });
}

void ClassicWriter::TakePlacement(const Placement& placement) {
  result_.AppendLine([&](std::string& out) { AppendTypeOneLine(out, placement.colour, placement.numbers, placement.file); });
}

WholeModelWriter::WholeModelWriter(const DetectedModel& model, std::vector<std::string> header, ResultList& result)
    : model_(model), header_(std::move(header)), result_(result), queued_(model.blocks.size(), false) {
  // Marked from the start, so that a placement of the main block never queues it as a section of
  // its own.
  if (model.main_index) queued_[*model.main_index] = true;
}

bool WholeModelWriter::NextSection(std::size_t& block) {
  WriteHeaderOnce();
  if (pending_.empty()) return false;
  block = pending_.front();
  // Sections come out in the order in which their blocks were first placed.
  pending_.pop_front();
  sections_ = true;
  result_.AppendLine([&](std::string& out) {
    out += "0 ";
    out += kFileMeta;
    out += model_.blocks[block].name;
  });
  return true;
}

void WholeModelWriter::Finish() {
  WriteHeaderOnce();
  // Without further sections the result stays a plain file that needs no "0 FILE" line.
  if (!sections_) return;
  const std::string main_name =
      model_.main_index ? model_.blocks[*model_.main_index].name : std::string(RecordedBaseName(model_.recorded_name));
  result_.PushFront("0 " + std::string(kFileMeta) + main_name);
}

void WholeModelWriter::TakePlacement(const Placement& placement) {
  WriteHeaderOnce();
  std::string_view file = placement.file;
  if (placement.block) {
    file = model_.blocks[*placement.block].name;
    // A block placed five times gives five type 1 lines but one section; the mark also ends the
    // chain when blocks place each other.
    if (!queued_[*placement.block]) {
      queued_[*placement.block] = true;
      pending_.push_back(*placement.block);
    }
  }
  result_.AppendLine([&](std::string& out) { AppendTypeOneLine(out, placement.colour, placement.numbers, file); });
}

void WholeModelWriter::TakeMeta(std::string_view text) {
  if (StartsASection(text)) return;
  result_.AppendLine([&](std::string& out) {
    // The text brings its own blank: " STEP" gives "0 STEP".
    out += '0';
    out += text;
  });
}

void WholeModelWriter::TakeGeometry(std::string_view line) {
  WriteHeaderOnce();
  result_.push_back(line);
}

void WholeModelWriter::TakeNote(std::string_view text) {
  WriteHeaderOnce();
  result_.AppendLine([&](std::string& out) { AppendNote(out, text); });
}

void WholeModelWriter::WriteHeaderOnce() {
  if (header_written_) return;
  header_written_ = true;
  for (const std::string& line : header_) result_.push_back(line);
}

}  // namespace kelvaro

#include "conversion/ldraw/ldraw_writer.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "conversion/layouts/scene_search.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr std::string_view kFileMeta = "FILE ";
constexpr std::string_view kNoFileMeta = "NOFILE";

constexpr std::size_t kColourWidth = 3;

char* Copy(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The section's own "0 FILE" lines are written by the writer, once per section.
bool StartsASection(std::string_view meta_text) {
  const std::string_view text = TrimBlanks(meta_text);
  return text.starts_with(kFileMeta) || text == kNoFileMeta;
}

}  // namespace

char* WriteTypeOneLine(char* out, std::string_view colour, const LDrawNumbers& numbers, std::string_view file) {
  *out++ = '1';
  *out++ = ' ';
  // Right-aligned in three characters but never cut: cutting would turn colour
  // 1234 into 123 and a direct colour 0x2FF0000 into 0x2.
  for (std::size_t width = colour.size(); width < kColourWidth; ++width) *out++ = ' ';
  out = Copy(out, colour);
  for (std::size_t field = 0; field < numbers.size(); ++field) {
    *out++ = ' ';
    if (field % 3 == 0 && field != 0) *out++ = ' ';
    out = WriteNumberField(out, numbers[field]);
  }
  out = Copy(out, "   ");
  return Copy(out, file);
}

std::size_t TypeOneLineMaxLength(std::string_view colour, std::string_view file) {
  return 2 + std::max(colour.size(), kColourWidth) + std::tuple_size_v<LDrawNumbers> * (2 + kMaxNumberFieldLength) + 3 +
         file.size();
}

void AppendNote(std::string& out, std::string_view text) {
  out += "0 // ";
  out += text;
}

void ClassicWriter::TakeNote(std::string_view text) {
  result_.AppendLine([&](std::string& out) { AppendNote(out, text); });
}

void ClassicWriter::TakePlacement(const Placement& placement) {
  result_.AppendLineOfAtMost(TypeOneLineMaxLength(placement.colour, placement.file), [&](char* out) {
    return WriteTypeOneLine(out, placement.colour, placement.numbers, placement.file);
  });
}

WholeModelWriter::WholeModelWriter(const DetectedModel& model, std::vector<std::string> header, ResultList& result)
    : model_(model), header_(std::move(header)), result_(result), queued_(model.blocks.size(), false) {
  if (model.main_index) queued_[*model.main_index] = true;
}

bool WholeModelWriter::NextSection(std::size_t& block) {
  WriteHeaderOnce();
  if (pending_.empty()) return false;
  block = pending_.front();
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
  if (!sections_) return;
  const std::string main_name =
      model_.main_index ? model_.blocks[*model_.main_index].name : std::string(model_.FileName());
  result_.PushFront("0 " + std::string(kFileMeta) + main_name);
}

void WholeModelWriter::TakePlacement(const Placement& placement) {
  WriteHeaderOnce();
  std::string_view file = placement.file;
  if (placement.block) {
    file = model_.blocks[*placement.block].name;
    if (!queued_[*placement.block]) {
      queued_[*placement.block] = true;
      pending_.push_back(*placement.block);
    }
  }
  result_.AppendLineOfAtMost(TypeOneLineMaxLength(placement.colour, file), [&](char* out) {
    return WriteTypeOneLine(out, placement.colour, placement.numbers, file);
  });
}

void WholeModelWriter::TakeMeta(std::string_view text) {
  if (StartsASection(text)) return;
  result_.AppendLine([&](std::string& out) {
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

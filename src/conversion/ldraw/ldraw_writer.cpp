#include "conversion/ldraw/ldraw_writer.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "conversion/error.h"
#include "conversion/ldraw/ldraw_line_check.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kFileMeta = "FILE ";
constexpr std::string_view kFileKeyword = "FILE";
constexpr std::string_view kNoFileMeta = "NOFILE";
constexpr std::string_view kDataMeta = "!DATA";
// The name of a file the scene gives no name.
constexpr std::string_view kFallbackName = "model.ldr";

constexpr std::size_t kColourWidth = 3;

// An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
char* Copy(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Scene text as a line of the result holds it: a tab as a blank, every other
// control character as "\xHH", for besides CR LF some readers end a line at VT,
// FF and the like.
void AppendLineText(std::string& out, std::string_view text) {
  for (std::size_t tab = text.find('\t'); tab != std::string_view::npos; tab = text.find('\t')) {
    AppendVisibleText(out, text.substr(0, tab));
    out += ' ';
    text.remove_prefix(tab + 1);
  }
  AppendVisibleText(out, text);
}

// What parts a meta line's words for some reader: a blank, or a control character
// such as VT or FF.
bool PartsWords(char c) { return IsBlank(c) || IsControl(c); }

}  // namespace

char* WriteTypeOneLine(char* out, std::string_view colour, const LDrawNumbers& numbers, std::string_view file,
                       const LDrawNumberDigits& digits) {
  *out++ = '1';
  *out++ = ' ';
  // Right-aligned in three characters but never cut: cutting would turn colour
  // 1234 into 123 and a direct colour 0x2FF0000 into 0x2.
  for (std::size_t width = colour.size(); width < kColourWidth; ++width) *out++ = ' ';
  out = Copy(out, colour);
  for (std::size_t field = 0; field < numbers.size(); ++field) {
    *out++ = ' ';
    if (field % 3 == 0 && field != 0) *out++ = ' ';
    out = WriteNumberField(out, numbers[field], digits[field]);
  }
  out = Copy(out, "   ");
  return Copy(out, file);
}

// An upper bound, not the exact length: two blanks are counted for every number, though most have
// one before them. The other terms are "1 ", the padded colour and the three blanks before the
// file. A change to the layout in WriteTypeOneLine must be matched here, as the result list is
// told this size before the line is written.
std::size_t TypeOneLineMaxLength(std::string_view colour, std::string_view file) {
  return 2 + std::max(colour.size(), kColourWidth) + std::tuple_size_v<LDrawNumbers> * (2 + kMaxNumberFieldLength) + 3 +
         file.size();
}

void AppendNote(std::string& out, std::string_view text) {
  out += "0 // ";
  AppendLineText(out, text);
}

namespace {

void CountNote(NoteKind kind, ConversionReport& report) {
  ++report.notes;
  if (kind == NoteKind::kColourByValue) ++report.colours_by_value;
  if (kind == NoteKind::kUnknownColour) ++report.unknown_colours;
  if (kind == NoteKind::kPieceLeftOut) ++report.pieces_left_out;
}

}  // namespace

void ClassicWriter::TakeNote(std::string_view text, NoteKind kind) {
  CountNote(kind, report_);
  result_.AppendLine([&](std::string& out) { AppendNote(out, text); });
}

void ClassicWriter::TakePlacement(const Placement& placement) {
  if (checked_) {
    CheckPlacement(placement);
  } else {
    CheckVisible(placement);
  }
  ++report_.placements;
  result_.AppendLineOfAtMost(TypeOneLineMaxLength(placement.colour, placement.file), [&](char* out) {
    return WriteTypeOneLine(out, placement.colour, placement.numbers, placement.file, placement.digits);
  });
}

WholeModelWriter::WholeModelWriter(const DetectedModel& model, std::vector<std::string> header, ResultList& result)
    : model_(model),
      header_(std::move(header)),
      result_(result),
      names_(model.blocks.size() + 1),
      main_slot_(model.main_index.value_or(model.blocks.size())),
      current_(main_slot_),
      queued_(names_.size(), false),
      used_(names_.size(), false) {
  queued_[main_slot_] = true;
  // The main model keeps its name before any other file does. Without a block of
  // its own, a recorded name that no line may hold gives way to the fallback.
  const std::string_view recorded = HoldsControl(model.FileName()) ? std::string_view() : model.FileName();
  const std::string_view main_name =
      main_slot_ < model.blocks.size() ? std::string_view(model.blocks[main_slot_].name) : recorded;
  names_[main_slot_] = UniqueName(main_name, recorded.empty() ? kFallbackName : recorded);
  slots_.emplace(names_[main_slot_], main_slot_);
  for (std::size_t block = 0; block < model.blocks.size(); ++block) {
    if (block == main_slot_) continue;
    names_[block] = UniqueName(model.blocks[block].name, kFallbackName);
    slots_.emplace(names_[block], block);
  }
}

std::string WholeModelWriter::UniqueName(std::string_view wanted, std::string_view fallback) {
  std::string name(TrimBlanks(wanted));
  if (name.empty()) name = fallback;
  const auto free = [&](const std::string& candidate) {
    return !slots_.contains(candidate) && !parts_.contains(candidate);
  };
  if (free(name)) return name;
  // A name once taken stays taken (a renamed section's name is a part's), so each
  // name goes on from the number it reached: thousands of files of one name cost
  // no more than thousands of names.
  std::size_t& number = next_numbers_.try_emplace(name, 2).first->second;
  for (;; ++number) {
    std::string candidate = NumberedName(name, number);
    if (free(candidate)) {
      ++number;
      return candidate;
    }
  }
}

void WholeModelWriter::CheckSectionName(std::size_t slot) const {
  // A name from a scene's comment, or decoded from "_0A_", would break its lines.
  if (slot < model_.blocks.size() && HoldsControl(names_[slot]))
    ThrowAtLine(model_.blocks[slot].lines.first - 1, ControlInNameReason(names_[slot]));
}

// Runs after the part's name has entered parts_, so UniqueName cannot give the old name back. The
// old key is erased while names_ still holds it. Lines already written keep the old name until
// Finish.
void WholeModelWriter::Rename(std::size_t slot) {
  slots_.erase(names_[slot]);
  names_[slot] = UniqueName(names_[slot], kFallbackName);
  slots_.emplace(names_[slot], slot);
  if (used_[slot]) renamed_after_use_ = true;
}

bool WholeModelWriter::NextSection(std::size_t& block) {
  WriteHeaderOnce();
  if (pending_.empty()) return false;
  block = pending_.front();
  pending_.pop_front();
  sections_ = true;
  ++report_.files;
  current_ = block;
  used_[block] = true;
  name_uses_.push_back({result_.size(), block, names_[block].size()});
  result_.AppendLine([&](std::string& out) {
    out += "0 ";
    out += kFileMeta;
    out += names_[block];
  });
  return true;
}

void WholeModelWriter::Finish() {
  WriteHeaderOnce();
  ThrowAtCircle();
  if (renamed_after_use_) RewriteRenamedLines();
  if (!sections_) {
    report_.files = 1;
    return;
  }
  ++report_.files;
  CheckSectionName(main_slot_);
  result_.PushFront("0 " + std::string(kFileMeta) + names_[main_slot_]);
}

// Each path entry holds a file and the index of its next placement to follow. If a places b and b
// places a, the second placement meets a still open and throws at its scene line. A file that is
// done may be met again, since two files may both place a third. The explicit path keeps deep
// nesting off the call stack.
void WholeModelWriter::ThrowAtCircle() const {
  std::vector<std::vector<const Reference*>> placed(names_.size());
  for (const Reference& reference : references_) placed[reference.from].push_back(&reference);
  // Depth first from the main model; a placement of a file still open on the path closes a circle.
  enum class State : unsigned char { kUnseen, kOpen, kDone };
  std::vector<State> state(names_.size(), State::kUnseen);
  std::vector<std::pair<std::size_t, std::size_t>> path = {{main_slot_, 0}};
  state[main_slot_] = State::kOpen;
  while (!path.empty()) {
    auto& [slot, next] = path.back();
    if (next == placed[slot].size()) {
      state[slot] = State::kDone;
      path.pop_back();
      continue;
    }
    // The index is advanced before push_back below, which may move the path's storage and leave
    // slot and next dangling.
    const Reference& reference = *placed[slot][next++];
    if (state[reference.to] == State::kOpen)
      ThrowAtLine(reference.scene_line,
                  "placing \"" + QuotedText(names_[reference.to]) + "\" here makes a file of the model place itself");
    if (state[reference.to] == State::kUnseen) {
      state[reference.to] = State::kOpen;
      path.push_back({reference.to, 0});
    }
  }
}

void WholeModelWriter::RewriteRenamedLines() {
  ResultList rewritten;
  rewritten.ReserveText(result_.Text().size());
  // Uses are recorded as lines are appended, at most one per line, so they ascend and one forward
  // pass matches them all.
  std::size_t use = 0;
  for (std::size_t index = 0; index < result_.size(); ++index) {
    const std::string_view line = result_[index];
    if (use < name_uses_.size() && name_uses_[use].line == index) {
      const NameUse& named = name_uses_[use++];
      rewritten.AppendLine([&](std::string& out) {
        // The name ends its line, so cutting the length it had when written leaves the rest
        // untouched, whatever the new name's length.
        out += line.substr(0, line.size() - named.length);
        out += names_[named.slot];
      });
    } else {
      rewritten.push_back(line);
    }
  }
  result_ = std::move(rewritten);
}

void WholeModelWriter::TakePlacement(const Placement& placement) {
  // A placement that fails leaves the result as the lines before it made it.
  CheckPlacement(placement);
  WriteHeaderOnce();
  ++report_.placements;
  std::string_view file = placement.file;
  if (placement.block) {
    const std::size_t slot = *placement.block;
    references_.push_back({current_, slot, placement.line});
    if (!queued_[slot]) {
      queued_[slot] = true;
      pending_.push_back(slot);
    }
    used_[slot] = true;
    CheckSectionName(slot);
    file = names_[slot];
    name_uses_.push_back({result_.size(), slot, file.size()});
  } else if (!parts_.contains(file)) {
    parts_.emplace(file);
    // A section named like a part would take its place in every reader.
    const auto section = slots_.find(file);
    if (section != slots_.end()) Rename(section->second);
  }
  result_.AppendLineOfAtMost(TypeOneLineMaxLength(placement.colour, file), [&](char* out) {
    return WriteTypeOneLine(out, placement.colour, placement.numbers, file, placement.digits);
  });
}

void WholeModelWriter::TakeMeta(std::string_view text) {
  // The keyword as the most lenient reader sees it, VT and FF taken for blanks.
  const auto start = std::find_if_not(text.begin(), text.end(), PartsWords);
  const std::string_view rest(start, text.end());
  const std::string_view keyword(start, std::find_if(start, text.end(), PartsWords));
  // The writer opens each section itself.
  if (EqualsIgnoringCase(keyword, kFileKeyword) || EqualsIgnoringCase(keyword, kNoFileMeta)) return;
  if (EqualsIgnoringCase(keyword, kDataMeta)) {
    result_.AppendLine([&](std::string& out) { AppendNote(out, TrimBlanks(rest)); });
    return;
  }
  result_.AppendLine([&](std::string& out) {
    out += '0';
    // "//1 ..." stays a comment, never a line of type 01.
    if (!text.empty() && !IsBlank(text.front())) out += ' ';
    AppendLineText(out, text);
  });
}

void WholeModelWriter::TakeGeometry(std::string_view line) {
  WriteHeaderOnce();
  if (IsGeometryLine(line)) {
    // A sound geometry line holds no control character but its tabs.
    result_.AppendLine([&](std::string& out) { AppendLineText(out, line); });
  } else {
    ++report_.dropped;
    result_.AppendLine([&](std::string& out) { AppendNote(out, line); });
  }
}

void WholeModelWriter::TakeNote(std::string_view text, NoteKind kind) {
  WriteHeaderOnce();
  CountNote(kind, report_);
  result_.AppendLine([&](std::string& out) { AppendNote(out, text); });
}

void WholeModelWriter::WriteHeaderOnce() {
  if (header_written_) return;
  header_written_ = true;
  for (const std::string& line : header_) result_.push_back(line);
}

}  // namespace kelvaro

#include "conversion/text/source_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "conversion/text/line_breaks.h"

namespace kelvaro {
namespace {

// Calls on_break(at) for each CR, LF or zero byte of the text, in order, until it
// returns false.
template <typename OnBreak>
void ForEachLineBreak(const char* text, std::size_t size, OnBreak on_break) {
  std::size_t at = 0;
  for (; size - at >= kLineBreakWidth; at += kLineBreakWidth) {
    for (std::uint32_t bits = LineBreakBits(text + at); bits != 0; bits &= bits - 1) {
      if (!on_break(at + static_cast<std::size_t>(std::countr_zero(bits)))) return;
    }
  }
  for (; at < size; ++at) {
    const char byte = text[at];
    if ((byte == '\r' || byte == '\n' || byte == '\0') && !on_break(at)) return;
  }
}

// Lines of scenes are rarely shorter on average; where they are, the tables grow.
constexpr std::size_t kShortLine = 32;

constexpr std::size_t kBatch = 256;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

SourceList SourceList::FromBytes(LargeBuffer bytes, std::size_t size) {
  SourceList list;
  const char* const begin = bytes.data();
  const char* end = begin + size;

  // Room for the lines of a typical scene, so that the tables are rarely copied;
  // memory of them that no line reaches is never touched.
  list.starts_.reserve(size / kShortLine + 1);
  list.first_bytes_.reserve(size / kShortLine + 1);
  // Lines go to the tables a batch at a time: the split's own stores then go to
  // local memory, and its state can stay in registers.
  std::array<std::size_t, kBatch> batch_starts;
  std::array<char, kBatch> batch_first_bytes;
  std::size_t batched = 0;
  const auto flush = [&] {
    std::memcpy(list.starts_.Extend(batched), batch_starts.data(), batched * sizeof(std::size_t));
    std::memcpy(list.first_bytes_.Extend(batched), batch_first_bytes.data(), batched);
    batched = 0;
  };
  const auto add_line = [&](const char* start) {
    batch_starts[batched] = static_cast<std::size_t>(start - begin);
    batch_first_bytes[batched] = *start;
    if (++batched == kBatch) flush();
  };
  const char* const first_line =
      begin + (std::string_view(begin, size).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
  if (first_line != end && *first_line != '\0') add_line(first_line);
  ForEachLineBreak(begin, size, [&](std::size_t at) {
    const char byte = begin[at];
    if (byte == '\0') {
      end = begin + at;
      // A zero byte in a line's middle stands on the line already listed.
      const bool starts_line = begin + at == first_line || begin[at - 1] == '\r' || begin[at - 1] == '\n';
      list.zero_byte_line_ = list.starts_.size() + batched - (starts_line ? 0 : 1);
      return false;
    }
    // CR LF is one line end: the line begins after the LF. A line end just before
    // the end of the text begins no line.
    const char* const next = begin + at + 1;
    if (next != end && *next != '\0' && !(byte == '\r' && *next == '\n')) add_line(next);
    return true;
  });
  flush();
  list.bytes_ = std::move(bytes);
  list.size_ = static_cast<std::size_t>(end - begin);
  return list;
}

SourceList SourceList::FromText(std::string_view text) {
  LargeBuffer bytes(text.size());
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return FromBytes(std::move(bytes), text.size());
}

SourceList SourceList::FromLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return FromText(text);
}

std::optional<std::size_t> SourceList::NextLineStartingWith(char byte, std::size_t first) const {
  if (first >= first_bytes_.size()) return std::nullopt;
  const void* found = std::memchr(first_bytes_.data() + first, byte, first_bytes_.size() - first);
  if (found == nullptr) return std::nullopt;
  return static_cast<std::size_t>(static_cast<const char*>(found) - first_bytes_.data());
}

}  // namespace kelvaro

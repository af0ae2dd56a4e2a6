#include "conversion/source_list.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kelvaro {
namespace {

// The first CR or LF from `from` on, or `end`. Each byte value is searched with
// memchr, and a found position is kept until the split passes it, so a file with
// LF alone never searches for CR twice.
class LineEndFinder {
 public:
  LineEndFinder(const char* begin, const char* end) : end_(end), cr_(Find(begin, '\r')), lf_(Find(begin, '\n')) {}

  const char* Next(const char* from) {
    if (cr_ != end_ && cr_ < from) cr_ = Find(from, '\r');
    if (lf_ != end_ && lf_ < from) lf_ = Find(from, '\n');
    return std::min(cr_, lf_);
  }

 private:
  const char* Find(const char* from, char c) const {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end_ - from));
    return found == nullptr ? end_ : static_cast<const char*>(found);
  }

  const char* end_;
  const char* cr_;
  const char* lf_;
};

// Lines of scenes are rarely shorter on average; where they are, the tables grow.
constexpr std::size_t kShortLine = 32;

// The text is split a block at a time, so that the searches for the zero byte, CR
// and LF read memory that the first of them brought into the cache, instead of
// each passing over a scene of many megabytes.
constexpr std::size_t kBlock = std::size_t{64} << 10;
constexpr std::size_t kBatch = 256;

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
  for (const char* block = begin; block < end;) {
    // The byte after the block is searched too: a line end at the block's last
    // byte begins a line there, unless the text ends there.
    const std::size_t left = static_cast<std::size_t>(end - block);
    if (const void* zero = std::memchr(block, '\0', std::min(left, kBlock + 1))) end = static_cast<const char*>(zero);
    const char* const block_end = block + std::min({left, kBlock, static_cast<std::size_t>(end - block)});
    if (block == begin && begin != end) add_line(begin);
    LineEndFinder finder(block, block_end);
    for (const char* at = finder.Next(block); at != block_end; at = finder.Next(at + 1)) {
      const char* const next = at + 1;
      // CR LF is one line end: the line begins after the LF.
      if (next != end && !(*at == '\r' && *next == '\n')) add_line(next);
    }
    block = block_end;
  }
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

std::string_view SourceList::Line(std::size_t index) const {
  const char* const text = bytes_.data();
  const std::size_t start = starts_[index];
  std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : size_;
  // A line holds no CR or LF, so those before the next start are its line end:
  // CR LF, a lone LF or a lone CR.
  if (end > start && text[end - 1] == '\n') --end;
  if (end > start && text[end - 1] == '\r') --end;
  return std::string_view(text + start, end - start);
}

std::optional<std::size_t> SourceList::NextLineStartingWith(char byte, std::size_t first) const {
  if (first >= first_bytes_.size()) return std::nullopt;
  const void* found = std::memchr(first_bytes_.data() + first, byte, first_bytes_.size() - first);
  if (found == nullptr) return std::nullopt;
  return static_cast<std::size_t>(static_cast<const char*>(found) - first_bytes_.data());
}

}  // namespace kelvaro

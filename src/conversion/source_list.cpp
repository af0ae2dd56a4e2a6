#include "conversion/source_list.h"

#include <algorithm>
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

// Lines of scenes are rarely shorter on average; where they are, the table grows.
constexpr std::size_t kShortLine = 32;

}  // namespace

SourceList SourceList::FromBytes(LargeBuffer bytes, std::size_t size) {
  SourceList list;
  if (size == 0) return list;
  const char* const begin = bytes.data();
  if (const void* zero = std::memchr(begin, '\0', size)) size = static_cast<std::size_t>(static_cast<const char*>(zero) - begin);
  const char* const end = begin + size;

  // Room for the lines of a typical scene, so that the table is rarely copied;
  // memory of it that no line reaches is never touched.
  list.starts_.reserve(size / kShortLine + 1);
  LineEndFinder finder(begin, end);
  for (const char* cursor = begin; cursor != end;) {
    list.starts_.push_back(static_cast<std::size_t>(cursor - begin));
    cursor = finder.Next(cursor);
    if (cursor != end && *cursor == '\r') ++cursor;
    if (cursor != end && *cursor == '\n') ++cursor;
  }
  list.bytes_ = std::move(bytes);
  list.size_ = size;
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

std::optional<std::size_t> SourceList::LineStartingAt(std::size_t offset) const {
  // Only the first byte and those after a CR or LF can begin a line.
  if (offset >= size_) return std::nullopt;
  if (offset != 0 && bytes_.data()[offset - 1] != '\n' && bytes_.data()[offset - 1] != '\r') return std::nullopt;
  const std::size_t* const found = std::lower_bound(starts_.begin(), starts_.end(), offset);
  if (found == starts_.end() || *found != offset) return std::nullopt;
  return static_cast<std::size_t>(found - starts_.begin());
}

}  // namespace kelvaro

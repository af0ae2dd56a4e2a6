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

std::size_t CountLineFeeds(const char* begin, const char* end) {
  std::size_t count = 0;
  for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
    ++count;
  return count;
}

}  // namespace

SourceList SourceList::FromBytes(SceneBytes bytes, std::size_t size) {
  SourceList list;
  if (size == 0) return list;
  const char* const begin = bytes.get();
  if (const void* zero = std::memchr(begin, '\0', size)) size = static_cast<std::size_t>(static_cast<const char*>(zero) - begin);
  const char* const end = begin + size;

  // Counting first spares the copies of a growing vector on big scenes.
  list.starts_.reserve(CountLineFeeds(begin, end) + 1);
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
  SceneBytes bytes(new char[text.size()], [](char* data) { delete[] data; });
  std::memcpy(bytes.get(), text.data(), text.size());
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
  const char* const text = bytes_.get();
  const std::size_t start = starts_[index];
  std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : size_;
  // A line holds no CR or LF, so those before the next start are its line end:
  // CR LF, a lone LF or a lone CR.
  if (end > start && text[end - 1] == '\n') --end;
  if (end > start && text[end - 1] == '\r') --end;
  return std::string_view(text + start, end - start);
}

}  // namespace kelvaro

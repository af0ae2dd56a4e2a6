/*
 * Keeps a result as one growing text plus the offset at which each line starts. A line's end is
 * not stored: it follows from the next start, or from the text's end for the last line. The two
 * arrays must therefore change together.
 */
#include "conversion/ldraw/result_list.h"

#include <new>

namespace kelvaro {
namespace {

void CopyLine(char* out, std::string_view line, std::string_view line_end) {
  // An empty line may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!line.empty()) std::memcpy(out, line.data(), line.size());
  std::memcpy(out + line.size(), line_end.data(), line_end.size());
}

}  // namespace

std::string_view ResultList::operator[](std::size_t index) const {
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
  return Text().substr(starts_[index], end - starts_[index] - kLineEnd.size());
}

std::vector<std::string> ResultList::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (std::size_t index = 0; index < size(); ++index) lines.emplace_back((*this)[index]);
  return lines;
}

void ResultList::clear() {
  text_.clear();
  starts_.clear();
}

void ResultList::ReserveText(std::size_t bytes) {
  try {
    text_.reserve(bytes);
  } catch (const std::bad_alloc&) {
    // Only a hint: the text grows as lines come.
  }
}

void ResultList::push_back(std::string_view line) {
  // A line of this result itself moves when the text grows.
  const std::string_view text = Text();
  const bool own = !line.empty() && line.data() >= text.data() && line.data() < text.data() + text.size();
  const std::size_t own_offset = own ? static_cast<std::size_t>(line.data() - text.data()) : 0;
  char* const out = text_.Extend(line.size() + kLineEnd.size());
  if (own) line = Text().substr(own_offset, line.size());
  CopyLine(out, line, kLineEnd);
  starts_.push_back(static_cast<std::size_t>(out - text_.data()));
}

void ResultList::PushFront(std::string_view line) {
  const std::size_t shift = line.size() + kLineEnd.size();
  CopyLine(text_.ExtendAtFront(shift), line, kLineEnd);
  // The old text now lies further back, by 4 bytes when "ab" is put in front.
  for (std::size_t index = 0; index < starts_.size(); ++index) starts_[index] += shift;
  *starts_.ExtendAtFront(1) = 0;
}

}  // namespace kelvaro

/*
 * Finds lines through starts_, the offset in text_ where each begins, so both must change
 * together.
 */
#include "conversion/result_list.h"

namespace kelvaro {

std::string_view ResultList::operator[](std::size_t index) const {
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
  return std::string_view(text_).substr(starts_[index], end - starts_[index] - 2);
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

void ResultList::push_back(std::string_view line) {
  AppendLine([line](std::string& text) { text += line; });
}

void ResultList::PushFront(std::string_view line) {
  const std::size_t shift = line.size() + 2;
  text_.insert(0, "\r\n");
  text_.insert(0, line);
  // Old offsets move before the new 0 goes in, which must stay unshifted.
  for (std::size_t& start : starts_) start += shift;
  starts_.insert(starts_.begin(), 0);
}

}  // namespace kelvaro

#include "conversion/source_list.h"

#include <algorithm>

namespace kelvaro {

SourceList SourceList::FromText(std::string text) {
  SourceList list;
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);

  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* cursor = begin;
  while (cursor != end) {
    const char* stop = cursor;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
    list.spans_.push_back({static_cast<std::size_t>(cursor - begin), static_cast<std::size_t>(stop - cursor)});
    cursor = stop;
    if (cursor != end && *cursor == '\r') ++cursor;
    if (cursor != end && *cursor == '\n') ++cursor;
  }
  list.spans_.shrink_to_fit();
  list.selected_.assign(list.spans_.size(), 0);
  list.text_ = std::move(text);
  return list;
}

SourceList SourceList::FromLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return FromText(std::move(text));
}

void SourceList::SelectRange(std::size_t first, std::size_t end) {
  std::fill(selected_.begin() + static_cast<std::ptrdiff_t>(first), selected_.begin() + static_cast<std::ptrdiff_t>(end), 1);
}

void SourceList::ClearSelection() { std::fill(selected_.begin(), selected_.end(), 0); }

}  // namespace kelvaro

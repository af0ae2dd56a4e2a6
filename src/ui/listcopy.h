#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

class QListView;

namespace kelvaro {

/// Gives a list Ctrl+C (the platform's copy keys): the selected lines, in list order,
/// whole and byte for byte as Latin-1, one a line, go to the clipboard. The line for
/// a row comes from the list the window owns, not from the view, which shows only
/// the start of a long line.
void AddLineCopy(QListView& list, std::function<std::string_view(std::size_t)> line_at);

}  // namespace kelvaro

#include "ui/linelistmodel.h"

#include "ui/textbytes.h"

namespace kelvaro {

namespace {

// A row shows at most this many bytes of its line: the lists give back lines of
// 4095 characters whole, and laying out and drawing a longer one, up to a line of
// 100 MB, would freeze the window at every repaint.
constexpr std::size_t kShownLength = 4095;

std::string_view LineAt(const SourceList& lines, std::size_t index) { return lines.Line(index); }
std::string_view LineAt(const ResultList& lines, std::size_t index) { return lines[index]; }

}  // namespace

template <typename List>
LineListModel<List>::LineListModel(const List& lines, QObject* parent) : QAbstractListModel(parent), lines_(lines) {}

template <typename List>
void LineListModel<List>::Change(const std::function<void()>& change) {
  beginResetModel();
  // The views must hear the end of the reset whichever way the change leaves.
  struct EndReset {
    LineListModel& model;
    ~EndReset() { model.endResetModel(); }
  } end_reset{*this};
  change();
}

template <typename List>
int LineListModel<List>::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

template <typename List>
QVariant LineListModel<List>::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  return LineText(LineAt(lines_, static_cast<std::size_t>(index.row())).substr(0, kShownLength));
}

template class LineListModel<SourceList>;
template class LineListModel<ResultList>;

}  // namespace kelvaro

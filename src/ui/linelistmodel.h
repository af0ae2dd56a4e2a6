#pragma once

#include <QAbstractListModel>
#include <functional>

#include "conversion/ldraw/result_list.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

/// A read-only list model over lines the window owns (its SourceList or ResultList),
/// one row per line, shown byte for byte up to its first 4095 bytes. The model keeps
/// no copy: a million lines cost the views nothing until they are drawn.
template <typename List>
class LineListModel final : public QAbstractListModel {
 public:
  LineListModel(const List& lines, QObject* parent);

  /// Runs a change of the lines; the views see it as one reset, also when the
  /// change throws part way.
  void Change(const std::function<void()>& change);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const List& lines_;
};

using SourceListModel = LineListModel<SourceList>;
using ResultListModel = LineListModel<ResultList>;

extern template class LineListModel<SourceList>;
extern template class LineListModel<ResultList>;

}  // namespace kelvaro

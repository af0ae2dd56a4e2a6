/*
 * Adds a copy action to a list view that collects the selected rows, fetches each line through the
 * given callback and puts the joined text on the clipboard.
 */
#include "ui/listcopy.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <algorithm>

#include "ui/textbytes.h"

namespace kelvaro {

void AddLineCopy(QListView& list, std::function<std::string_view(std::size_t)> line_at) {
  auto* copy = new QAction(QStringLiteral("Copy"), &list);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  // The callback is kept inside the connection and runs at each copy, so whatever it refers to
  // must live as long as the list.
  QObject::connect(copy, &QAction::triggered, &list, [&list, line_at = std::move(line_at)] {
    QModelIndexList rows = list.selectionModel()->selectedRows();
    // The selection need not come in row order.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::string text;
    for (const QModelIndex& row : rows) {
      text += line_at(static_cast<std::size_t>(row.row()));
      text += '\n';
    }
    QGuiApplication::clipboard()->setText(LineText(text));
  });
  list.addAction(copy);
}

}  // namespace kelvaro

#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string_view>

#include "ui/windowdialogs.h"

namespace kelvaro {

/// The dialog that asks where to save the result. It keeps the name and the filter
/// of its last confirmed use, and opens in the folder that the last completed load
/// gave it (empty before the first: the dialog chooses).
class SaveDialog final : public QObject {
  Q_OBJECT

 public:
  explicit SaveDialog(QObject* parent);

  /// Sets the folder the dialog opens in next, from a folder text (see InitialFolder).
  void SetInitialDir(std::string_view folder);

  /// What the dialog opens with next.
  const FileDialogSetup& Setup() const { return setup_; }

  /// Runs the dialog; the chosen name exactly as the dialog gives it (no extension
  /// added), or nothing when the user cancels, which leaves name and filter as they were.
  /// Until a name was confirmed, the dialog proposes the given one (when there is one)
  /// with the filter of its extension.
  std::optional<QString> Execute(QWidget* parent, WindowDialogs& dialogs, const QString& proposal = {});

 private:
  FileDialogSetup setup_;
};

}  // namespace kelvaro

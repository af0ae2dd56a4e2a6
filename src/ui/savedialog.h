#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ui/windowdialogs.h"

namespace kelvaro {

/// The dialog that asks where to save the result. It keeps the name and the filter
/// of its last confirmed use while the same scene stays loaded, and opens in the
/// folder of the last completed load (empty before the first: the dialog chooses).
class SaveDialog final : public QObject {
  Q_OBJECT

 public:
  explicit SaveDialog(QObject* parent);

  /// A load of the scene completed: the dialog opens in its folder next (see
  /// InitialFolder). A name confirmed for another scene is not proposed for this one,
  /// whose own file it would replace.
  void SceneLoaded(std::string_view scene);

  /// What the dialog opens with next.
  const FileDialogSetup& Setup() const { return setup_; }

  /// Runs the dialog; the chosen name exactly as the dialog gives it (no extension
  /// added), or nothing when the user cancels, which leaves name and filter as they were.
  /// Until a name was confirmed, the dialog proposes the given one (when there is one)
  /// with the filter of its extension.
  std::optional<QString> Execute(QWidget* parent, WindowDialogs& dialogs, const QString& proposal = {});

 private:
  FileDialogSetup setup_;
  /// The scene of the last completed load.
  std::string scene_;
};

}  // namespace kelvaro

#pragma once

#include <QLineEdit>
#include <QStringList>
#include <string>

#include "ui/windowdialogs.h"

class QMenu;

namespace kelvaro {

/// A line edit for the name of a scene file, with a browse button at its right end
/// that Alt+Down also opens, and beside it a button (Alt+Up) that lists the scenes
/// loaded last. Its change event is QLineEdit::textChanged, which fires
/// at every change of the text (typing, cut, paste, undo, a browsed name) and not
/// when the text is set to what it already holds.
class FilenameEdit final : public QLineEdit {
  Q_OBJECT

 public:
  FilenameEdit(WindowDialogs& dialogs, QWidget* parent);

  /// The file name the text stands for (see FileNameOfText), as the file system takes it.
  std::string FileName() const;

  /// Opens the browse dialog in the folder of the current name, when that exists,
  /// with the name preset; a confirmed name becomes the text (see SetChosenName),
  /// and the dialog opens in that name's folder the next time. The focus returns
  /// to the edit whether the dialog was confirmed or cancelled.
  void Browse();

  /// Sets the text to a chosen file name, between double quotes when it holds a
  /// blank, so that FileName gives the name back. A changed text runs the change
  /// event at once.
  void SetChosenName(const QString& name);

  /// The scenes the recent scenes' button lists, the latest first.
  void SetRecentScenes(const QStringList& scenes);
  /// Opens the list of recent scenes under the edit; choosing one sets the text as
  /// a browsed name does (see SetChosenName) and emits NameChosen.
  void ShowRecentScenes();
  QMenu* RecentScenesMenu() const { return recent_; }

  /// What the browse dialog opens with next.
  const FileDialogSetup& BrowseSetup() const { return browse_; }
  /// Where the browse dialog opens next when the text names no folder of its own.
  void SetBrowseFolder(const QString& folder) { browse_.initial_folder = folder; }

 signals:
  /// The browse dialog was confirmed; the chosen name is the text, and any load it
  /// started has run.
  void NameChosen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WindowDialogs& dialogs_;
  FileDialogSetup browse_;
  QMenu* recent_;
};

}  // namespace kelvaro

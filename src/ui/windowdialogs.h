#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kelvaro {

/// What a file dialog opens with, and what it keeps from one confirmed use to the next.
struct FileDialogSetup {
  QString title;           ///< empty: the platform's own title
  QStringList filters;     ///< "Description (pattern)" entries, as Qt reads them
  int filter_index = 1;    ///< 1-based: the entry offered first
  QString initial_folder;  ///< empty: the dialog chooses
  QString file_name;       ///< proposed in the name field
};

/// A name the user confirmed, with the filter in use at that moment.
struct FileDialogChoice {
  QString file_name;
  int filter_index = 1;
};

/// The modal dialogs of the window. The program shows the system's; tests give
/// scripted answers, so that no test waits for a person.
class WindowDialogs {
 public:
  virtual ~WindowDialogs() = default;

  /// A file-open dialog that also accepts a typed name of a missing file; nothing when cancelled.
  virtual std::optional<FileDialogChoice> OpenFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
  /// A file-save dialog that adds no extension and asks, in the platform's own
  /// words, before it gives the name of an existing file: a declined question goes
  /// back to the dialog. Nothing when cancelled.
  virtual std::optional<FileDialogChoice> SaveFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
  /// A dialog that chooses an existing folder; nothing when cancelled.
  virtual std::optional<QString> ExistingFolder(QWidget* parent, const FileDialogSetup& setup) = 0;
  /// A failure report: an error icon, the title, the text and one OK button.
  virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;
  /// A note about the program: an information icon, the title, the text and one OK button.
  virtual void ShowAbout(QWidget* parent, const QString& title, const QString& text) = 0;
};

}  // namespace kelvaro

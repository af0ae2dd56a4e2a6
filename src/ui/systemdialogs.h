#pragma once

#include "ui/windowdialogs.h"

namespace kelvaro {

/// The window's dialogs as the platform shows them: QFileDialog and QMessageBox.
class SystemDialogs final : public WindowDialogs {
 public:
  std::optional<FileDialogChoice> OpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
  std::optional<FileDialogChoice> SaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
  std::optional<QString> ExistingFolder(QWidget* parent, const FileDialogSetup& setup) override;
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;
  void ShowAbout(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace kelvaro

#pragma once

#include <QString>
#include <optional>

#include "ui/windowdialogs.h"

namespace kelvaro {

/// Dialogs for a benchmark: every question is cancelled and failures are counted,
/// not shown, since a message box would wait for a person and a benchmark that
/// fails must say so.
class CountingDialogs final : public WindowDialogs {
 public:
  std::optional<FileDialogChoice> OpenFileName(QWidget*, const FileDialogSetup&) override { return std::nullopt; }
  std::optional<FileDialogChoice> SaveFileName(QWidget*, const FileDialogSetup&) override { return std::nullopt; }
  std::optional<QString> ExistingFolder(QWidget*, const FileDialogSetup&) override { return std::nullopt; }
  void ShowError(QWidget*, const QString&, const QString& text) override {
    last_error = text;
    ++failures;
  }
  void ShowAbout(QWidget*, const QString&, const QString&) override {}

  QString last_error;
  int failures = 0;
};

}  // namespace kelvaro

/*
 * Shows the window's questions and messages as modal dialogs, each returning once the user has
 * answered. Opening and saving differ only in the accept mode and share RunFileDialog, which
 * carries the setup into the dialog and the choice back out; a cancelled dialog gives nothing.
 */
#include "ui/systemdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace kelvaro {

namespace {

std::optional<FileDialogChoice> RunFileDialog(QFileDialog& dialog, const FileDialogSetup& setup) {
  if (!setup.title.isEmpty()) dialog.setWindowTitle(setup.title);
  // Any name is taken, also one of a missing file: the window decides what it means.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(setup.filters);
  // The index counts from 1. One out of range selects no filter here, and the dialog keeps its own
  // first choice.
  if (setup.filter_index >= 1 && setup.filter_index <= setup.filters.size()) {
    dialog.selectNameFilter(setup.filters[setup.filter_index - 1]);
  }
  if (!setup.initial_folder.isEmpty()) dialog.setDirectory(setup.initial_folder);
  dialog.selectFile(setup.file_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Turned back into an index from 1, so the choice can serve as the next setup. If the dialog
  // reports a filter that is not in the list, the index asked for is kept.
  const qsizetype used = setup.filters.indexOf(dialog.selectedNameFilter());
  return FileDialogChoice{dialog.selectedFiles().first(), used < 0 ? setup.filter_index : static_cast<int>(used) + 1};
}

}  // namespace

std::optional<FileDialogChoice> SystemDialogs::OpenFileName(QWidget* parent, const FileDialogSetup& setup) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  return RunFileDialog(dialog, setup);
}

std::optional<FileDialogChoice> SystemDialogs::SaveFileName(QWidget* parent, const FileDialogSetup& setup) {
  QFileDialog dialog(parent);
  // The dialog's own question guards an existing file: the name proposed may be
  // the model the scene was made from, lying beside it.
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return RunFileDialog(dialog, setup);
}

std::optional<QString> SystemDialogs::ExistingFolder(QWidget* parent, const FileDialogSetup& setup) {
  // Qt returns an empty string when the user cancels.
  const QString folder = QFileDialog::getExistingDirectory(parent, setup.title, setup.initial_folder);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void SystemDialogs::ShowError(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
  // Otherwise Qt guesses the format, and a message holding something like a tag could be shown as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void SystemDialogs::ShowAbout(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  // Replaces the information icon with the window's own; parent is used here and must not be null.
  box.setIconPixmap(parent->windowIcon().pixmap(64));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace kelvaro

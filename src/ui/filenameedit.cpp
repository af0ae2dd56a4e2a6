#include "ui/filenameedit.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

#include "files/file_rules.h"
#include "ui/filenametext.h"
#include "ui/textbytes.h"

namespace kelvaro {

FilenameEdit::FilenameEdit(WindowDialogs& dialogs, QWidget* parent) : QLineEdit(parent), dialogs_(dialogs) {
  browse_.title = QStringLiteral("Browse");
  // The pairs of "Pov files (*.pov)|*.pov|All files (*.*)|*.*"; Qt reads each
  // pattern from the parentheses of its description.
  browse_.filters = {QStringLiteral("Pov files (*.pov)"), QStringLiteral("All files (*.*)")};
  // A folder of the Windows machine the tool was made on; where it does not exist
  // the dialog chooses.
  browse_.initial_folder = QStringLiteral("c:\\orvel\\pov");
  QAction* browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
  browse->setToolTip(QStringLiteral("Browse (Alt+Down)"));
  connect(browse, &QAction::triggered, this, &FilenameEdit::Browse);

  recent_ = new QMenu(this);
  recent_->setObjectName(QStringLiteral("RecentScenes"));
  QAction* recent = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  recent->setObjectName(QStringLiteral("RecentScenesButton"));
  recent->setToolTip(QStringLiteral("Recent scenes (Alt+Up)"));
  connect(recent, &QAction::triggered, this, &FilenameEdit::ShowRecentScenes);
  SetRecentScenes({});
}

void FilenameEdit::SetRecentScenes(const QStringList& scenes) {
  recent_->clear();
  for (const QString& scene : scenes) {
    // The name as text, not a mnemonic: "&" in a file name stays as it is.
    QAction* item = recent_->addAction(QString(scene).replace(QLatin1Char('&'), QStringLiteral("&&")));
    connect(item, &QAction::triggered, this, [this, scene] {
      SetChosenName(scene);
      emit NameChosen();
    });
  }
  if (scenes.isEmpty()) recent_->addAction(QStringLiteral("No scene loaded yet"))->setEnabled(false);
}

void FilenameEdit::ShowRecentScenes() { recent_->popup(mapToGlobal(rect().bottomLeft())); }

std::string FilenameEdit::FileName() const { return FileNameOfText(FileNameBytes(text())); }

void FilenameEdit::Browse() {
  const std::string proposal = FileName();
  // An invalid proposal leaves the folder and the preset name of the last browse.
  if (IsValidFileName(proposal)) {
    const std::string folder = FolderOfPath(proposal);
    if (IsExistingFolder(folder)) browse_.initial_folder = FileNameText(InitialFolder(folder));
    const bool has_file_part = IsValidFileName(std::string_view(proposal).substr(folder.size()));
    browse_.file_name = has_file_part ? FileNameText(proposal) : QString();
  }

  const std::optional<FileDialogChoice> choice = dialogs_.OpenFileName(this, browse_);
  setFocus(Qt::OtherFocusReason);
  if (!choice) return;

  browse_.file_name = FileNameText(FileNameBytes(choice->file_name));
  browse_.filter_index = choice->filter_index;
  SetChosenName(choice->file_name);
  browse_.initial_folder = FileNameText(InitialFolder(FolderOfPath(FileNameBytes(choice->file_name))));
  emit NameChosen();
}

void FilenameEdit::SetChosenName(const QString& name) { setText(FileNameText(QuotedFileName(FileNameBytes(name)))); }

void FilenameEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
    Browse();
    return;
  }
  if (event->key() == Qt::Key_Up && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
    ShowRecentScenes();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace kelvaro

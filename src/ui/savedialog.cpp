#include "ui/savedialog.h"

#include "files/file_rules.h"
#include "ui/textbytes.h"

namespace kelvaro {

SaveDialog::SaveDialog(QObject* parent) : QObject(parent) {
  // The pairs of "LDRAW Files (*.dat)|*.dat|All Files (*.*)|*.*", then the types of
  // the whole model, after them so that the filter offered first stays the same; Qt
  // reads each pattern from the parentheses of its description.
  setup_.filters = {QStringLiteral("LDRAW Files (*.dat)"), QStringLiteral("All Files (*.*)"),
                    QStringLiteral("LDraw multi-part model (*.mpd)"), QStringLiteral("LDraw model (*.ldr)")};
}

void SaveDialog::SceneLoaded(std::string_view scene) {
  setup_.initial_folder = FileNameText(InitialFolder(FolderOfPath(scene)));
  if (scene == scene_) return;
  scene_ = scene;
  setup_.file_name.clear();
  setup_.filter_index = 1;
}

std::optional<QString> SaveDialog::Execute(QWidget* parent, WindowDialogs& dialogs, const QString& proposal) {
  FileDialogSetup asked = setup_;
  if (asked.file_name.isEmpty() && !proposal.isEmpty()) {
    asked.file_name = proposal;
    // The filter whose pattern the proposal matches; "All Files" for any other.
    const QString extension = proposal.mid(proposal.lastIndexOf(QLatin1Char('.')));
    asked.filter_index = 2;
    for (qsizetype index = 0; index < asked.filters.size(); ++index) {
      if (asked.filters[index].endsWith(QStringLiteral("(*") + extension + QLatin1Char(')'), Qt::CaseInsensitive)) {
        asked.filter_index = static_cast<int>(index) + 1;
      }
    }
  }
  const std::optional<FileDialogChoice> choice = dialogs.SaveFileName(parent, asked);
  if (!choice) return std::nullopt;
  setup_.file_name = choice->file_name;
  setup_.filter_index = choice->filter_index;
  return choice->file_name;
}

}  // namespace kelvaro

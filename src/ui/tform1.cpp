/*
 * Turns the window's input events into steps on one SceneController, scene_, whose lines and
 * result back both lists. A new text in the edit runs the longest path: load, select the model's
 * block, convert, then remember the folder and the name. Rescan, the check box and the library
 * button enter that path further on or start it again. Handlers call each other directly and let
 * failures pass, so that one throw ends the whole sequence; Dispatch, around the outermost
 * handler, catches it and shows it.
 */
#include "ui/tform1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <exception>
#include <limits>
#include <optional>

#include "conversion/error.h"
#include "files/file_rules.h"
#include "files/result_file.h"
#include "files/source_file.h"
#include "ui/aboutbox.h"
#include "ui/applicationtitle.h"
#include "ui/librarysearch.h"
#include "ui/listcopy.h"
#include "ui/textbytes.h"
#include "ui/windowsettings.h"

namespace kelvaro {

namespace {

/// The first local file that a drag carries.
std::optional<QString> DroppedFile(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return std::nullopt;
}

/// Keeps a list from repainting and shows the busy cursor while a step runs; both
/// come back also when the step fails. The list is redrawn once at the end.
class BusyList {
 public:
  explicit BusyList(QWidget* list) : list_(list) {
    list_->setUpdatesEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyList() {
    list_->setUpdatesEnabled(true);
    QGuiApplication::restoreOverrideCursor();
  }
  // A copy would restore the override cursor a second time, and Qt keeps those cursors on a stack.
  BusyList(const BusyList&) = delete;
  BusyList& operator=(const BusyList&) = delete;

 private:
  QWidget* list_;
};

}  // namespace

// The order matters. scene_ is declared before the models, so it exists when their initializers
// call it. The controls must exist before the tab order and the connections name them, and since
// ConnectHandlers follows the creation steps, setting the remembered check mark there starts no
// conversion.
TForm1::TForm1(WindowDialogs& dialogs, HeaderClock clock, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      clock_(std::move(clock)),
      source_model_(new SourceListModel(scene_.Scene(), this)),
      result_model_(new ResultListModel(scene_.Result(), this)) {
  SetUpWindow();
  CreateSourceArea();
  CreateResultArea();
  LayOutAreas();
  SetUpKeyboard();
  ConnectHandlers();
  PlaceAsDesigned();
}

void TForm1::SetUpKeyboard() {
  // Every control, in the order it stands on the screen; typing goes to the edit.
  const QList<QWidget*> order = {FilenameEdit1, ListBox1,     SpeedButton3, SpeedButton2,
                                 CheckBox1,     SpeedButton4, ListBox2};
  for (qsizetype index = 1; index < order.size(); ++index) setTabOrder(order[index - 1], order[index]);
  FilenameEdit1->setFocus(Qt::OtherFocusReason);

  AddLineCopy(*ListBox1, [this](std::size_t row) { return scene_.Scene().Line(row); });
  AddLineCopy(*ListBox2, [this](std::size_t row) { return scene_.Result()[row]; });

  const auto on_key = [this](QKeySequence keys, auto action) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
  };
  on_key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FilenameEdit1->Browse(); });
  on_key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Dispatch(&TForm1::SpeedButton2Click); });
  on_key(QKeySequence(Qt::Key_F5), [this] { Dispatch(&TForm1::SpeedButton3Click); });
  on_key(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { Dispatch(&TForm1::SpeedButton4Click); });
  on_key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
  on_key(QKeySequence(Qt::Key_F1), [this] { Dispatch(&TForm1::ShowAbout); });
}

void TForm1::ConnectHandlers() {
  // textChanged, unlike textEdited, also fires when code sets the text, so a name need not be
  // typed to be loaded.
  connect(FilenameEdit1, &QLineEdit::textChanged, this, [this] { Dispatch(&TForm1::FilenameEdit1Change); });
  connect(FilenameEdit1, &QLineEdit::returnPressed, this, [this] { Dispatch(&TForm1::FilenameEdit1Return); });
  connect(FilenameEdit1, &FilenameEdit::NameChosen, this, [this] { Dispatch(&TForm1::FilenameEdit1Browsed); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton3Click); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton2Click); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { Dispatch(&TForm1::CheckBox1Click); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton4Click); });
}

void TForm1::FilenameEdit1Change() {
  // The text does not change during the sequence, so every step sees this name.
  const std::string name = FilenameEdit1->FileName();
  // A half-typed name usually names no file; it is passed over in silence and the scene loaded
  // before stays.
  if (!IsExistingFile(name)) return;
  LoadSourceFile(name);
  AutoSelectModel();
  // Called directly, not through Dispatch: a failed conversion leaves this method too, and the
  // folder and the recent scenes below stay as they were.
  SpeedButton3Click();
  SaveDialog1->SceneLoaded(name);
  const QString folder = FileNameText(InitialFolder(FolderOfPath(name)));
  FilenameEdit1->SetBrowseFolder(folder);
  RememberSceneFolder(folder);
  FilenameEdit1->SetRecentScenes(
      RememberRecentScene(QDir::toNativeSeparators(QFileInfo(FileNameText(name)).absoluteFilePath())));
}

void TForm1::SpeedButton3Click() {
  Selection selection;
  for (const QItemSelectionRange& range : ListBox1->selectionModel()->selection()) {
    // Qt's bottom() is the last row itself, while Add is given the row after it: selected rows 4
    // to 6 go in as 4 and 7.
    selection.Add(static_cast<std::size_t>(range.top()), static_cast<std::size_t>(range.bottom()) + 1);
  }
  const ResultKind kind = CheckBox1->isChecked() ? ResultKind::kWholeModel : ResultKind::kClassic;
  try {
    result_model_->Change([&] { scene_.Convert(selection, kind, FilenameEdit1->FileName(), clock_); });
  } catch (const SceneError& stop) {
    // The message box comes first, as for any failure; the bar and the list then
    // show where the result ends.
    const QModelIndex line = source_model_->index(static_cast<int>(stop.line() - 1));
    ListBox1->scrollTo(line, QAbstractItemView::PositionAtCenter);
    // NoUpdate moves only the current row. The selection stays, so the next Rescan converts the
    // same lines.
    ListBox1->selectionModel()->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
    ShowConversion();
    throw;
  }
  ShowConversion();
}

void TForm1::SpeedButton2Click() {
  const std::optional<QString> name = SaveDialog1->Execute(this, dialogs_, FileNameText(scene_.ProposedSaveName()));
  if (!name) return;
  const std::string file = FileNameBytes(*name);
  // A failed write throws past the next line, so "Saved" appears only after the write has
  // returned.
  SaveResultFile(file, scene_.Result().Text());
  StatusBar1->showMessage(QStringLiteral("Saved ") + FileNameText(file));
}

void TForm1::CheckBox1Click() {
  // Remembered before converting, so the choice is kept even when the conversion throws.
  RememberWholeModel(CheckBox1->isChecked());
  SpeedButton3Click();
}

void TForm1::SpeedButton4Click() {
  FileDialogSetup setup;
  setup.title = QStringLiteral("LDraw parts library");
  if (library_) setup.initial_folder = FileNameText(library_->Folder());
  const std::optional<QString> folder = dialogs_.ExistingFolder(this, setup);
  if (!folder) return;
  RememberLibraryFolder(*folder);
  ReadLibrary();
  // The library reaches the scene only through Load, so the whole load sequence runs, not just a
  // Rescan. It selects the model's block anew.
  FilenameEdit1Change();
}

void TForm1::FilenameEdit1Return() {
  if (!SayWhenNoScene()) FilenameEdit1Change();
}

// Gives only the message; loading is left to the textChanged handler, so the returned value is not
// needed here.
void TForm1::FilenameEdit1Browsed() { SayWhenNoScene(); }

bool TForm1::SayWhenNoScene() {
  const std::string name = FilenameEdit1->FileName();
  if (IsExistingFile(name)) return false;
  const QString shown = FileNameText(name);
  StatusBar1->showMessage(name.empty()             ? QStringLiteral("No scene named")
                          : IsExistingFolder(name) ? shown + QStringLiteral(" is a folder, not a scene file")
                                                   : shown + QStringLiteral(" names no file"));
  return true;
}

void TForm1::ShowAbout() { dialogs_.ShowAbout(this, QStringLiteral("About Kelvaro"), AboutText()); }

// Needs SpeedButton4 for the tool tip, so CreateResultArea calls it after making that button. When
// no library is found, library_ is emptied, even if it held one before.
void TForm1::ReadLibrary() {
  const std::optional<FoundLibrary> found = FindLibrary(LibraryPlacesHere());
  library_ = found ? std::optional(PartLibraryFolder(FileNameBytes(found->folder))) : std::nullopt;
  SpeedButton4->setToolTip(LibraryToolTip(found));
}

void TForm1::Dispatch(void (TForm1::*handler)()) {
  try {
    (this->*handler)();
  } catch (const std::exception& failure) {
    const std::string title = ApplicationTitle(FileNameBytes(QCoreApplication::applicationFilePath()));
    dialogs_.ShowError(this, FileNameText(title), MessageText(ShownMessage(failure.what())));
  }
}

void TForm1::LoadSourceFile(const std::string& name) {
  // Read aside first: a file that cannot be read leaves the list and its selection.
  SourceList loaded;
  // The qualification is needed: inside the class the bare name finds this method, which hides the
  // function of the namespace.
  kelvaro::LoadSourceFile(name, loaded);
  // A list view counts its rows in an int; a scene of more lines does not fit in it.
  if (loaded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw Error(std::string(kUnableToInsertLine));
  }
  // Clears the old scene's name now; AutoSelectModel sets the new one after the load.
  SetInputName({});
  const BusyList busy(ListBox1);
  // scene_ backs both lists, so Load runs inside the Change of each model. The scene gets a plain
  // pointer to the library, null when there is none; library_ keeps the ownership.
  source_model_->Change([&] {
    result_model_->Change([&] {
      scene_.Load(std::move(loaded), name, SceneOrigin{name, library_ ? &*library_ : nullptr});
    });
  });
}

void TForm1::AutoSelectModel() {
  // The model's block, as one range of the view's selection.
  const LineRange block = scene_.Model().main_block;
  if (!block.empty()) {
    const BusyList busy(ListBox1);
    const QModelIndex first = source_model_->index(static_cast<int>(block.first));
    // The block's end is exclusive and the selection's last row inclusive: a block from 10 to 15
    // selects rows 10 to 14. An empty block must not get here, as its end minus one would lie
    // before its first row.
    ListBox1->selectionModel()->select(QItemSelection(first, source_model_->index(static_cast<int>(block.end - 1))),
                                       QItemSelectionModel::Select);
    ListBox1->scrollTo(first, QAbstractItemView::PositionAtTop);
  }
  SetInputName(scene_.Model().input_name);
}

void TForm1::SetInputName(const std::string& text) {
  InputName = text;
  Label1->setText(LineText(InputName));
  // Label1 is placed by hand in Panel4, not by a layout, so nothing else fits its width to the new
  // text.
  Label1->adjustSize();
}

// Runs after a failed conversion as well as a successful one, so the notices, the summary and the
// picture then describe the lines made before the stop.
void TForm1::ShowConversion() {
  QStringList notices;
  for (const std::string& notice : scene_.Notices()) notices << MessageText(notice);
  Label2->setText(notices.join(QLatin1Char('\n')));
  Panel5->setVisible(!notices.isEmpty());
  // An empty summary leaves the status line's last message standing.
  if (const std::string summary = scene_.Summary(); !summary.empty()) StatusBar1->showMessage(MessageText(summary));
  Preview->ShowModel(scene_.Result().Text(), library_ ? std::optional(library_->Folder()) : std::nullopt);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Without this acceptance Qt delivers no drop, so a drag without a local file is refused at the
  // window's edge.
  if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> name = DroppedFile(*event->mimeData());
  if (!name) return;
  event->acceptProposedAction();
  // The drop loads nothing itself: the name goes into the edit, whose handlers do the rest.
  FilenameEdit1->SetChosenName(*name);
}

}  // namespace kelvaro

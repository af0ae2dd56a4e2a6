#include "ui/tform1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "conversion/error.h"
#include "conversion/layouts/scene_search.h"
#include "conversion/model_detection.h"
#include "conversion/report/scene_summary.h"
#include "conversion/zero_byte_check.h"
#include "files/file_rules.h"
#include "files/part_library_folder.h"
#include "files/result_file.h"
#include "files/source_file.h"
#include "ui/aboutbox.h"
#include "ui/applicationtitle.h"
#include "ui/listcopy.h"
#include "ui/rightanchor.h"
#include "ui/textbytes.h"
#include "ui/windowicon.h"
#include "ui/windowsettings.h"

namespace kelvaro {

namespace {

// The window as designed, at 96 pixels per inch: its place on the screen, the size
// inside its frame (607 x 476 with the frame of the system it was designed on), and
// the fixed heights of the bars and of the result area.
constexpr QPoint kDesignedPlace(254, 109);
constexpr QSize kDesignedClientSize(599, 449);
// What the frame of the system it was designed on added: 607 x 476 outside.
constexpr QSize kDesignedFrame(8, 27);
constexpr int kResultAreaHeight = 153;
constexpr int kButtonBarHeight = 28;
constexpr int kEditBarHeight = 48;
constexpr int kDesignedBarWidth = 597;
// "Whole model" stands right of "Save...", as far from it as "Save..." from "Rescan".
constexpr QPoint kCheckBoxPlace(175, 3);
constexpr QSize kCheckBoxSize(97, 22);
// "Library..." follows the check box, as the buttons follow each other.
constexpr int kLibraryButtonLeft = 278;

QFont DesignedFont(const QString& family, int pixel_size, QFont::StyleHint hint) {
  // Windows fonts: where they are missing, the hint (and for the lists the request
  // for fixed pitch) picks a font of the same kind.
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setStyleHint(hint);
  font.setFixedPitch(hint == QFont::Monospace);
  return font;
}

/// A panel of the window: raised when it frames an area, flat when it is a bar.
QFrame* NewPanel(const char* name, QFrame::Shadow bevel, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(bevel == QFrame::Raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
  return panel;
}

QListView* NewListBox(const char* name, QAbstractItemModel* model, QWidget* parent) {
  auto* list = new QListView(parent);
  list->setObjectName(QLatin1String(name));
  list->setFont(DesignedFont(QStringLiteral("Courier New"), 12, QFont::Monospace));
  // Every row has the font's height, so a million rows are laid out without
  // measuring each one.
  list->setUniformItemSizes(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Ranges with Shift, single lines with Ctrl, all with Ctrl+A: also in the result
  // list, whose selection is only ever copied.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setModel(model);
  return list;
}

QToolButton* NewSpeedButton(const char* name, const QString& caption, int left, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Reached with Tab, but a click leaves the focus where the user was typing.
  button->setFocusPolicy(Qt::TabFocus);
  button->setGeometry(left, 3, 79, 22);
  return button;
}

/// The notice that the result leaves out sub-models: a warning bar across the result
/// area, in colours that stand out from the lists.
QFrame* NewNoticeBar(const char* name, QLabel* text, QWidget* parent) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QLatin1String(name));
  bar->setStyleSheet(QStringLiteral("#%1 { background-color: #fff3bf; border: 1px solid #d89a00; }"
                                    "#%1 QLabel { color: #4d3500; font-weight: bold; }")
                         .arg(QLatin1String(name)));
  auto* icon = new QLabel(bar);
  const int icon_size = bar->style()->pixelMetric(QStyle::PM_SmallIconSize);
  icon->setPixmap(bar->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(icon_size));
  text->setParent(bar);
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(icon);
  row->addWidget(text, 1);
  bar->hide();
  return bar;
}

/// How many of the user's own files the scene declares besides the main model.
QString SubmodelNotice(std::size_t count) {
  const QString files = count == 1 ? QStringLiteral("1 sub-model") : QStringLiteral("%1 sub-models").arg(count);
  return QStringLiteral("This model has %1, which this result leaves out. Tick \"Whole model\" to get %2 too.")
      .arg(files, count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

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
  BusyList(const BusyList&) = delete;
  BusyList& operator=(const BusyList&) = delete;

 private:
  QWidget* list_;
};

// The parts library that the user chose in the window, or else the one LDRAWDIR names.
std::optional<PartLibraryFolder> WindowLibrary() {
  const QString chosen = RememberedLibraryFolder();
  if (!chosen.isEmpty()) return PartLibraryFolder(FileNameBytes(chosen));
  return PartLibraryFolder::FromEnvironment();
}

}  // namespace

TForm1::TForm1(WindowDialogs& dialogs, HeaderClock clock, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      clock_(std::move(clock)),
      // Rescan before any load reads the empty scene as any other.
      model_(DetectModel(source_)),
      source_model_(new SourceListModel(source_, this)),
      result_model_(new ResultListModel(result_, this)) {
  SetUpWindow();
  CreateSourceArea();
  CreateResultArea();
  LayOutAreas();
  SetUpKeyboard();
  ConnectHandlers();
  PlaceAsDesigned();
}

void TForm1::SetUpWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kelvaro Version 1.0 - 2001-Feb-23"));
  setWindowIcon(KelvaroIcon());
  setFont(DesignedFont(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
  setAcceptDrops(true);
}

void TForm1::CreateSourceArea() {
  Panel3 = NewPanel("Panel3", QFrame::Raised, this);
  // The source area may shrink below its bar's height, down to the splitter's limit.
  Panel3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  ListBox1 = NewListBox("ListBox1", source_model_, Panel3);
  ListBox1->setToolTip(
      QStringLiteral("The scene's lines; the selected ones are converted (Ctrl+A selects all, "
                     "Ctrl+C copies)"));
  Panel4 = NewPanel("Panel4", QFrame::Plain, Panel3);
  Panel4->setFixedHeight(kEditBarHeight);
  FilenameEdit1 = new FilenameEdit(dialogs_, Panel4);
  FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
  FilenameEdit1->setGeometry(4, 7, 185, 21);
  AnchorRightEdge(*FilenameEdit1, kDesignedBarWidth);
  FilenameEdit1->setToolTip(
      QStringLiteral("The scene to convert: type or paste its name, drop it here or browse "
                     "(Ctrl+O); Enter loads it again"));
  // Dropped files go to the window, which puts their names into the edit.
  FilenameEdit1->setAcceptDrops(false);
  if (const QString folder = RememberedSceneFolder(); !folder.isEmpty()) FilenameEdit1->SetBrowseFolder(folder);

  Label1 = new QLabel(Panel4);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setToolTip(QStringLiteral("The LDraw file the scene was made from"));
  Label1->move(16, 35);
  Label1->adjustSize();
}

void TForm1::CreateResultArea() {
  Panel1 = NewPanel("Panel1", QFrame::Raised, this);
  Panel1->setFixedHeight(kResultAreaHeight);
  ListBox2 = NewListBox("ListBox2", result_model_, Panel1);
  ListBox2->setToolTip(
      QStringLiteral("The result, exactly as \"Save...\" writes it (Ctrl+A selects all, "
                     "Ctrl+C copies)"));
  Panel2 = NewPanel("Panel2", QFrame::Plain, Panel1);
  Panel2->setFixedHeight(kButtonBarHeight);
  SpeedButton3 = NewSpeedButton("SpeedButton3", QStringLiteral("Rescan"), 3, Panel2);
  SpeedButton3->setToolTip(QStringLiteral("Convert the selected lines again (F5)"));
  SpeedButton2 = NewSpeedButton("SpeedButton2", QStringLiteral("Save..."), 89, Panel2);
  SpeedButton2->setToolTip(QStringLiteral("Save the result list as an LDraw file (Ctrl+S)"));

  CheckBox1 = new QCheckBox(QStringLiteral("Whole model"), Panel2);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setFocusPolicy(Qt::TabFocus);
  CheckBox1->setChecked(RememberedWholeModel());
  CheckBox1->setToolTip(
      QStringLiteral("Every file of the model, sub-models included, instead of the selected "
                     "block's placements alone"));
  CheckBox1->setGeometry(QRect(kCheckBoxPlace, kCheckBoxSize.expandedTo(CheckBox1->sizeHint())));

  SpeedButton4 = NewSpeedButton("SpeedButton4", QStringLiteral("Library..."), kLibraryButtonLeft, Panel2);
  ShowLibraryFolder();

  Label2 = new QLabel;
  Label2->setObjectName(QStringLiteral("Label2"));
  Panel5 = NewNoticeBar("Panel5", Label2, Panel1);

  SaveDialog1 = new SaveDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
}

void TForm1::LayOutAreas() {
  // The areas stand in a client area of the designed size, which the splitter
  // measures; the status line comes under it.
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  Panel1->setParent(client);
  Panel3->setParent(client);

  auto* result_area = new QVBoxLayout(Panel1);
  result_area->setContentsMargins(0, 0, 0, 0);
  result_area->setSpacing(0);
  result_area->addWidget(Panel2);
  result_area->addWidget(Panel5);
  Preview = new ModelPreview(Panel1);
  Preview->setObjectName(QStringLiteral("Preview"));
  auto* result_row = new QHBoxLayout;
  result_row->setSpacing(0);
  result_row->addWidget(ListBox2, 3);
  result_row->addWidget(Preview, 2);
  result_area->addLayout(result_row);

  auto* source_area = new QVBoxLayout(Panel3);
  source_area->setContentsMargins(0, 0, 0, 0);
  source_area->setSpacing(0);
  source_area->addWidget(Panel4);
  source_area->addWidget(ListBox1);

  Splitter1 = new Splitter(Panel1, client);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));

  // The source area takes whatever height the result area and the splitter leave.
  auto* areas = new QVBoxLayout(client);
  areas->setContentsMargins(0, 0, 0, 0);
  areas->setSpacing(0);
  areas->addWidget(Panel3, 1);
  areas->addWidget(Splitter1);
  areas->addWidget(Panel1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // The whole message, also where a long scene name leaves no room for its end.
  connect(StatusBar1, &QStatusBar::messageChanged, StatusBar1, &QWidget::setToolTip);

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addWidget(client, 1);
  window->addWidget(StatusBar1);
}

void TForm1::SetUpKeyboard() {
  // Every control, in the order it stands on the screen; typing goes to the edit.
  const QList<QWidget*> order = {FilenameEdit1, ListBox1,     SpeedButton3, SpeedButton2,
                                 CheckBox1,     SpeedButton4, ListBox2};
  for (qsizetype index = 1; index < order.size(); ++index) setTabOrder(order[index - 1], order[index]);
  FilenameEdit1->setFocus(Qt::OtherFocusReason);

  AddLineCopy(*ListBox1, [this](std::size_t row) { return source_.Line(row); });
  AddLineCopy(*ListBox2, [this](std::size_t row) { return result_[row]; });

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
  connect(FilenameEdit1, &QLineEdit::textChanged, this, [this] { Dispatch(&TForm1::FilenameEdit1Change); });
  connect(FilenameEdit1, &QLineEdit::returnPressed, this, [this] { Dispatch(&TForm1::FilenameEdit1Return); });
  connect(FilenameEdit1, &FilenameEdit::NameChosen, this, [this] { Dispatch(&TForm1::FilenameEdit1Browsed); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton3Click); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton2Click); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { Dispatch(&TForm1::CheckBox1Click); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton4Click); });
}

void TForm1::PlaceAsDesigned() {
  move(kDesignedPlace);
  resize(kDesignedClientSize + QSize(0, StatusBar1->sizeHint().height()));
  restoreGeometry(RememberedWindowGeometry());
  FitOnScreen();
  // Within the window as it now stands, as a drag of the splitter would leave it.
  if (const int height = RememberedResultAreaHeight(); height >= 0) {
    Panel1->setFixedHeight(Splitter::HeldHeight(height, this->height() - StatusBar1->sizeHint().height()));
  }
}

void TForm1::FitOnScreen() {
  const QRect available = screen()->availableGeometry();
  const QSize room = available.size() - kDesignedFrame;
  resize(size().boundedTo(room));
  move(std::clamp(x(), available.left(), std::max(available.left(), available.left() + room.width() - width())),
       std::clamp(y(), available.top(), std::max(available.top(), available.top() + room.height() - height())));
}

void TForm1::closeEvent(QCloseEvent* event) {
  RememberWindowLayout(saveGeometry(), Panel1->height());
  QWidget::closeEvent(event);
}

void TForm1::FilenameEdit1Change() {
  // The text does not change during the sequence, so every step sees this name.
  const std::string name = FilenameEdit1->FileName();
  if (!IsExistingFile(name)) return;
  LoadSourceFile(name);
  AutoSelectModel();
  SpeedButton3Click();
  SaveDialog1->SceneLoaded(name);
  const QString folder = FileNameText(InitialFolder(FolderOfPath(name)));
  FilenameEdit1->SetBrowseFolder(folder);
  RememberSceneFolder(folder);
}

void TForm1::SpeedButton3Click() {
  Selection selection;
  for (const QItemSelectionRange& range : ListBox1->selectionModel()->selection()) {
    selection.Add(static_cast<std::size_t>(range.top()), static_cast<std::size_t>(range.bottom()) + 1);
  }
  const ResultKind kind = CheckBox1->isChecked() ? ResultKind::kWholeModel : ResultKind::kClassic;
  stopped_notice_.clear();
  report_ = {};
  try {
    result_model_->Change([&] {
      report_ = RunConversion(source_, model_, selection, kind, FilenameEdit1->FileName(), clock_, result_,
                              CutBlock::kConvertSelection);
    });
  } catch (const SceneError& stop) {
    // The message box comes first, as for any failure; the bar and the list then
    // show where the result ends.
    stopped_notice_ =
        QStringLiteral("The result ends before line %1 of the scene, which could not be read.").arg(stop.line());
    ShowNotice();
    const QModelIndex line = source_model_->index(static_cast<int>(stop.line() - 1));
    ListBox1->scrollTo(line, QAbstractItemView::PositionAtCenter);
    ListBox1->selectionModel()->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
    ShowPreview();
    StatusBar1->showMessage(MessageText(loaded_scene_) +
                            QStringLiteral(": the conversion stopped at line %1").arg(stop.line()));
    throw;
  }
  ShowNotice();
  ShowSummary();
  ShowPreview();
}

void TForm1::SpeedButton2Click() {
  const std::optional<QString> name = SaveDialog1->Execute(this, dialogs_, ProposedSaveName());
  if (!name) return;
  const std::string file = FileNameBytes(*name);
  SaveResultFile(file, result_.Text());
  StatusBar1->showMessage(QStringLiteral("Saved ") + FileNameText(file));
}

void TForm1::CheckBox1Click() {
  RememberWholeModel(CheckBox1->isChecked());
  SpeedButton3Click();
}

void TForm1::SpeedButton4Click() {
  const std::optional<PartLibraryFolder> library = WindowLibrary();
  FileDialogSetup setup;
  setup.title = QStringLiteral("LDraw parts library");
  if (library) setup.initial_folder = FileNameText(library->Folder());
  const std::optional<QString> folder = dialogs_.ExistingFolder(this, setup);
  if (!folder) return;
  RememberLibraryFolder(*folder);
  ShowLibraryFolder();
  FilenameEdit1Change();
}

void TForm1::FilenameEdit1Return() {
  if (!SayWhenNoScene()) FilenameEdit1Change();
}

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

void TForm1::ShowPreview() {
  const std::optional<PartLibraryFolder> library = WindowLibrary();
  Preview->ShowModel(result_.Text(), library ? std::optional(library->Folder()) : std::nullopt);
}

void TForm1::ShowAbout() { dialogs_.ShowAbout(this, QStringLiteral("About Kelvaro"), AboutText()); }

QString TForm1::ProposedSaveName() const {
  if (!model_.holds_model || model_.FileName().empty()) return {};
  const std::string_view name = model_.FileName();
  return FileNameText(CheckBox1->isChecked() && model_.SubmodelCount() > 0 ? WithExtension(name, ".mpd")
                                                                           : std::string(name));
}

void TForm1::ShowLibraryFolder() {
  const std::optional<PartLibraryFolder> library = WindowLibrary();
  SpeedButton4->setToolTip((library ? QStringLiteral("LDraw parts library: ") + FileNameText(library->Folder())
                                    : QStringLiteral("No LDraw parts library: LGEO parts keep their plain numbers")) +
                           QStringLiteral(" (Ctrl+L)"));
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
  kelvaro::LoadSourceFile(name, loaded);
  // A list view counts its rows in an int; a scene of more lines does not fit in it.
  if (loaded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw Error(std::string(kUnableToInsertLine));
  }
  const BusyList busy(ListBox1);
  source_model_->Change([&] {
    source_ = std::move(loaded);
    loaded_scene_ = name;
    // The old model refers to the old scene's text; until detection runs, the new
    // scene is read as one without a model.
    model_ = DetectModel(SourceList());
  });
}

void TForm1::AutoSelectModel() {
  SetInputName({});
  const BusyList busy(ListBox1);
  const std::string scene = FilenameEdit1->FileName();
  const std::optional<PartLibraryFolder> library = WindowLibrary();
  result_model_->Change([&] {
    result_.clear();
    model_ = DetectModel(source_, SceneOrigin{scene, library ? &*library : nullptr});
  });

  // The model's block, as one range of the view's selection.
  const LineRange block = model_.main_block;
  if (!block.empty()) {
    const QModelIndex first = source_model_->index(static_cast<int>(block.first));
    ListBox1->selectionModel()->select(QItemSelection(first, source_model_->index(static_cast<int>(block.end - 1))),
                                       QItemSelectionModel::Select);
    ListBox1->scrollTo(first, QAbstractItemView::PositionAtTop);
  }
  SetInputName(model_.input_name);
}

void TForm1::SetInputName(const std::string& text) {
  InputName = text;
  Label1->setText(LineText(InputName));
  Label1->adjustSize();
}

void TForm1::ShowNotice() {
  const std::size_t count = model_.SubmodelCount();
  QStringList notices;
  if (!stopped_notice_.isEmpty()) {
    notices << stopped_notice_;
  } else if (const std::optional<std::size_t> zero_byte = source_.ZeroByteLine()) {
    // A scene that a zero byte ended is not all there: that matters more than any count.
    notices << MessageText(ShownMessage(AtLineMessage(*zero_byte, kZeroByteReason)));
  } else if (model_.open_block) {
    notices << QStringLiteral(
                   "The model's block, which begins at line %1, has no end: the scene may be cut short, and the "
                   "result with it.")
                   .arg(*model_.open_block + 1);
  } else if (!loaded_scene_.empty() && !model_.holds_model && !model_.writer_unknown) {
    notices << MessageText(ShownMessage(NoModelText(loaded_scene_)));
  }
  if (!model_.notice.empty()) notices << LineText(model_.notice);
  if (count > 0 && !CheckBox1->isChecked()) notices << SubmodelNotice(count);
  Label2->setText(notices.join(QLatin1Char('\n')));
  Panel5->setVisible(!notices.isEmpty());
}

void TForm1::ShowSummary() {
  if (loaded_scene_.empty()) return;
  StatusBar1->showMessage(MessageText(SceneSummary(loaded_scene_, source_, model_, report_)));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> name = DroppedFile(*event->mimeData());
  if (!name) return;
  event->acceptProposedAction();
  FilenameEdit1->SetChosenName(*name);
}

}  // namespace kelvaro

#include "ui/tform1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QStringList>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <limits>
#include <optional>

#include "conversion/error.h"
#include "conversion/model_detection.h"
#include "files/file_rules.h"
#include "files/part_library_folder.h"
#include "files/result_file.h"
#include "files/source_file.h"
#include "ui/applicationtitle.h"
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
constexpr int kResultAreaHeight = 153;
constexpr int kButtonBarHeight = 28;
constexpr int kEditBarHeight = 48;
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

QListView* NewListBox(const char* name, QAbstractItemModel* model, QAbstractItemView::SelectionMode mode,
                      QWidget* parent) {
  auto* list = new QListView(parent);
  list->setObjectName(QLatin1String(name));
  list->setFont(DesignedFont(QStringLiteral("Courier New"), 12, QFont::Monospace));
  // Every row has the font's height, so a million rows are laid out without
  // measuring each one.
  list->setUniformItemSizes(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(mode);
  list->setModel(model);
  return list;
}

QToolButton* NewSpeedButton(const char* name, const QString& caption, int left, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setFocusPolicy(Qt::NoFocus);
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
std::size_t SubmodelCount(const DetectedModel& model) { return model.blocks.size() - (model.main_index ? 1 : 0); }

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
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kelvaro Version 1.0 - 2001-Feb-23"));
  setWindowIcon(KelvaroIcon());
  setFont(DesignedFont(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
  setAcceptDrops(true);

  Panel1 = NewPanel("Panel1", QFrame::Raised, this);
  Panel1->setFixedHeight(kResultAreaHeight);
  ListBox2 = NewListBox("ListBox2", result_model_, QAbstractItemView::SingleSelection, Panel1);
  Panel2 = NewPanel("Panel2", QFrame::Plain, Panel1);
  Panel2->setFixedHeight(kButtonBarHeight);
  SpeedButton3 = NewSpeedButton("SpeedButton3", QStringLiteral("Rescan"), 3, Panel2);

  Panel3 = NewPanel("Panel3", QFrame::Raised, this);
  // The source area may shrink below its bar's height, down to the splitter's limit.
  Panel3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  ListBox1 = NewListBox("ListBox1", source_model_, QAbstractItemView::ExtendedSelection, Panel3);
  Panel4 = NewPanel("Panel4", QFrame::Plain, Panel3);
  Panel4->setFixedHeight(kEditBarHeight);
  FilenameEdit1 = new FilenameEdit(dialogs_, Panel4);
  FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
  FilenameEdit1->setGeometry(4, 7, 185, 21);
  // Dropped files go to the window, which puts their names into the edit.
  FilenameEdit1->setAcceptDrops(false);

  SaveDialog1 = new SaveDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));

  Label1 = new QLabel(Panel4);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->move(16, 35);
  Label1->adjustSize();

  Splitter1 = new Splitter(Panel1, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  SpeedButton2 = NewSpeedButton("SpeedButton2", QStringLiteral("Save..."), 89, Panel2);

  CheckBox1 = new QCheckBox(QStringLiteral("Whole model"), Panel2);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setFocusPolicy(Qt::NoFocus);
  CheckBox1->setChecked(RememberedWholeModel());
  CheckBox1->setGeometry(QRect(kCheckBoxPlace, kCheckBoxSize.expandedTo(CheckBox1->sizeHint())));

  SpeedButton4 = NewSpeedButton("SpeedButton4", QStringLiteral("Library..."), kLibraryButtonLeft, Panel2);
  ShowLibraryFolder();

  Label2 = new QLabel;
  Label2->setObjectName(QStringLiteral("Label2"));
  Panel5 = NewNoticeBar("Panel5", Label2, Panel1);

  auto* result_area = new QVBoxLayout(Panel1);
  result_area->setContentsMargins(0, 0, 0, 0);
  result_area->setSpacing(0);
  result_area->addWidget(Panel2);
  result_area->addWidget(Panel5);
  result_area->addWidget(ListBox2);

  auto* source_area = new QVBoxLayout(Panel3);
  source_area->setContentsMargins(0, 0, 0, 0);
  source_area->setSpacing(0);
  source_area->addWidget(Panel4);
  source_area->addWidget(ListBox1);

  // The source area takes whatever height the result area and the splitter leave.
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addWidget(Panel3, 1);
  window->addWidget(Splitter1);
  window->addWidget(Panel1);

  setTabOrder(ListBox2, ListBox1);
  setTabOrder(ListBox1, FilenameEdit1);
  ListBox2->setFocus(Qt::OtherFocusReason);

  move(kDesignedPlace);
  resize(kDesignedClientSize);

  connect(FilenameEdit1, &QLineEdit::textChanged, this, [this] { Dispatch(&TForm1::FilenameEdit1Change); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton3Click); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton2Click); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { Dispatch(&TForm1::CheckBox1Click); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Dispatch(&TForm1::SpeedButton4Click); });
}

void TForm1::FilenameEdit1Change() {
  // The text does not change during the sequence, so every step sees this name.
  const std::string name = FilenameEdit1->FileName();
  if (!IsExistingFile(name)) return;
  LoadSourceFile(name);
  AutoSelectModel();
  SpeedButton3Click();
  SaveDialog1->SetInitialDir(FolderOfPath(name));
}

void TForm1::SpeedButton3Click() {
  Selection selection;
  for (const QItemSelectionRange& range : ListBox1->selectionModel()->selection()) {
    selection.Add(static_cast<std::size_t>(range.top()), static_cast<std::size_t>(range.bottom()) + 1);
  }
  const ResultKind kind = CheckBox1->isChecked() ? ResultKind::kWholeModel : ResultKind::kClassic;
  result_model_->Change(
      [&] { RunConversion(source_, model_, selection, kind, FilenameEdit1->FileName(), clock_, result_); });
}

void TForm1::SpeedButton2Click() {
  const std::optional<QString> name = SaveDialog1->Execute(this, dialogs_);
  if (name) SaveResultFile(FileNameBytes(*name), result_.Text());
}

void TForm1::CheckBox1Click() {
  RememberWholeModel(CheckBox1->isChecked());
  ShowSubmodelNotice();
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

void TForm1::ShowLibraryFolder() {
  const std::optional<PartLibraryFolder> library = WindowLibrary();
  SpeedButton4->setToolTip(library ? QStringLiteral("LDraw parts library: ") + FileNameText(library->Folder())
                                   : QStringLiteral("No LDraw parts library: LGEO parts keep their plain numbers"));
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
  ShowSubmodelNotice();
}

void TForm1::SetInputName(const std::string& text) {
  InputName = text;
  Label1->setText(LineText(InputName));
  Label1->adjustSize();
}

void TForm1::ShowSubmodelNotice() {
  const std::size_t count = SubmodelCount(model_);
  QStringList notices;
  if (!model_.notice.empty()) notices << LineText(model_.notice);
  if (count > 0 && !CheckBox1->isChecked()) notices << SubmodelNotice(count);
  Label2->setText(notices.join(QLatin1Char('\n')));
  Panel5->setVisible(!notices.isEmpty());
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

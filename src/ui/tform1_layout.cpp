// The window's designed form: its controls, their places and the layout that sizes
// them; tform1.cpp holds the handlers and the wiring.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/rightanchor.h"
#include "ui/tform1.h"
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

}  // namespace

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
  ReadLibrary();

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

}  // namespace kelvaro

// The window's designed form: its controls, their places and the layout that sizes
// them; tform1.cpp holds the handlers and the wiring.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/rightanchor.h"
#include "ui/sidebysidelayout.h"
#include "ui/statusline.h"
#include "ui/tform1.h"
#include "ui/windowicon.h"
#include "ui/windowsettings.h"

namespace kelvaro {

namespace {

// The window as designed, at 96 pixels per inch: its place on the screen, the size
// of the lists' column (as the original window's client area), the picture's
// column beside it (so that the window still fits a screen of 800 x 600), and the
// fixed heights of the bars and of the result area.
constexpr QPoint kDesignedPlace(254, 109);
constexpr QSize kDesignedListsSize(599, 449);
constexpr int kDesignedPictureWidth = 185;
constexpr QSize kDesignedClientSize(kDesignedListsSize.width() + kDesignedPictureWidth, kDesignedListsSize.height());
// What the frame of the system it was designed on added: 607 x 476 outside.
constexpr QSize kDesignedFrame(8, 27);
constexpr int kResultAreaHeight = 153;
constexpr int kButtonBarHeight = 28;
constexpr int kEditBarHeight = 48;
constexpr int kDesignedBarWidth = 597;
// "Whole model" stands right of "Save...", as far from it as "Save..." from "Rescan".
constexpr QPoint kCheckBoxPlace(175, 3);
constexpr QSize kCheckBoxSize(97, 22);
// The gap between the bar's controls, and the source list's rows that always show.
constexpr int kButtonGap = 6;
constexpr int kSourceRowsKept = 3;

QFont DesignedFont(const QString& family, int pixel_size, QFont::StyleHint hint) {
  // Windows fonts: where they are missing, the hint (and for the lists the request
  // for fixed pitch) picks a font of the same kind.
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setStyleHint(hint);
  font.setFixedPitch(hint == QFont::Monospace);
  // Windows' own font matching ignores that request where the family is missing
  // (Wine without Windows' fonts): a scalable fixed-pitch family stands in.
  if (hint == QFont::Monospace && !QFontInfo(font).fixedPitch()) {
    const QStringList families = QFontDatabase::families();
    const auto fixed = std::find_if(families.begin(), families.end(), [](const QString& name) {
      return QFontDatabase::isFixedPitch(name) && QFontDatabase::isSmoothlyScalable(name);
    });
    if (fixed != families.end()) font.setFamilies({family, *fixed});
  }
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
  ListBox1 = NewListBox("ListBox1", source_model_, Panel3);
  // However far the splitter is dragged, the bar and a few lines stay readable.
  ListBox1->setMinimumHeight(kSourceRowsKept * ListBox1->fontMetrics().height() + 2 * ListBox1->frameWidth());
  Panel3->setMinimumHeight(kEditBarHeight + ListBox1->minimumHeight() + 2 * Panel3->frameWidth());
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
      QStringLiteral("The scene to convert: type or paste its name, drop it here, browse (Ctrl+O) or "
                     "pick a recent one (Alt+Up); Enter loads it again"));
  // Dropped files go to the window, which puts their names into the edit.
  FilenameEdit1->setAcceptDrops(false);
  if (const QString folder = RememberedSceneFolder(); !folder.isEmpty()) FilenameEdit1->SetBrowseFolder(folder);
  FilenameEdit1->SetRecentScenes(RememberedRecentScenes());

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
  // A low result area, or a long notice, leaves the list a line rather than pushing it out.
  ListBox2->setMinimumHeight(ListBox2->fontMetrics().height() + 2 * ListBox2->frameWidth());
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

  // "Library..." follows the check box, as the buttons follow each other, however
  // wide the check box's font makes it.
  SpeedButton4 = NewSpeedButton("SpeedButton4", QStringLiteral("Library..."),
                                CheckBox1->geometry().right() + 1 + kButtonGap, Panel2);
  Panel2->setMinimumWidth(SpeedButton4->geometry().right() + 1 + kButtonGap);
  ReadLibrary();

  Label2 = new QLabel;
  Label2->setObjectName(QStringLiteral("Label2"));
  Panel5 = NewNoticeBar("Panel5", Label2, Panel1);

  SaveDialog1 = new SaveDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
}

void TForm1::LayOutAreas() {
  // The lists' column holds the source area over the result area, as designed; the
  // picture has a column of its own beside it, over the whole height, which takes
  // most of any room the window gains. The status line comes under both.
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  auto* lists = new QWidget(client);
  lists->setObjectName(QStringLiteral("ListsArea"));
  Panel1->setParent(lists);
  Panel3->setParent(lists);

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

  Splitter1 = new Splitter(Panel3, Panel1, lists);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));

  // The source area takes whatever height the result area and the splitter leave.
  auto* areas = new QVBoxLayout(lists);
  areas->setContentsMargins(0, 0, 0, 0);
  areas->setSpacing(0);
  areas->addWidget(Panel3, 1);
  areas->addWidget(Splitter1);
  areas->addWidget(Panel1);

  Panel6 = NewPanel("Panel6", QFrame::Raised, client);
  Preview = new ModelPreview(Panel6);
  Preview->setObjectName(QStringLiteral("Preview"));
  auto* picture_area = new QVBoxLayout(Panel6);
  picture_area->setContentsMargins(0, 0, 0, 0);
  picture_area->addWidget(Preview);

  auto* columns = new SideBySideLayout(client, kDesignedClientSize.width(), kDesignedListsSize.width());
  columns->addWidget(lists);
  columns->addWidget(Panel6);

  StatusBar1 = new StatusLine(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addWidget(client, 1);
  window->addWidget(StatusBar1);
}

void TForm1::PlaceAsDesigned() {
  move(kDesignedPlace);
  resize(kDesignedClientSize + QSize(0, StatusBar1->sizeHint().height()));
  // The result area's height bounds the window's: it comes first, held within the
  // screen, and then within the window as it stands, as a drag of the splitter would.
  const int remembered = RememberedResultAreaHeight();
  const int wanted = remembered >= 0 ? remembered : kResultAreaHeight;
  const int status = StatusBar1->sizeHint().height();
  const int screen_height = screen()->availableGeometry().height() - kDesignedFrame.height();
  Panel1->setFixedHeight(Splitter::HeldHeight(wanted, screen_height - status, Panel3->minimumHeight()));
  // Each layout learns the new height now, from the inside out, not at later events.
  for (QWidget* area : {Panel1->parentWidget(), Panel1->parentWidget()->parentWidget(), static_cast<QWidget*>(this)}) {
    area->layout()->activate();
  }
  restoreGeometry(RememberedWindowGeometry());
  FitOnScreen();
  Panel1->setFixedHeight(Splitter::HeldHeight(wanted, height() - status, Panel3->minimumHeight()));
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

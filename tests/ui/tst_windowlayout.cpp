// The window as built: its controls, places and fonts, and the splitter between the
// source and the result area.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QRubberBand>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include "windowfixture.h"

namespace kelvaro {

namespace {

// The window's size inside its frame, the lists' column and the result area's
// height, as designed.
constexpr int kClientHeight = 449;
constexpr int kClientWidth = 784;
constexpr int kListsWidth = 599;
constexpr int kResultHeight = 153;

/// Drags the splitter vertically by dy pixels without releasing it.
void PressAndMove(Splitter& splitter, int dy) {
  const QPoint start(100, 1);
  QTest::mousePress(&splitter, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(&splitter, start + QPoint(0, dy));
}

void Release(Splitter& splitter, int dy) {
  QTest::mouseRelease(&splitter, Qt::LeftButton, Qt::NoModifier, QPoint(100, 1 + dy));
  QApplication::processEvents();
}

}  // namespace

class TestWindowLayout : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void StartsEmptyAtItsDesignedPlace();
  void ControlsSitWhereDesigned_data();
  void ControlsSitWhereDesigned();
  void WholeModelBoxSitsBesideTheButtons();
  void FontsAreASansSerifAndAFixedWidthFont();
  void SplitterDragTakesEffectOnRelease_data();
  void SplitterDragTakesEffectOnRelease();
  void EscapeCancelsADrag();
  void CollapsedResultAreaOpensAgain();
  void ResultAreaKeepsItsHeightOnResize();
  void ThePictureGetsMostOfTheRoomTheWindowGains();
  void NothingOverlapsAtAnySize_data();
  void NothingOverlapsAtAnySize();

 private:
  std::unique_ptr<WindowFixture> fixture_;
};

void TestWindowLayout::init() {
  fixture_ = std::make_unique<WindowFixture>();
  fixture_->form->show();
  QVERIFY(QTest::qWaitForWindowActive(fixture_->form.get()));
}

void TestWindowLayout::cleanup() { fixture_.reset(); }

void TestWindowLayout::StartsEmptyAtItsDesignedPlace() {
  const TForm1& form = *fixture_->form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Kelvaro Version 1.0 - 2001-Feb-23"));
  // Where designed, unless the screen is too narrow for that (offscreen's is 800 pixels
  // wide): then moved left just far enough for the window and a usual frame of 8.
  const QRect screen = form.screen()->availableGeometry();
  QCOMPARE(form.frameGeometry().topLeft(), QPoint(std::min(254, screen.right() + 1 - kClientWidth - 8), 109));
  // The designed client area, and the status line under it.
  QCOMPARE(form.findChild<QWidget*>(QStringLiteral("ClientArea"))->geometry(),
           QRect(0, 0, kClientWidth, kClientHeight));
  QCOMPARE(form.StatusBar1->geometry(), QRect(0, kClientHeight, kClientWidth, form.height() - kClientHeight));
  QVERIFY(form.StatusBar1->height() > 0);
  QCOMPARE(form.FilenameEdit1->text(), QString());
  QCOMPARE(form.Label1->text(), QString());
  QCOMPARE(form.ListBox1->model()->rowCount(), 0);
  QCOMPARE(form.ListBox2->model()->rowCount(), 0);
  QCOMPARE(form.SpeedButton3->text(), QStringLiteral("Rescan"));
  QCOMPARE(form.SpeedButton2->text(), QStringLiteral("Save..."));
  QCOMPARE(form.CheckBox1->text(), QStringLiteral("Whole model"));
  QVERIFY(!form.CheckBox1->isChecked());
  QVERIFY(!form.Panel5->isVisible());
  QCOMPARE(form.ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
  QCOMPARE(form.ListBox2->selectionMode(), QAbstractItemView::ExtendedSelection);
  QCOMPARE(fixture_->dialogs.errors.size(), 0u);
}

void TestWindowLayout::ControlsSitWhereDesigned_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");  // in the parent, as designed
  // The lists' column as the window was designed, the picture's area beside it.
  QTest::newRow("ListsArea") << "ListsArea" << QRect(0, 0, kListsWidth, kClientHeight);
  QTest::newRow("Panel6") << "Panel6" << QRect(kListsWidth, 0, kClientWidth - kListsWidth, kClientHeight);
  QTest::newRow("Preview") << "Preview" << QRect(1, 1, kClientWidth - kListsWidth - 2, kClientHeight - 2);
  QTest::newRow("Panel3") << "Panel3" << QRect(0, 0, 599, 293);
  QTest::newRow("Splitter1") << "Splitter1" << QRect(0, 293, 599, 3);
  QTest::newRow("Panel1") << "Panel1" << QRect(0, 296, 599, 153);
  QTest::newRow("Panel2") << "Panel2" << QRect(1, 1, 597, 28);
  QTest::newRow("SpeedButton3") << "SpeedButton3" << QRect(3, 3, 79, 22);
  QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(89, 3, 79, 22);
  QTest::newRow("ListBox2") << "ListBox2" << QRect(1, 29, 597, 123);
  QTest::newRow("Panel4") << "Panel4" << QRect(1, 1, 597, 48);
  QTest::newRow("FilenameEdit1") << "FilenameEdit1" << QRect(4, 7, 185, 21);
  QTest::newRow("ListBox1") << "ListBox1" << QRect(1, 49, 597, 243);
}

void TestWindowLayout::ControlsSitWhereDesigned() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  const auto* control = fixture_->form->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), geometry);
}

void TestWindowLayout::WholeModelBoxSitsBesideTheButtons() {
  // As wide as its text needs, whatever the font, and no narrower than designed.
  const QCheckBox& box = *fixture_->form->CheckBox1;
  QCOMPARE(box.parentWidget(), fixture_->form->Panel2);
  QCOMPARE(box.pos(), QPoint(175, 3));
  QCOMPARE(box.height(), 22);
  QVERIFY(box.width() >= qMax(97, box.sizeHint().width()));
}

void TestWindowLayout::FontsAreASansSerifAndAFixedWidthFont() {
  // What the window asks for, not the font a machine finds for it: which fonts are
  // installed is the machine's matter, and the request decides what kind it picks.
  const TForm1& form = *fixture_->form;
  QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(form.font().pixelSize(), 11);
  QCOMPARE(form.font().styleHint(), QFont::SansSerif);
  QVERIFY(!form.font().fixedPitch());
  QCOMPARE(form.Label1->font(), form.font());
  for (const QListView* list : {form.ListBox1, form.ListBox2}) {
    QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(list->font().pixelSize(), 12);
    QCOMPARE(list->font().styleHint(), QFont::Monospace);
    QVERIFY(list->font().fixedPitch());
  }
}

void TestWindowLayout::SplitterDragTakesEffectOnRelease_data() {
  QTest::addColumn<int>("dy");
  QTest::addColumn<int>("height");
  // The source area keeps its bar and three lines of the list.
  const int max = kClientHeight - 3 - WindowFixture().form->Panel3->minimumHeight();
  QTest::newRow("up_50") << -50 << kResultHeight + 50;
  QTest::newRow("down_100") << 100 << kResultHeight - 100;
  QTest::newRow("down_to_31_kept") << kResultHeight - 31 << 31;
  QTest::newRow("down_to_30_collapses") << kResultHeight - 30 << 0;
  QTest::newRow("down_to_10_collapses") << kResultHeight - 10 << 0;
  QTest::newRow("up_to_the_limit") << kResultHeight - max << max;
  QTest::newRow("far_up_held_at_the_limit") << -400 << max;
}

void TestWindowLayout::SplitterDragTakesEffectOnRelease() {
  QFETCH(int, dy);
  QFETCH(int, height);
  TForm1& form = *fixture_->form;
  const auto* line = form.findChild<QRubberBand*>();
  QVERIFY(line != nullptr);

  PressAndMove(*form.Splitter1, dy);
  QVERIFY(line->isVisible());
  QCOMPARE(line->geometry(), QRect(0, 293 + kResultHeight - height, kListsWidth, 3));
  QCOMPARE(form.Panel1->height(), kResultHeight);

  Release(*form.Splitter1, dy);
  QVERIFY(!line->isVisible());
  QCOMPARE(form.Panel1->height(), height);
  QCOMPARE(form.Panel1->geometry().bottom(), kClientHeight - 1);
  QCOMPARE(form.Panel3->height(), kClientHeight - 3 - height);
}

void TestWindowLayout::EscapeCancelsADrag() {
  TForm1& form = *fixture_->form;
  PressAndMove(*form.Splitter1, -50);
  // Esc reaches the splitter through the window, wherever the focus is.
  QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
  QVERIFY(!form.Splitter1->IsDragging());
  QVERIFY(!form.findChild<QRubberBand*>()->isVisible());
  Release(*form.Splitter1, -50);
  QCOMPARE(form.Panel1->height(), kResultHeight);
  QCOMPARE(QApplication::focusWidget(), form.FilenameEdit1);
}

void TestWindowLayout::CollapsedResultAreaOpensAgain() {
  TForm1& form = *fixture_->form;
  PressAndMove(*form.Splitter1, 140);
  Release(*form.Splitter1, 140);
  QCOMPARE(form.Panel1->height(), 0);
  QCOMPARE(form.Splitter1->y(), kClientHeight - 3);

  PressAndMove(*form.Splitter1, -100);
  Release(*form.Splitter1, -100);
  QCOMPARE(form.Panel1->height(), 100);
}

void TestWindowLayout::ResultAreaKeepsItsHeightOnResize() {
  TForm1& form = *fixture_->form;
  const int status = form.StatusBar1->height();
  form.resize(700, 600 + status);
  QApplication::processEvents();
  QCOMPARE(form.Panel1->height(), kResultHeight);
  QCOMPARE(form.Panel3->height(), 600 - 3 - kResultHeight);
  // Narrower than designed: the picture gives the width up first.
  QCOMPARE(form.ListBox2->width(), kListsWidth - 2);
  QCOMPARE(form.Panel6->width(), 700 - kListsWidth);

  PressAndMove(*form.Splitter1, -47);
  Release(*form.Splitter1, -47);
  form.resize(599, 500 + status);
  QApplication::processEvents();
  QCOMPARE(form.Panel1->height(), 200);
  QCOMPARE(form.Panel3->height(), 500 - 3 - 200);
}

void TestWindowLayout::ThePictureGetsMostOfTheRoomTheWindowGains() {
  TForm1& form = *fixture_->form;
  const int status = form.StatusBar1->height();
  const int designed_picture = form.Preview->width() * form.Preview->height();
  // A maximised window on a screen of 1920 x 1080, say.
  form.resize(1920, 1040 + status);
  QApplication::processEvents();
  const int gained_width = 1920 - kClientWidth;
  QCOMPARE(form.Panel6->width(), kClientWidth - kListsWidth + gained_width - gained_width / 4);
  QCOMPARE(form.Panel6->height(), 1040);
  const int gained = 1920 * 1040 - kClientWidth * kClientHeight;
  const int picture = form.Preview->width() * form.Preview->height();
  QVERIFY2(picture - designed_picture > gained / 2, "the picture takes most of the room gained");
  // The source list stays above the result list.
  QVERIFY(form.ListBox1->mapTo(&form, QPoint(0, 0)).y() < form.ListBox2->mapTo(&form, QPoint(0, 0)).y());
}

void TestWindowLayout::NothingOverlapsAtAnySize_data() {
  QTest::addColumn<QSize>("size");   // asked for; the window's minimum may give more
  QTest::addColumn<int>("drag_up");  // the splitter, as far as it goes
  QTest::newRow("designed") << QSize(kClientWidth, kClientHeight) << 0;
  QTest::newRow("790 x 700, result area dragged up") << QSize(790, 700) << 1000;
  QTest::newRow("the smallest, as designed") << QSize(1, 1) << 0;
  QTest::newRow("the smallest, result area dragged up") << QSize(1, 1) << 1000;
  QTest::newRow("maximised") << QSize(1920, 1040) << 0;
}

void TestWindowLayout::NothingOverlapsAtAnySize() {
  QFETCH(QSize, size);
  QFETCH(int, drag_up);
  TForm1& form = *fixture_->form;
  form.FilenameEdit1->setText(fixture_->Write(QStringLiteral("train.pov"), kTrainScene));
  form.resize(size);
  QApplication::processEvents();
  if (drag_up > 0) {
    PressAndMove(*form.Splitter1, -drag_up);
    Release(*form.Splitter1, -drag_up);
    form.resize(size);
    QApplication::processEvents();
  }

  const QList<QWidget*> controls = {form.FilenameEdit1, form.Label1,       form.ListBox1,  form.Splitter1,
                                    form.SpeedButton3,  form.SpeedButton2, form.CheckBox1, form.SpeedButton4,
                                    form.Panel5,        form.ListBox2,     form.Preview,   form.StatusBar1};
  // What the user sees of each control: the parts its panels clip away do not count.
  QList<QRect> places;
  for (QWidget* control : controls) {
    QRect seen = control->isVisible() ? QRect(control->mapTo(&form, QPoint(0, 0)), control->size()) : QRect();
    for (QWidget* panel = control->parentWidget(); panel != &form; panel = panel->parentWidget()) {
      seen &= QRect(panel->mapTo(&form, QPoint(0, 0)), panel->size());
    }
    places << seen;
  }
  for (qsizetype first = 0; first < controls.size(); ++first) {
    QVERIFY2(places[first].isEmpty() || form.rect().contains(places[first]), qPrintable(controls[first]->objectName()));
    for (qsizetype second = first + 1; second < controls.size(); ++second) {
      QVERIFY2(
          !places[first].intersects(places[second]),
          qPrintable(controls[first]->objectName() + QStringLiteral(" overlaps ") + controls[second]->objectName()));
    }
  }
  // The source list shows some of its lines however small the window.
  QVERIFY(form.ListBox1->viewport()->height() >= 3 * form.ListBox1->fontMetrics().height());
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowLayout)
#include "tst_windowlayout.moc"

// The window at a scale factor of 2 (run with QT_SCALE_FACTOR=2), where at its
// designed size it would reach past the screen: it fits the screen's free area and
// every control stays on it. The picture is drawn in the screen's pixels. And what the
// window keeps for the next run.
#include <QCheckBox>
#include <QListView>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

#include "ui/modelpreview.h"
#include "windowfixture.h"

namespace kelvaro {

class TestWindowScale : public QObject {
  Q_OBJECT

 private slots:
  void FitsTheScreenWithEveryControlOnIt();
  void PlaceSizeAndSplitterAreRemembered();
  void TheEditGrowsWithTheWindow();
  void HandEditedSizesAreBounded_data();
  void HandEditedSizesAreBounded();
  void ThePictureIsDrawnInTheScreensPixels();
};

void TestWindowScale::FitsTheScreenWithEveryControlOnIt() {
  QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect screen = form.screen()->availableGeometry();
  QVERIFY2(screen.contains(form.frameGeometry()), "the window stands inside the screen's free area");
  const QList<QWidget*> controls = {form.FilenameEdit1, form.ListBox1,     form.SpeedButton3, form.SpeedButton2,
                                    form.CheckBox1,     form.SpeedButton4, form.ListBox2};
  for (QWidget* control : controls) {
    const QRect on_screen(control->mapToGlobal(QPoint(0, 0)), control->size());
    QVERIFY2(screen.contains(on_screen), qPrintable(control->objectName()));
    QVERIFY2(form.rect().contains(QRect(control->mapTo(&form, QPoint(0, 0)), control->size())),
             qPrintable(control->objectName()));
  }
}

void TestWindowScale::PlaceSizeAndSplitterAreRemembered() {
  WindowFixture fixture;
  fixture.form->show();
  QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
  // Within the screen of 400 x 300 that the scale leaves offscreen's 800 x 600.
  fixture.form->Panel1->setFixedHeight(90);
  QTest::qWait(20);  // the layouts learn the height one event at a time
  fixture.form->setGeometry(QRect(2, 20, 380, 240));
  QCOMPARE(fixture.form->geometry(), QRect(2, 20, 380, 240));
  fixture.form->close();

  fixture.Restart();
  QCOMPARE(fixture.form->geometry(), QRect(2, 20, 380, 240));
  QCOMPARE(fixture.form->Panel1->height(), 90);
}

void TestWindowScale::HandEditedSizesAreBounded_data() {
  QTest::addColumn<QVariant>("result_height");
  QTest::addColumn<QSize>("geometry");  // of the remembered window; empty: garbage bytes
  const QSize designed(599, 449);
  QTest::newRow("result area of 2^24") << QVariant(16777216) << designed;
  QTest::newRow("result area of INT_MAX") << QVariant(2147483647) << designed;
  QTest::newRow("result area past int") << QVariant(QStringLiteral("99999999999")) << designed;
  QTest::newRow("negative result area") << QVariant(-40) << designed;
  QTest::newRow("result area of words") << QVariant(QStringLiteral("tall")) << designed;
  QTest::newRow("window of 16000 x 16000") << QVariant(120) << QSize(16000, 16000);
  QTest::newRow("garbage geometry") << QVariant(120) << QSize();
}

void TestWindowScale::HandEditedSizesAreBounded() {
  QFETCH(QVariant, result_height);
  QFETCH(QSize, geometry);
  WindowFixture fixture;
  QByteArray remembered = "\x01\xd9\xd0\xcb garbage";
  if (!geometry.isEmpty()) {
    QWidget huge;
    huge.resize(geometry);
    remembered = huge.saveGeometry();
  }
  {
    QSettings settings(QStringLiteral("Kelvaro"), QStringLiteral("Kelvaro"));
    settings.setValue(QStringLiteral("window/geometry"), remembered);
    settings.setValue(QStringLiteral("window/resultAreaHeight"), result_height);
  }

  fixture.Restart();
  TForm1& form = *fixture.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  QVERIFY2(form.screen()->availableGeometry().contains(form.frameGeometry()), "the window fits the screen");
  QVERIFY(form.Panel1->height() >= 0);
  QVERIFY2(form.Panel1->height() <= form.Panel1->parentWidget()->height() - 33,
           qPrintable(QString::number(form.Panel1->height())));
  QVERIFY(form.Panel3->height() >= 30);
}

void TestWindowScale::TheEditGrowsWithTheWindow() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // As designed in the lists' designed width, as much wider as the lists get, never
  // narrower than designed.
  const QWidget& lists = *form.findChild<QWidget*>(QStringLiteral("ListsArea"));
  for (const int width : {784, 1024, 300}) {
    form.resize(width, form.height());
    QApplication::processEvents();
    QCOMPARE(form.FilenameEdit1->geometry(), QRect(4, 7, std::max(185, 185 + lists.width() - 599), 21));
  }
}

void TestWindowScale::ThePictureIsDrawnInTheScreensPixels() {
  ModelPreview preview;
  preview.resize(200, 150);
  preview.show();
  QVERIFY(QTest::qWaitForWindowExposed(&preview));
  preview.ShowModel("4 4 -10 0 -10 10 0 -10 10 24 -10 -10 24 -10\n", std::nullopt);
  QVERIFY(QTest::qWaitFor([&] { return !preview.IsDrawing() && !preview.Picture().isNull(); }, 20000));
  QCOMPARE(preview.Picture().devicePixelRatio(), 2.0);
  // The notice under a picture without a library takes its own rows.
  const QSize area = preview.Picture().deviceIndependentSize().toSize();
  QCOMPARE(area.width(), preview.width());
  QVERIFY(area.height() > 0 && area.height() <= preview.height());
  QCOMPARE(preview.Picture().size(), 2 * area);
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowScale)
#include "tst_windowscale.moc"

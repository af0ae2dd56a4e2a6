// The picture of the result beside the result list: drawn after each load, Rescan and
// "Whole model" change, in a worker thread, turned, zoomed and reset by the mouse.
#include <QLabel>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "ui/windowsettings.h"
#include "windowfixture.h"

namespace kelvaro {

namespace {

// Gives models to the window's preview, through a loaded scene or straight through ShowModel, and
// checks the picture, the view and the notice. ShowModel returns while a worker still draws, so
// the tests wait with the event loop running before they read the picture. Each test gets a new,
// shown window from init. The brick here is the part file for the test's library: six
// quadrilaterals closing a box of 20 by 24 by 20.
constexpr char kBrick[] =
    "4 16 -10 0 -10 10 0 -10 10 24 -10 -10 24 -10\n4 16 -10 0 10 10 0 10 10 24 10 -10 24 10\n"
    "4 16 -10 0 -10 -10 0 10 -10 24 10 -10 24 -10\n4 16 10 0 -10 10 0 10 10 24 10 10 24 -10\n"
    "4 16 -10 0 -10 10 0 -10 10 0 10 -10 0 10\n4 16 -10 24 -10 10 24 -10 10 24 10 -10 24 10\n";

// Waiting runs the event loop, through which the worker's result can reach the window. A refused
// model leaves the picture null, so this would return false after 20 seconds; such a case must
// wait on IsDrawing alone.
bool WaitForPicture(const ModelPreview& preview) {
  return QTest::qWaitFor([&] { return !preview.IsDrawing() && !preview.Picture().isNull(); }, 20000);
}

// The background is transparent, so an empty scene counts 0. A null picture counts 0 as well,
// which is why callers wait for a picture first.
int CoveredPixels(const QImage& picture) {
  int covered = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) covered += qAlpha(picture.pixel(x, y)) != 0 ? 1 : 0;
  }
  return covered;
}

// Empty also when the label is hidden. A label counts as visible only while its window is shown,
// so this depends on init.
QString Notice(const ModelPreview& preview) {
  const auto* notice = preview.findChild<QLabel*>(QStringLiteral("PreviewNotice"));
  return notice != nullptr && notice->isVisible() ? notice->text() : QString();
}

}  // namespace

class TestWindowPreview : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    fixture_->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture_->form.get()));
  }
  // Without this the next init would build its window while the old one still exists.
  void cleanup() { fixture_.reset(); }

  void WithoutALibraryEachPartIsABox();
  void AChosenLibraryGivesTheShapesAndNamesWhatItLacks();
  void APictureOfAnOlderModelIsThrownAway();
  void DragTurnsWheelZoomsDoubleClickResets();
  void DeepAndHugeModelsAreDrawnOrRefusedUnderThePicture();
  void ThePicturesAreaSaysWhileItIsDrawn();

 private:
  std::unique_ptr<WindowFixture> fixture_;
};

void TestWindowPreview::WithoutALibraryEachPartIsABox() {
  // LDRAWDIR customarily names an LDraw library; one set on the machine could replace the boxes
  // with real shapes. The change holds for the rest of the process.
  qunsetenv("LDRAWDIR");
  TForm1& form = *fixture_->form;
  form.FilenameEdit1->setText(fixture_->Write(QStringLiteral("car.pov"), kCarScene));
  QVERIFY(WaitForPicture(*form.Preview));
  QVERIFY(CoveredPixels(form.Preview->Picture()) > 100);
  QVERIFY2(Notice(*form.Preview).contains(QStringLiteral("each part is a box")), qPrintable(Notice(*form.Preview)));
}

void TestWindowPreview::AChosenLibraryGivesTheShapesAndNamesWhatItLacks() {
  TForm1& form = *fixture_->form;
  QVERIFY(QDir(fixture_->folder.path()).mkpath(QStringLiteral("lib/parts")));
  fixture_->Write(QStringLiteral("lib/parts/3001.dat"), kBrick);
  // The answer must be queued before the click below asks for a folder.
  fixture_->dialogs.folder_answers.push_back(fixture_->folder.filePath(QStringLiteral("lib")));
  form.FilenameEdit1->setText(fixture_->Write(QStringLiteral("car.pov"), kCarScene));
  form.SpeedButton4->click();
  QVERIFY(WaitForPicture(*form.Preview));
  // The library holds 3001.dat but not the car's other part, so that one alone is named.
  QCOMPARE(Notice(*form.Preview), QStringLiteral("Not in the library: 12-34.dat"));
  QVERIFY(CoveredPixels(form.Preview->Picture()) > 100);
}

void TestWindowPreview::APictureOfAnOlderModelIsThrownAway() {
  ModelPreview& preview = *fixture_->form->Preview;
  std::string big;
  // Twenty thousand parts keep the worker busy. No events run between the two ShowModel calls, so
  // the first picture cannot be taken in before the second model is set.
  for (int i = 0; i < 20000; ++i) big += "1 4 " + std::to_string(i * 20) + " 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
  preview.ShowModel(big, std::nullopt);
  preview.ShowModel("", std::nullopt);
  QVERIFY(WaitForPicture(preview));
  // The empty model gives a picture with nothing in it; any covered pixel would come from the big
  // one.
  QCOMPARE(CoveredPixels(preview.Picture()), 0);
}

void TestWindowPreview::DragTurnsWheelZoomsDoubleClickResets() {
  ModelPreview& preview = *fixture_->form->Preview;
  preview.ShowModel("1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n1 1 100 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n", std::nullopt);
  QVERIFY(WaitForPicture(preview));
  const QImage usual = preview.Picture();

  const QPoint middle = preview.rect().center();
  QTest::mousePress(&preview, Qt::LeftButton, Qt::NoModifier, middle);
  // A move names no button as its cause but the left one as held, which makes it a drag. sendEvent
  // delivers it at once, so the view can be checked without waiting.
  QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(40, 20)),
                   preview.mapToGlobal(QPointF(middle + QPoint(40, 20))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&preview, &move);
  QTest::mouseRelease(&preview, Qt::LeftButton, Qt::NoModifier, middle + QPoint(40, 20));
  // Half a degree for each pixel: 40 to the right take 20 from the longitude, giving 25, and 20
  // down add 10 to the latitude, giving 40.
  QCOMPARE(preview.View().longitude, 45 - 20.0);
  QCOMPARE(preview.View().latitude, 30 + 10.0);
  QVERIFY(WaitForPicture(preview));
  QVERIFY(preview.Picture() != usual);

  // An angle delta of 120 is one notch of a usual wheel.
  QWheelEvent wheel(QPointF(middle), preview.mapToGlobal(QPointF(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview, &wheel);
  QVERIFY(preview.View().zoom > 1.1);

  QTest::mouseDClick(&preview, Qt::LeftButton, Qt::NoModifier, middle);
  QCOMPARE(preview.View().zoom, 1.0);
  QCOMPARE(preview.View().longitude, 45.0);
  QVERIFY(WaitForPicture(preview));
  // Equal pixels also prove the latitude reset, which is not compared by itself.
  QCOMPARE(preview.Picture(), usual);
}

// Sub-models placed 15,000 deep, and 22 sub-models each placing the next twice: the window
// once died of both.
void TestWindowPreview::DeepAndHugeModelsAreDrawnOrRefusedUnderThePicture() {
  ModelPreview& preview = *fixture_->form->Preview;
  std::string deep = "0 FILE m0.ldr\n";
  for (int i = 1; i < 15000; ++i) {
    // Each turn ends one sub-model with a line placing the next, then opens that one. The single
    // part stands in the last, m14999.ldr.
    deep += "1 16 0 0 0 1 0 0 0 1 0 0 0 1 m" + std::to_string(i) + ".ldr\n0 FILE m" + std::to_string(i) + ".ldr\n";
  }
  deep += "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
  preview.ShowModel(deep, std::nullopt);
  QVERIFY(WaitForPicture(preview));
  QVERIFY(CoveredPixels(preview.Picture()) > 100);

  std::string doubled = "0 FILE m0.ldr\n";
  // Each level doubles the count: 22 levels make 4,194,304 parts from a short text, well over the
  // limit of 1,000,000.
  for (int i = 1; i <= 22; ++i) {
    const std::string next = "m" + std::to_string(i) + ".ldr";
    doubled +=
        "1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + next + "\n1 16 40 0 0 1 0 0 0 1 0 0 0 1 " + next + "\n0 FILE " + next + "\n";
  }
  doubled += "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
  QSignalSpy ended(&preview, &ModelPreview::DrawingEnded);
  preview.ShowModel(doubled, std::nullopt);
  // Waits for the end of drawing alone, since no picture comes. The null check after it shows that
  // the deep model's picture is gone too.
  QVERIFY(QTest::qWaitFor([&] { return !preview.IsDrawing(); }, 60000));
  QVERIFY(ended.count() >= 1);
  QVERIFY(preview.Picture().isNull());
  QCOMPARE(Notice(preview), QStringLiteral("The picture is not drawn: the model places more than 1000000 parts."));

  // A refusal must not last: the next model is drawn and its notice replaces the message.
  preview.ShowModel("1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n", std::nullopt);
  QVERIFY(WaitForPicture(preview));
  QVERIFY2(Notice(preview).contains(QStringLiteral("each part is a box")), qPrintable(Notice(preview)));
}

void TestWindowPreview::ThePicturesAreaSaysWhileItIsDrawn() {
  ModelPreview& preview = *fixture_->form->Preview;
  preview.ShowModel("1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n", std::nullopt);
  // Read before any event runs, so the finished picture cannot have arrived yet.
  QCOMPARE(preview.AreaText(), QStringLiteral("Drawing the picture\u2026"));
  QVERIFY(WaitForPicture(preview));
  QCOMPARE(preview.AreaText(), QString());
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowPreview)
#include "tst_windowpreview.moc"

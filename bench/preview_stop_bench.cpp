// How soon the window's picture gives up an old model, and how fast a large model turns.
// preview_stop_bench LIBRARY LARGE_MODEL SMALL_MODEL (LDraw files; offscreen).
//
// The large model is shown; at a delay into its drawing, the small one is shown, as a new load
// does. The time from that load to the end of the old drawing is its stop time, taken at
// several delays (through flattening and drawing alike). Then the large model's full picture
// and its coarse one, which a drag draws, are timed.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/modelpreview.h"

namespace {

std::string ReadAll(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(1);
  }
  return file.readAll().toStdString();
}

// Waits for the preview's next DrawingEnded; its time in milliseconds from the clock's start.
double NextEnd(kelvaro::ModelPreview& preview, const QElapsedTimer& clock) {
  bool ended = false;
  const QMetaObject::Connection connection =
      QObject::connect(&preview, &kelvaro::ModelPreview::DrawingEnded, [&] { ended = true; });
  while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QObject::disconnect(connection);
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void WaitUntilDrawn(kelvaro::ModelPreview& preview) {
  while (preview.IsDrawing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 4) {
    std::fputs("usage: preview_stop_bench LIBRARY LARGE_MODEL SMALL_MODEL\n", stderr);
    return 2;
  }
  const std::string library = argv[1];
  const std::string large = ReadAll(argv[2]);
  const std::string small = ReadAll(argv[3]);
  kelvaro::ModelPreview preview;
  preview.resize(800, 600);
  preview.show();
  // The library is indexed once, by the first picture.
  preview.ShowModel(small, library);
  WaitUntilDrawn(preview);

  std::vector<double> stops;
  for (const int delay : {0, 10, 20, 30, 40, 60, 100, 200, 400, 700, 1000}) {
    preview.ShowModel(large, library);
    QTest::qWait(delay);
    if (!preview.IsDrawing()) {
      std::printf("delay %4d ms: the large picture was already drawn\n", delay);
      continue;
    }
    QElapsedTimer clock;
    clock.start();
    preview.ShowModel(small, library);
    const double stopped = NextEnd(preview, clock);
    WaitUntilDrawn(preview);
    const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    stops.push_back(stopped);
    std::printf("delay %4d ms: old picture stopped %6.1f ms after the new load, new picture after %6.1f ms\n", delay,
                stopped, shown);
  }
  if (!stops.empty()) std::printf("stop time: at most %.1f ms\n", *std::max_element(stops.begin(), stops.end()));

  QElapsedTimer clock;
  preview.ShowModel(large, library);
  WaitUntilDrawn(preview);
  clock.start();
  // A full drawing of the flattened model at another view, then a drag's coarse one.
  QWheelEvent wheel(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview, &wheel);
  WaitUntilDrawn(preview);
  const double full = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  QTest::mousePress(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  clock.restart();
  QMouseEvent move(QEvent::MouseMove, QPointF(420, 300), QPointF(420, 300), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&preview, &move);
  WaitUntilDrawn(preview);
  const double coarse = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf("large model: full picture %.1f ms, coarse picture while dragging %.1f ms (%s)\n", full, coarse,
              preview.PictureIsCoarse() ? "coarse" : "full");
  QTest::mouseRelease(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(420, 300));
  WaitUntilDrawn(preview);
  return 0;
}

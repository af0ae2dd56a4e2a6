// Pictures of what a person sees, for a display such as Xvfb (not offscreen, whose
// message boxes are not drawn): window_screens MODE SCENE OUTPUT.png with the system's
// own dialogs. MODE "window" loads the scene as a first-time user would (with "Whole
// model" ticked) at the designed size; "maximised" does so in a maximised window;
// "classic" with "Whole model" cleared; "failed" loads a scene whose conversion stops
// and pictures the message box and then the window (OUTPUT with "-box" and "-window"
// before ".png"); "about" shows the About box. Each waits for the model's picture. Run
// it with QT_SCALE_FACTOR set to picture another scale, and LDRAWDIR for a library.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "platform/locale_date_time.h"
#include "ui/systemdialogs.h"
#include "ui/windowsettings.h"
#include "windowfixture.h"

namespace {

// The whole screen, with every window on it, saved under the name.
bool SaveScreen(const QString& file) { return QGuiApplication::primaryScreen()->grabWindow(0).save(file); }

// When the next modal box opens, pictures the screen and closes the box.
void PictureNextBox(const QString& file) {
  QTimer::singleShot(700, [file] {
    QWidget* box = QApplication::activeModalWidget();
    if (!SaveScreen(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    if (box) box->close();
  });
}

QString WithSuffix(const QString& file, const char* suffix) {
  return file.left(file.size() - 4) + QLatin1String(suffix) + QStringLiteral(".png");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_screens window|maximised|classic|failed|about SCENE OUTPUT.png\n");
    return 2;
  }
  const QString mode = QString::fromLatin1(argv[1]);
  const QString scene = QFile::decodeName(argv[2]);
  const QString output = QFile::decodeName(argv[3]);

  const QTemporaryDir settings;
  kelvaro::UseSettingsIn(settings);
  if (mode == QStringLiteral("classic")) kelvaro::RememberWholeModel(false);
  kelvaro::SystemDialogs dialogs;
  kelvaro::TForm1 form(dialogs, {kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock});
  if (mode == QStringLiteral("maximised")) {
    form.showMaximized();
    // Without a window manager (bare Xvfb) the window is given the screen as one would.
    form.setGeometry(form.screen()->availableGeometry());
  } else {
    form.show();
  }
  if (!QTest::qWaitForWindowExposed(&form)) return 1;

  if (mode == QStringLiteral("failed")) PictureNextBox(WithSuffix(output, "-box"));
  form.FilenameEdit1->setText(scene);
  QTest::qWait(300);
  if (!QTest::qWaitFor([&] { return !form.Preview->IsDrawing() && !form.Preview->Picture().isNull(); }, 60000)) {
    std::fprintf(stderr, "no picture of the model within a minute\n");
  }
  QTest::qWait(200);
  if (mode == QStringLiteral("about")) {
    PictureNextBox(output);
    form.ShowAbout();
    return 0;
  }
  const QString window = mode == QStringLiteral("failed") ? WithSuffix(output, "-window") : output;
  if (!SaveScreen(window)) return 1;
  std::printf("%s: window %dx%d at %d,%d on a screen of %dx%d\n", qPrintable(window), form.width(), form.height(),
              form.x(), form.y(), form.screen()->geometry().width(), form.screen()->geometry().height());
  return 0;
}

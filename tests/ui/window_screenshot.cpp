// Loads a scene through the window's edit, as a user would, and saves a picture of
// the window: window_screenshot SCENE OUTPUT.png. Fails when the scene's model is
// not selected and converted, so that a broken load cannot pass for a picture.
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "platform/locale_date_time.h"
#include "windowfixture.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_screenshot SCENE OUTPUT.png\n");
    return 2;
  }
  const QString scene = QFile::decodeName(argv[1]);
  if (!QFile::exists(scene)) {
    std::fprintf(stderr, "no scene at %s: skipped\n", argv[1]);
    return 77;
  }

  // The user's settings stay untouched; the window starts as on a first run.
  const QTemporaryDir settings;
  kelvaro::UseSettingsIn(settings);
  kelvaro::ScriptedDialogs dialogs;
  kelvaro::TForm1 form(dialogs, {kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock});
  // Room for the picture of the model beside the result list.
  form.resize(1000, 760);
  form.Panel1->setFixedHeight(440);
  // The whole model, so that the picture shows its sub-models too.
  form.CheckBox1->setChecked(true);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.FilenameEdit1->setText(scene);

  const QItemSelection selection = form.ListBox1->selectionModel()->selection();
  for (const auto& report : dialogs.errors) std::fprintf(stderr, "%s\n", qPrintable(report.text));
  if (!dialogs.errors.empty() || selection.isEmpty() || form.ListBox2->model()->rowCount() <= 3) {
    std::fprintf(stderr, "the scene's model was not selected and converted\n");
    return 1;
  }
  // The picture of the model is drawn in a worker thread.
  for (int waited = 0; form.Preview->IsDrawing() && waited < 60000; waited += 50) QTest::qWait(50);
  QApplication::processEvents();

  if (!form.grab().save(QFile::decodeName(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %d source lines, %d selected, %d result lines\n", argv[2], form.ListBox1->model()->rowCount(),
              static_cast<int>(selection.first().height()), form.ListBox2->model()->rowCount());
  return 0;
}

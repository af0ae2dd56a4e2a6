// Real scenes written by L3P 1.4, loaded through the edit as a user would: the
// model's block is selected and its placements converted.
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QtTest>

#include "windowfixture.h"

namespace kelvaro {

// Runs one test over a table of recorded scenes, each row giving a path below the corpus folder,
// the model name expected in the window and the converted lines. Setting the path in the edit
// loads, selects and converts before the call returns, so the lists are compared directly
// afterwards. Each row builds its own window, so nothing selected for one scene is left for the
// next.
class TestWindowRealScenes : public QObject {
  Q_OBJECT

 private slots:
  void LoadsTheRecordedModel_data();
  void LoadsTheRecordedModel();
};

void TestWindowRealScenes::LoadsTheRecordedModel_data() {
  QTest::addColumn<QString>("scene");
  QTest::addColumn<QString>("input_name");
  QTest::addColumn<QStringList>("placements");

  QTest::newRow("largest_scene_of_54_models")
      << QStringLiteral("datsville/l3p_povray_minitest.pov")
      << QStringLiteral("W:\\LDraw\\datsville\\svn\\trunk\\datsville\\povray_mini_test.ldr")
      << QStringList{
             QStringLiteral("1  16    0    0    0     1    0    0     0    1    0     0    0    1   streets_+1_-1.ldr"),
             QStringLiteral("1  16    0    0    0     1    0    0     0    1    0     0    0    1   block_015.ldr")};
  QTest::newRow("slope_with_its_companion")
      << QStringLiteral("mike-ldraw-models/slope_test_l3p_lgeo_y.pov") << QStringLiteral("slope_test.ldr")
      << QStringList{QStringLiteral("1   1    0  -24   10     1    0    0     0    1    0     0    0    1   3039.dat")};
}

void TestWindowRealScenes::LoadsTheRecordedModel() {
  QFETCH(QString, scene);
  QFETCH(QString, input_name);
  QFETCH(QStringList, placements);
  const QString path = QStringLiteral(KELVARO_CORPUS_DIR "/") + scene;
  // Without the corpus the row is skipped, not failed; the other rows still run.
  if (!QFileInfo::exists(path)) QSKIP(qPrintable(QStringLiteral("no real scene at ") + path));

  WindowFixture fixture;
  TForm1& form = *fixture.form;
  QElapsedTimer timer;
  timer.start();
  form.FilenameEdit1->setText(path);
  form.repaint();
  // The time is only logged; no limit is checked, so a slow machine cannot fail the test.
  qInfo("%s: loaded, selected, converted and painted in %lld ms", qPrintable(scene), timer.elapsed());

  QCOMPARE(fixture.dialogs.errors.size(), 0);
  QCOMPARE(form.Label1->text(), input_name);
  const QItemSelection selection = form.ListBox1->selectionModel()->selection();
  // One range means that the selected rows have no gap.
  QCOMPARE(selection.size(), 1);
  // The selection must begin right below the declaration and, by the next check, end right above
  // its closing brace.
  QVERIFY(Rows(*form.ListBox1).at(selection.first().top() - 1).startsWith(QStringLiteral("#declare ")));
  QCOMPARE(Rows(*form.ListBox1).at(selection.first().bottom() + 1), QStringLiteral("}"));
  // The first three rows are header lines, of which one depends on the scene's path.
  QCOMPARE(Rows(*form.ListBox2).mid(3), placements);
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowRealScenes)
#include "tst_windowrealscenes.moc"

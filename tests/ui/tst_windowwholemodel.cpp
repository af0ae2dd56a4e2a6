// "Whole model": the check box that switches the result list between the classic
// result and the whole model, what it remembers, and the notice of sub-models that
// the classic result leaves out.
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

#include "windowfixture.h"

namespace kelvaro {

namespace {

void CtrlClickRow(QListView& list, int row) {
  const QRect rect = list.visualRect(list.model()->index(row, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
}

// The train scene with a second sub-model, placed by the first.
QByteArray TrainWithTwoSubmodels() {
  QByteArray scene = kTrainScene;
  scene.replace("\t// 1 0  0 0 0", "\tobject { hub_dot_ldr matrix <1,0,0,0,1,0,0,0,1,0,0,0> }\n\t// 1 0  0 0 0");
  scene.replace("//// Submodel wheel.ldr\n",
                "//// Submodel hub.ldr\n#declare hub_dot_ldr = union {\n"
                "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> }\n}\n//// Submodel wheel.ldr\n");
  return scene;
}

}  // namespace

class TestWindowWholeModel : public QObject {
  Q_OBJECT

 private slots:
  void CheckBoxSwitchesTheResultThatSaveWrites();
  void MainSectionFollowsTheSelection_data();
  void MainSectionFollowsTheSelection();
  void CheckBoxIsRememberedBetweenRuns();
  void NoticeShowsWhileSubmodelsAreLeftOut();
};

void TestWindowWholeModel::CheckBoxSwitchesTheResultThatSaveWrites() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  QCOMPARE(form.CheckBox1->text(), QStringLiteral("Whole model"));
  QVERIFY(!form.CheckBox1->isChecked());
  const QString path = fixture.Write(QStringLiteral("train.pov"), kTrainScene);
  form.FilenameEdit1->setText(path);
  const QString saved = fixture.folder.filePath(QStringLiteral("train.mpd"));

  // Each switch converts again; Save writes exactly the list that is shown.
  const struct {
    bool whole;
    QStringList result;
  } steps[] = {{false, TrainClassicResult(path)}, {true, TrainWholeModel(path)}, {false, TrainClassicResult(path)}};
  for (const auto& step : steps) {
    if (form.CheckBox1->isChecked() != step.whole) QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    QCOMPARE(form.CheckBox1->isChecked(), step.whole);
    QCOMPARE(Rows(*form.ListBox2), step.result);
    fixture.dialogs.save_answers = {FileDialogChoice{saved, 3}};
    if (QFile::exists(saved)) fixture.dialogs.replace_answers = {true};
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QCOMPARE(ReadAll(saved), SavedBytes(step.result));
  }
  // The switch leaves the user's selection as it was.
  QCOMPARE(SelectedRows(*form.ListBox1).first(), kTrainMainFirstRow);
  QCOMPARE(SelectedRows(*form.ListBox1).last(), kTrainMainLastRow);
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
  QCOMPARE(fixture.dialogs.unexpected, 0);
}

void TestWindowWholeModel::MainSectionFollowsTheSelection_data() {
  QTest::addColumn<QList<int>>("taken_out");  // rows ctrl-clicked out of the detected block
  QTest::addColumn<QStringList>("main");      // the main section after the header lines
  QTest::addColumn<bool>("sub_model");        // whether Wheel.ldr's section follows
  // The whole model: two title lines, three header lines, the main model's four lines,
  // then Wheel.ldr's section.
  const QStringList whole = TrainWholeModel(QString());
  const QString brick = whole[5];
  const QString front = whole[6];
  const QString step = whole[7];
  const QString rear = whole[8];
  QTest::newRow("detected_block") << QList<int>() << QStringList{brick, front, step, rear} << true;
  QTest::newRow("without_the_brick") << QList<int>{kTrainBrickRow} << QStringList{front, step, rear} << true;
  QTest::newRow("one_wheel_still_brings_the_sub_model")
      << QList<int>{kTrainFrontWheelRow} << QStringList{brick, step, rear} << true;
  QTest::newRow("no_wheel_no_sub_model") << QList<int>{kTrainFrontWheelRow, kTrainRearWheelRow}
                                         << QStringList{brick, step} << false;
}

void TestWindowWholeModel::MainSectionFollowsTheSelection() {
  QFETCH(QList<int>, taken_out);
  QFETCH(QStringList, main);
  QFETCH(bool, sub_model);
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  form.CheckBox1->setChecked(true);
  const QString path = fixture.Write(QStringLiteral("train.pov"), kTrainScene);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.FilenameEdit1->setText(path);
  QCOMPARE(Rows(*form.ListBox2), TrainWholeModel(path));

  for (const int row : taken_out) CtrlClickRow(*form.ListBox1, row);
  QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

  const QStringList whole = TrainWholeModel(path);
  // Without a section besides the main one, the result is a plain file: no "0 FILE".
  QStringList expected = sub_model ? whole.mid(0, 5) : whole.mid(1, 4);
  expected += main;
  if (sub_model) expected += whole.mid(9);
  QCOMPARE(Rows(*form.ListBox2), expected);
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
}

void TestWindowWholeModel::CheckBoxIsRememberedBetweenRuns() {
  // A first-time user gets the whole model: the classic result of a model with
  // sub-models refers to files it does not hold.
  WindowFixture fixture(WindowFixture::Settings::kFirstRun);
  const QString path = fixture.Write(QStringLiteral("train.pov"), kTrainScene);
  QVERIFY(fixture.form->CheckBox1->isChecked());
  fixture.form->FilenameEdit1->setText(path);
  QCOMPARE(Rows(*fixture.form->ListBox2), TrainWholeModel(path));

  QTest::mouseClick(fixture.form->CheckBox1, Qt::LeftButton);
  // Kept in the test's own settings, never in the user's.
  const QString settings =
      QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvaro"), QStringLiteral("Kelvaro"))
          .fileName();
  QVERIFY(settings.startsWith(fixture.settings.path()));
  QVERIFY(QFile::exists(settings));
  fixture.Restart();
  QVERIFY(!fixture.form->CheckBox1->isChecked());
  fixture.form->FilenameEdit1->setText(path);
  QCOMPARE(Rows(*fixture.form->ListBox2), TrainClassicResult(path));

  fixture.form->CheckBox1->setChecked(true);
  fixture.Restart();
  QVERIFY(fixture.form->CheckBox1->isChecked());
  fixture.form->FilenameEdit1->setText(path);
  QCOMPARE(Rows(*fixture.form->ListBox2), TrainWholeModel(path));
}

void TestWindowWholeModel::NoticeShowsWhileSubmodelsAreLeftOut() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QString train = fixture.Write(QStringLiteral("train.pov"), kTrainScene);
  const QString car = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  const QString two = fixture.Write(QStringLiteral("two.pov"), TrainWithTwoSubmodels());
  // The window keeps the lines before a zero byte, and says the rest is not read.
  const int car_lines = static_cast<int>(QByteArray(kCarScene).count('\n'));
  const QString zero = fixture.Write(QStringLiteral("zero.pov"), QByteArray(kCarScene) + QByteArray("\0rest", 5));
  const QString zero_text =
      QStringLiteral("Line %1: the scene holds a zero byte here, and the text after it is not read.")
          .arg(car_lines + 1);
  const QString one_text =
      QStringLiteral("This model has 1 sub-model, which this result leaves out. Tick \"Whole model\" to get it too.");
  const int list_height = form.ListBox2->height();
  QVERIFY(!form.Panel5->isVisible());

  // Each step: the load or the switch, then whether the notice shows and what it says.
  const struct {
    const char* step;
    QString load;
    bool whole;
    bool shown;
    QString text;
  } steps[] = {
      {"a model with a sub-model", train, false, true, one_text},
      {"whole model ticked", QString(), true, false, {}},
      {"whole model cleared", QString(), false, true, one_text},
      {"a model without any", car, false, false, {}},
      {"two sub-models", two, false, true,
       QStringLiteral("This model has 2 sub-models, which this result leaves out. Tick \"Whole model\" to get them "
                      "too.")},
      {"a load with whole model ticked", train, true, false, {}},
      {"a scene a zero byte ended", zero, true, true, zero_text},
      {"the classic result of it", QString(), false, true, zero_text},
  };
  for (const auto& step : steps) {
    form.CheckBox1->setChecked(step.whole);
    if (!step.load.isEmpty()) form.FilenameEdit1->setText(step.load);
    QApplication::processEvents();
    QVERIFY2(form.Panel5->isVisible() == step.shown, step.step);
    if (step.shown) {
      QCOMPARE(form.Label2->text(), step.text);
      // Across the result area, above the list, which gives it room.
      QCOMPARE(form.Panel5->width(), form.ListBox2->width());
      QCOMPARE(form.Panel5->geometry().bottom() + 1, form.ListBox2->y());
      QVERIFY(form.Label2->isVisible());
    } else {
      QCOMPARE(form.ListBox2->height(), list_height);
    }
  }
  QCOMPARE(form.ListBox1->model()->rowCount(), car_lines);
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowWholeModel)
#include "tst_windowwholemodel.moc"

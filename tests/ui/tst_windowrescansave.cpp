// "Rescan" over the user's selection, and "Save..." with the dialog's memory.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include "windowfixture.h"

namespace kelvaro {

namespace {

// Drives the window with synthetic clicks and typed names, then checks what a rescan puts in the
// result list and what a save leaves on disk. Setting a scene's path in FilenameEdit1 loads and
// converts it at once; SpeedButton3 converts the rows selected in ListBox1 again into ListBox2,
// and SpeedButton2 saves the rows of ListBox2. The dialogs are scripted: a test queues its answers
// before the click that needs them, and afterwards reads the recorded requests, questions and
// errors.
const QString kHeaderLine2 = QStringLiteral("0 by KELVARO version 1.0, by Orvel Tammick");

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once for each row of
// that table. Each test builds its own WindowFixture, so no window and no queued dialog answer
// passes from one test to the next.
class TestWindowRescanSave : public QObject {
  Q_OBJECT

 private slots:
  void RescanConvertsTheUsersSelection_data();
  void RescanConvertsTheUsersSelection();
  void RescanNamesTheEditsCurrentName();
  void SaveWritesTheResultAndKeepsTheDialogsChoice();
  void SaveBeforeAnyLoadWritesAnEmptyFile();
  void SaveFailureLeavesTheResult();
  void ANameBeyondAsciiOpensShowsAndSavesBesideItself();
  void SaveProposesTheModelsName_data();
  void SaveProposesTheModelsName();
  void SaveAsksBeforeReplacingAFile_data();
  void SaveAsksBeforeReplacingAFile();
  void SaveProposesANameOfTheSceneLoaded();
  void BrowseOpensInTheLastScenesFolderNextRunToo();
};

// The row numbers count from 0 in the car scene: row 2 opens the union, rows 3 and 5 hold the two
// convertible lines, and row 4 is a comment between them. An empty click list leaves the selection
// that the load made.
void TestWindowRescanSave::RescanConvertsTheUsersSelection_data() {
  QTest::addColumn<QList<int>>("rows");       // clicked in this order
  QTest::addColumn<QList<int>>("modifiers");  // held for each click
  QTest::addColumn<QStringList>("converted");
  QTest::addColumn<QString>("error");
  const int none = Qt::NoModifier;
  const int ctrl = Qt::ControlModifier;
  const int shift = Qt::ShiftModifier;
  QTest::newRow("detected_block") << QList<int>() << QList<int>() << QStringList({kCarLine1, kCarLine2}) << "";
  QTest::newRow("click_selects_one_line") << QList<int>{5} << QList<int>{none} << QStringList({kCarLine2}) << "";
  // The first click already holds Ctrl, so it works on the block the load selected: taking out row
  // 3 leaves row 5 and the comment, which gives kCarLine2 alone.
  QTest::newRow("ctrl_click_takes_a_line_out") << QList<int>{3} << QList<int>{ctrl} << QStringList({kCarLine2}) << "";
  // Row 5 is clicked before row 3, yet kCarLine1 is expected first: the result follows the order
  // of the list, not that of the clicks.
  QTest::newRow("ctrl_click_adds_a_line")
      << QList<int>{5, 3} << QList<int>{none, ctrl} << QStringList({kCarLine1, kCarLine2}) << "";
  QTest::newRow("shift_click_selects_a_range")
      << QList<int>{5, 3} << QList<int>{none, shift} << QStringList({kCarLine1, kCarLine2}) << "";
  QTest::newRow("comment_line_gives_nothing") << QList<int>{4} << QList<int>{none} << QStringList() << "";
  // Row 5 alone would convert, but the union line above it fails first, so no converted line is
  // expected at all.
  QTest::newRow("union_line_fails") << QList<int>{2, 5} << QList<int>{none, ctrl} << QStringList()
                                    << "'' is not a valid floating point value.";
}

void TestWindowRescanSave::RescanConvertsTheUsersSelection() {
  QFETCH(QList<int>, rows);
  QFETCH(QList<int>, modifiers);
  QFETCH(QStringList, converted);
  QFETCH(QString, error);
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QString path = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(path);
  form.show();
  // The clicks below are aimed at positions inside the list, so the window has to be on screen and
  // laid out before they are computed.
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  for (qsizetype click = 0; click < rows.size(); ++click) {
    // visualRect gives viewport coordinates, which is why the click goes to the viewport and not
    // to the list itself.
    const QRect row = form.ListBox1->visualRect(form.ListBox1->model()->index(rows[click], 0));
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers[click]), row.center());
  }
  QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

  // The three header rows stand there for every selection, even when nothing converts or the
  // conversion stops with an error.
  QCOMPARE(Rows(*form.ListBox2), QStringList({FirstHeaderLine(path), kHeaderLine2, QString()}) + converted);
  QCOMPARE(fixture.dialogs.errors.size(), error.isEmpty() ? 0u : 1u);
  // Reading errors[0] is in range here, because the size comparison above ends the test when it
  // fails.
  if (!error.isEmpty()) QCOMPARE(fixture.dialogs.errors[0].text, error);
}

void TestWindowRescanSave::RescanNamesTheEditsCurrentName() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;

  // Before any load the source list is empty: the header lines alone.
  QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
  QCOMPARE(Rows(*form.ListBox2), QStringList({FirstHeaderLine(QString()), kHeaderLine2, QString()}));

  // A name of no file loads nothing; Rescan converts the lines still loaded under it.
  const QString path = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(path);
  // The key adds to the end of the path, so car.pov becomes car.povx, a name that no file in the
  // folder has.
  QTest::keyClick(form.FilenameEdit1, 'x');
  QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
  QCOMPARE(Rows(*form.ListBox2), CarResult(path + QLatin1Char('x')));
}

void TestWindowRescanSave::SaveWritesTheResultAndKeepsTheDialogsChoice() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QString path = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(path);
  const QString saved = fixture.folder.filePath(QStringLiteral("car"));
  // Filter numbers count from 1 in the order of the filter list, so 2 is "All Files (*.*)" and 3
  // and 4 are the .mpd and .ldr filters.
  fixture.dialogs.save_answers = {FileDialogChoice{saved, 2}};

  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);

  // No extension is added, whichever filter was in use.
  QCOMPARE(ReadAll(saved), SavedBytes(CarResult(path)));
  QVERIFY(!QFile::exists(saved + QStringLiteral(".dat")));
  QCOMPARE(fixture.dialogs.save_requests.size(), 1u);
  // This reference is good only until the next save click, since recording another request may
  // move the elements of the vector. The later checks index the vector afresh for that reason.
  const FileDialogSetup& first = fixture.dialogs.save_requests[0];
  QCOMPARE(first.title, QString());
  // The first two as they always were; the LDraw model types after them.
  QCOMPARE(first.filters,
           QStringList({QStringLiteral("LDRAW Files (*.dat)"), QStringLiteral("All Files (*.*)"),
                        QStringLiteral("LDraw multi-part model (*.mpd)"), QStringLiteral("LDraw model (*.ldr)")}));
  // Until a name is confirmed, the model's own is proposed, in the scene's folder.
  QCOMPARE(first.filter_index, 1);
  QCOMPARE(first.initial_folder, Shown(fixture.folder.path()));
  QCOMPARE(first.file_name, QStringLiteral("car.dat"));

  // A cancelled dialog writes nothing; the next one offers the last confirmed choice.
  QVERIFY(QFile::remove(saved));
  fixture.dialogs.save_answers = {std::nullopt, FileDialogChoice{saved, 1}};
  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
  QVERIFY(!QFile::exists(saved));
  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
  // Request 1 is the cancelled dialog and request 2 the confirmed one. Both still offer filter 2:
  // a cancel changes nothing, and the filter 1 chosen in request 2 is answered only after that
  // request was recorded.
  for (std::size_t request : {1u, 2u}) {
    QCOMPARE(fixture.dialogs.save_requests[request].file_name, saved);
    QCOMPARE(fixture.dialogs.save_requests[request].filter_index, 2);
  }
  QCOMPARE(ReadAll(saved), SavedBytes(CarResult(path)));
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
  QCOMPARE(fixture.dialogs.unexpected, 0);
}

void TestWindowRescanSave::SaveBeforeAnyLoadWritesAnEmptyFile() {
  WindowFixture fixture;
  const QString saved = fixture.folder.filePath(QStringLiteral("empty.dat"));
  fixture.dialogs.save_answers = {FileDialogChoice{saved, 1}};

  QTest::mouseClick(fixture.form->SpeedButton2, Qt::LeftButton);

  // Without a load the result list has no rows, not even the header, so the file is created with
  // zero bytes. A rescan before any load differs: it does put the header rows in the list.
  QCOMPARE(ReadAll(saved), QByteArray());
  // No scene has been loaded, so there is no folder to propose.
  QCOMPARE(fixture.dialogs.save_requests[0].initial_folder, QString());
}

// A folder and a file whose names no single ANSI code page of Windows holds: the
// scene opens, is named as it is in the header and the status line, and its
// result is saved beside it.
void TestWindowRescanSave::ANameBeyondAsciiOpensShowsAndSavesBesideItself() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  QVERIFY(QDir(fixture.folder.path()).mkpath(QStringLiteral("Zoë/Modelle")));
  const QString scene = fixture.Write(QStringLiteral("Zoë/Modelle/Ωmega.pov"), kCarScene);

  form.FilenameEdit1->setText(scene);

  // The label takes the model name recorded inside the scene, so it stays car.dat although the
  // file is called Ωmega.pov.
  QCOMPARE(form.Label1->text(), QStringLiteral("car.dat"));
  // Header line 1 holds the name's UTF-8 bytes, which the list shows as Latin-1 characters.
  QCOMPARE(Rows(*form.ListBox2), CarResult(QString::fromLatin1(scene.toUtf8())));
  // Unlike the header row, the status line holds the name as ordinary text, so it is compared with
  // the path as it stands.
  QVERIFY(form.StatusBar1->currentMessage().startsWith(scene + QStringLiteral(": ")));
  const QString saved = fixture.folder.filePath(QStringLiteral("Zoë/Modelle/Ωmega.dat"));
  fixture.dialogs.save_answers = {FileDialogChoice{saved, 1}};
  form.SpeedButton2->click();
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
  QFile file(saved);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Ω is the two UTF-8 bytes CE A9, so the list holds two characters for it. Comparing the file
  // with those same rows checks that the save writes out what the list holds.
  QCOMPARE(file.readAll(), SavedBytes(Rows(*form.ListBox2)));
  QCOMPARE(form.StatusBar1->currentMessage(), QStringLiteral("Saved ") + Shown(saved));
}

void TestWindowRescanSave::SaveFailureLeavesTheResult() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QString path = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(path);
  // The folder "missing" is never created, so a file inside it cannot be created either.
  const QString saved = fixture.folder.filePath(QStringLiteral("missing/car.dat"));
  fixture.dialogs.save_answers = {FileDialogChoice{saved, 1}};

  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);

  QCOMPARE(fixture.dialogs.errors.size(), 1u);
  QCOMPARE(fixture.dialogs.errors[0].text, QStringLiteral("Cannot create file %1.").arg(Shown(saved)));
  // The list must survive the failed save, so that the user can save the same result under another
  // name.
  QCOMPARE(Rows(*form.ListBox2), CarResult(path));
}

void TestWindowRescanSave::SaveProposesTheModelsName_data() {
  QTest::addColumn<QByteArray>("scene");
  QTest::addColumn<bool>("whole_model");
  QTest::addColumn<QString>("proposed");
  QTest::addColumn<int>("filter");
  QTest::newRow("the recorded name") << kCarScene << false << "car.dat" << 1;
  QTest::newRow("the recorded multi-part name") << kTrainScene << false << "train.mpd" << 3;
  // The label shows the first word alone (D:\My); the file is still train.mpd.
  QTest::newRow("a recorded folder with a blank")
      << QByteArray(kTrainScene).replace("C:\\models\\", "D:\\My Models\\") << false << "train.mpd" << 3;
  // The file name and the declared identifier are changed together, so that the scene stays
  // consistent. The whole model carries its sub-model along, so the recorded train.ldr is proposed
  // as train.mpd with filter 3.
  QTest::newRow("a whole model with sub-models")
      << QByteArray(kTrainScene).replace("train.mpd", "train.ldr").replace("train_dot_mpd", "train_dot_ldr") << true
      << "train.mpd" << 3;
  // The same scene as in the row before, but the classic result holds one file only, so the
  // recorded .ldr name stays and filter 4 goes with it.
  QTest::newRow("the model of one file")
      << QByteArray(kTrainScene).replace("train.mpd", "train.ldr").replace("train_dot_mpd", "train_dot_ldr") << false
      << "train.ldr" << 4;
  // None of the three model filters would list a .txt file, so the choice falls to filter 2, all
  // files.
  QTest::newRow("an extension of no filter")
      << QByteArray(kCarScene).replace("car.dat", "car.txt").replace("car_dot_dat", "car_dot_txt") << false << "car.txt"
      << 2;
  // The scene records no model to name the result after: the proposed name is empty and the filter
  // is the first one.
  QTest::newRow("no model") << QByteArray("// Generated by L3P v1.4\n// Input file: x.dat\n") << false << QString()
                            << 1;
}

void TestWindowRescanSave::SaveProposesTheModelsName() {
  QFETCH(QByteArray, scene);
  QFETCH(bool, whole_model);
  QFETCH(QString, proposed);
  QFETCH(int, filter);
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  form.CheckBox1->setChecked(whole_model);
  // The scene is called scene.pov in every row, so a proposed name can come only from the scene's
  // text, not from its file name.
  form.FilenameEdit1->setText(fixture.Write(QStringLiteral("scene.pov"), scene));
  // A cancel is enough, because the request is recorded before it is answered and nothing needs to
  // be written.
  fixture.dialogs.save_answers = {std::nullopt};
  form.SpeedButton2->click();
  QCOMPARE(fixture.dialogs.save_requests.size(), 1u);
  QCOMPARE(fixture.dialogs.save_requests[0].file_name, proposed);
  QCOMPARE(fixture.dialogs.save_requests[0].filter_index, filter);
  QCOMPARE(fixture.dialogs.save_requests[0].initial_folder, Shown(fixture.folder.path()));
}

void TestWindowRescanSave::SaveAsksBeforeReplacingAFile_data() {
  QTest::addColumn<QList<bool>>("replace_answers");
  QTest::addColumn<bool>("then_another_name");
  QTest::addColumn<bool>("replaced");
  // Declining brings the save dialog up again rather than ending the save, so the cancel here
  // answers a second dialog.
  QTest::newRow("declined, then cancelled") << QList<bool>{false} << false << false;
  QTest::newRow("declined, then another name") << QList<bool>{false} << true << false;
  QTest::newRow("replace") << QList<bool>{true} << false << true;
}

void TestWindowRescanSave::SaveAsksBeforeReplacingAFile() {
  QFETCH(QList<bool>, replace_answers);
  QFETCH(bool, then_another_name);
  QFETCH(bool, replaced);
  // The model the scene was made from, beside its scene, where the writers leave it:
  // Save proposes its very name, and Enter would replace it.
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QByteArray model = "0 my own car, hours of work\r\n";
  const QString original = fixture.Write(QStringLiteral("car.dat"), model);
  const QString scene = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(scene);
  // Taken after the load, as a save that ends in a cancel has to leave this very message standing.
  const QString status = form.StatusBar1->currentMessage();
  const QString other = fixture.folder.filePath(QStringLiteral("car-2.dat"));
  fixture.dialogs.save_answers = {FileDialogChoice{original, 1}};
  // This answers the dialog that follows a declined replacement. In the "replace" row the save is
  // finished by then, and the answer stays unused.
  fixture.dialogs.save_answers.push_back(then_another_name ? std::optional(FileDialogChoice{other, 1}) : std::nullopt);
  fixture.dialogs.replace_answers = std::deque<bool>(replace_answers.cbegin(), replace_answers.cend());

  form.SpeedButton2->click();

  QCOMPARE(fixture.dialogs.save_requests[0].file_name, QStringLiteral("car.dat"));
  // Exactly one question is expected, about the original: car-2.dat does not exist yet, so
  // choosing it raises none.
  QCOMPARE(fixture.dialogs.replace_questions, std::vector<QString>{original});
  QCOMPARE(ReadAll(original), replaced ? SavedBytes(CarResult(scene)) : model);
  // ReadAll gives "(missing)" for a file that does not exist, which tells it apart from an empty
  // one.
  QCOMPARE(ReadAll(other), then_another_name ? SavedBytes(CarResult(scene)) : QByteArray("(missing)"));
  QCOMPARE(form.StatusBar1->currentMessage(),
           replaced ? QStringLiteral("Saved ") + original
                    : (then_another_name ? QStringLiteral("Saved ") + Shown(other) : status));
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
}

void TestWindowRescanSave::SaveProposesANameOfTheSceneLoaded() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  QVERIFY(QDir(fixture.folder.path()).mkpath(QStringLiteral("trains")));
  const QString car = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  const QString train = fixture.Write(QStringLiteral("trains/train.pov"), kTrainScene);
  const QString mine = fixture.folder.filePath(QStringLiteral("my car.dat"));
  form.FilenameEdit1->setText(car);
  // Only the first dialog is confirmed. The other four are cancelled, so whatever changes in their
  // proposals comes from a load and not from an answer.
  fixture.dialogs.save_answers = {FileDialogChoice{mine, 2}, std::nullopt, std::nullopt, std::nullopt, std::nullopt};

  form.SpeedButton2->click();  // confirms "my car.dat" for the car
  form.SpeedButton2->click();  // the car's own choice again
  form.FilenameEdit1->setText(train);
  form.SpeedButton2->click();  // a different scene: its own model's name, in its folder
  QTest::keyClick(form.FilenameEdit1, Qt::Key_Return);
  form.SpeedButton2->click();  // the same scene loaded again: still its own
  form.FilenameEdit1->setText(car);
  form.SpeedButton2->click();  // back to the car, which is a new load of it

  const std::vector<FileDialogSetup>& asked = fixture.dialogs.save_requests;
  // The loop below runs over the requests and indexes the expected table with the same number, so
  // the counts must agree first.
  QCOMPARE(asked.size(), 5u);
  // One entry for each save click, in order. The confirmed "my car.dat" with filter 2 shows up in
  // the second request only; once another scene has been loaded it is forgotten, even when the car
  // comes back.
  const struct {
    QString name;
    int filter;
    QString folder;
  } expected[] = {{QStringLiteral("car.dat"), 1, fixture.folder.path()},
                  {mine, 2, fixture.folder.path()},
                  {QStringLiteral("train.mpd"), 3, fixture.folder.filePath(QStringLiteral("trains"))},
                  {QStringLiteral("train.mpd"), 3, fixture.folder.filePath(QStringLiteral("trains"))},
                  {QStringLiteral("car.dat"), 1, fixture.folder.path()}};
  for (std::size_t request = 0; request < asked.size(); ++request) {
    QCOMPARE(asked[request].file_name, expected[request].name);
    QCOMPARE(asked[request].filter_index, expected[request].filter);
    QCOMPARE(asked[request].initial_folder, Shown(expected[request].folder));
  }
  QCOMPARE(fixture.dialogs.unexpected, 0);
}

void TestWindowRescanSave::BrowseOpensInTheLastScenesFolderNextRunToo() {
  WindowFixture fixture;
  QVERIFY(QDir(fixture.folder.path()).mkdir(QStringLiteral("scenes")));
  fixture.form->FilenameEdit1->setText(fixture.Write(QStringLiteral("scenes/car.pov"), kCarScene));
  const QString folder = fixture.folder.filePath(QStringLiteral("scenes"));
  // Restart puts a new window in the fixture, so the window is reached through fixture.form each
  // time and no reference to it is kept across this call.
  fixture.Restart();
  fixture.dialogs.open_answers = {std::nullopt};
  fixture.form->FilenameEdit1->Browse();
  // The scene was loaded by setting the text, not by browsing, and its folder is remembered all
  // the same.
  QCOMPARE(fixture.dialogs.open_requests.back().initial_folder, Shown(folder));
}

}  // namespace kelvaro

// QTEST_MAIN supplies main with the application object. The .moc file is included after it because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(kelvaro::TestWindowRescanSave)
#include "tst_windowrescansave.moc"

// Loading a scene from the edit's text: when a load starts, what it fills in, and
// what a failure leaves.
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QtTest>
#include <clocale>

#include "support/change_during_read.h"
#include "windowfixture.h"

namespace kelvaro {

namespace {

// Puts scene names into the window's edit, typed or set as a whole, and checks what the load
// leaves in the source list, the result list, the label and the save dialog, with error boxes
// recorded in the fixture's dialogs. The tests build their own WindowFixture, so no window or
// folder carries over. Scenes are written into its folder before the edit gets their name, since
// the change of text itself starts the load. Where a test checks what a failure keeps, it loads
// the car scene first and puts the failing file in a folder named sub.
const QByteArray kBoatScene =
    "// Input file: boat.dat\n"
    "#declare boat_dot_dat = union {\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color1 } }\n"
    "}\n";

// The second object line of the block holds a number text the parse refuses.
const QByteArray kFailingScene =
    "// Input file: bad.dat\n"
    "#declare bad_dot_dat = union {\n"
    "\tobject { _12_dash_34_dot_dat matrix <0,0,-1,0,1,0,1,0,0,20.5,-8,40> texture { Color4 } }\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,1-2,0,0> texture { Color1 } }\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color1 } }\n"
    "}\n";

// Rows a load of the car scene leaves selected, counted from 0. The lists are compared in order,
// so SelectedRows has to give them ascending.
QList<int> CarBlock() { return {3, 4, 5}; }

}  // namespace

// Keeps no fixture member: the scrolling test has to choose whether the window is shown before or
// after the load. Qt Test runs a test once for each row of the _data function of the same name,
// here with a new window each time.
class TestWindowLoading : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void TypingLoadsOnlyWhenTheNameIsComplete();
  void NameTakenFromTheText_data();
  void NameTakenFromTheText();
  void LoadErrorLeavesTheWindowAsItWas_data();
  void LoadErrorLeavesTheWindowAsItWas();
  void FailingConversionKeepsTheLinesBeforeIt();
  void DetectionScrollsTheModelIntoView_data();
  void DetectionScrollsTheModelIntoView();
  void SceneChangedWhileReadIsReported();
  void AHugeLineShowsItsStart();
};

void TestWindowLoading::initTestCase() {
  // These tests also run under a German locale, which the application puts in force
  // for the C library; a locale that failed to load would make that run prove nothing.
  if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de_DE"))) {
    // Reads the C library's own state, which strtod and its kin obey. Under a decimal comma such a
    // call would stop at the dot of 20.5 and give 20. A failure here keeps the tests of this class
    // from running.
    QCOMPARE(*std::localeconv()->decimal_point, ',');
  }
}

// The edit changes with each keystroke, and no shorter start of the path names a file, so both
// lists must stay empty until the last character.
void TestWindowLoading::TypingLoadsOnlyWhenTheNameIsComplete() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QString path = fixture.Write(QStringLiteral("car.pov"), kCarScene);

  for (int typed = 1; typed <= path.size(); ++typed) {
    QTest::keyClick(form.FilenameEdit1, path[typed - 1].toLatin1());
    // The last character completes the name and fills the lists, so the checks for emptiness must
    // not run after it.
    if (typed == path.size()) break;
    QVERIFY2(Rows(*form.ListBox1).isEmpty(), qPrintable(form.FilenameEdit1->text()));
    QVERIFY(Rows(*form.ListBox2).isEmpty());
  }
  // The scene's lines end in \r\n. Skipping empty parts drops the piece after the last line end,
  // which the list does not show as a row.
  QCOMPARE(Rows(*form.ListBox1), QString::fromLatin1(kCarScene).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
  QCOMPARE(form.Label1->text(), QStringLiteral("car.dat"));
  // The size of a selection counts ranges, not rows: one range from row 3 to row 5 means the block
  // is selected without gaps.
  const QItemSelection selection = form.ListBox1->selectionModel()->selection();
  QCOMPARE(selection.size(), 1);
  QCOMPARE(selection.first().top(), kCarBlockFirstRow);
  QCOMPARE(selection.first().bottom(), kCarBlockLastRow);
  QCOMPARE(Rows(*form.ListBox2), CarResult(path));
  // An override cursor left set would cover the whole application after the load.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  // A further keystroke names no file: nothing changes.
  form.ListBox1->selectionModel()->select(form.ListBox1->model()->index(0, 0), QItemSelectionModel::Select);
  // Row 0 was added to the selection just before, so a load or a new detection would show by its
  // loss. The result staying the same also shows that selecting a row converts nothing by itself.
  QTest::keyClick(form.FilenameEdit1, 'x');
  QCOMPARE(Rows(*form.ListBox2), CarResult(path));
  QCOMPARE(SelectedRows(*form.ListBox1), QList<int>({0, 3, 4, 5}));

  // Deleting it names the file again, which is read anew with a fresh selection.
  fixture.Write(QStringLiteral("car.pov"), kBoatScene);
  // The text is again the path loaded before. The boat scene now stored there must appear, so a
  // window that skipped a name it already had would fail.
  QTest::keyClick(form.FilenameEdit1, Qt::Key_Backspace);
  QCOMPARE(form.Label1->text(), QStringLiteral("boat.dat"));
  QCOMPARE(Rows(*form.ListBox1).size(), 4);
  // The boat scene has four lines: the comment, the #declare, the object line in row 2 and the
  // closing brace. Its result has four too: three header lines and one part.
  QCOMPARE(SelectedRows(*form.ListBox1), QList<int>({2}));
  QCOMPARE(Rows(*form.ListBox2).size(), 4);
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
}

// Text in quotes gives the name between them; other text, less the blanks around it, names a file
// either as a whole or up to its first blank.
void TestWindowLoading::NameTakenFromTheText_data() {
  QTest::addColumn<QString>("text");    // %1 stands for the folder
  QTest::addColumn<QString>("loaded");  // the file loaded, or empty for none
  QTest::newRow("plain") << "%1/car.pov"
                         << "car.pov";
  QTest::newRow("blanks_around") << "  %1/car.pov\t "
                                 << "car.pov";
  QTest::newRow("quoted") << "\"%1/car.pov\""
                          << "car.pov";
  QTest::newRow("further_words") << "%1/car.pov -x more"
                                 << "car.pov";
  QTest::newRow("quoted_name_with_blank") << "\"%1/my car.pov\" more"
                                          << "my car.pov";
  QTest::newRow("whole_text_name_with_blank") << "%1/my car.pov"
                                              << "my car.pov";
  // Neither the whole text nor its start up to the first blank, %1/my, is a file, so nothing loads
  // although %1/my car.pov exists.
  QTest::newRow("unquoted_blank_cuts_the_name") << "%1/my car.pov more"
                                                << "";
  QTest::newRow("name_in_second_word") << "x %1/car.pov"
                                       << "";
  // The folder exists but is no scene: it must neither load nor raise an error box.
  QTest::newRow("folder") << "%1"
                          << "";
  // The letter U+00E8 is the two bytes C3 A8 in UTF-8, so the result's first line shows two
  // characters where the name has one.
  QTest::newRow("non_ascii_name") << "%1/sc\u00e8ne.pov"
                                  << "sc\u00e8ne.pov";
}

void TestWindowLoading::NameTakenFromTheText() {
  QFETCH(QString, text);
  QFETCH(QString, loaded);
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  // The files exist for every row, so a row that loads nothing does so because of its text. Their
  // contents are equal; the path in the result's first line tells which one was loaded.
  for (const char* name : {"car.pov", "my car.pov", "sc\u00e8ne.pov"})
    fixture.Write(QString::fromUtf8(name), kCarScene);

  form.FilenameEdit1->setText(text.arg(fixture.folder.path()));

  if (loaded.isEmpty()) {
    QVERIFY(Rows(*form.ListBox1).isEmpty());
    QVERIFY(Rows(*form.ListBox2).isEmpty());
  } else {
    // Header line 1 holds the name's bytes, which the list shows as Latin-1 characters.
    QCOMPARE(Rows(*form.ListBox2), CarResult(QString::fromLatin1(fixture.folder.filePath(loaded).toUtf8())));
    QCOMPARE(SelectedRows(*form.ListBox1), CarBlock());
  }
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
}

// The two names differ in how they end: the message closes with a full stop after socket.pov, but
// with the name itself after socket(1).
void TestWindowLoading::LoadErrorLeavesTheWindowAsItWas_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("shown");  // %1 is the full name
  QTest::newRow("full_stop_added") << "socket.pov"
                                   << "Cannot open file %1.";
  QTest::newRow("closing_parenthesis_kept") << "socket(1)"
                                            << "Cannot open file %1";
}

void TestWindowLoading::LoadErrorLeavesTheWindowAsItWas() {
#ifdef _WIN32
  QSKIP("socket files, which a scene name can denote on POSIX systems only");
#else
  QFETCH(QString, name);
  QFETCH(QString, shown);
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QString car = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(car);
  QVERIFY(QDir(fixture.folder.path()).mkdir(QStringLiteral("sub")));
  const QString unreadable = fixture.folder.filePath(QStringLiteral("sub/") + name);
  // Opening a socket file by its path fails for every user, whereas permission bits would not stop
  // root.
  QVERIFY(MakeSocketFile(unreadable));

  form.FilenameEdit1->setText(unreadable);

  QCOMPARE(fixture.dialogs.errors.size(), 1u);
  // The title is the name of the running program, here the test's executable, so renaming that
  // changes the expected text.
  QCOMPARE(fixture.dialogs.errors[0].title, QStringLiteral("tst_windowloading"));
  QCOMPARE(fixture.dialogs.errors[0].text, shown.arg(unreadable));
  QCOMPARE(Rows(*form.ListBox1).size(), 8);
  QCOMPARE(SelectedRows(*form.ListBox1), CarBlock());
  QCOMPARE(form.Label1->text(), QStringLiteral("car.dat"));
  QCOMPARE(Rows(*form.ListBox2), CarResult(car));
  // The failing file lies in sub, so a folder taken over from it would show here.
  QCOMPARE(form.SaveDialog1->Setup().initial_folder, fixture.folder.path());
#endif
}

// Unlike a file that cannot be read, this one is read in full: label, source list and selection
// already belong to the new scene when the conversion stops at its second object line.
void TestWindowLoading::FailingConversionKeepsTheLinesBeforeIt() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  form.FilenameEdit1->setText(fixture.Write(QStringLiteral("car.pov"), kCarScene));
  QVERIFY(QDir(fixture.folder.path()).mkdir(QStringLiteral("sub")));
  const QString bad = fixture.Write(QStringLiteral("sub/bad.pov"), kFailingScene);

  form.FilenameEdit1->setText(bad);

  QCOMPARE(fixture.dialogs.errors.size(), 1u);
  QCOMPARE(fixture.dialogs.errors[0].text, QStringLiteral("'1-2' is not a valid floating point value."));
  QCOMPARE(form.Label1->text(), QStringLiteral("bad.dat"));
  QCOMPARE(SelectedRows(*form.ListBox1), QList<int>({2, 3, 4}));
  // Three header lines and the first part remain. The third object line is well formed but comes
  // after the failing one, so it adds nothing.
  QCOMPARE(Rows(*form.ListBox2),
           QStringList({FirstHeaderLine(bad), QStringLiteral("0 by KELVARO version 1.0, by Orvel Tammick"), QString(),
                        kCarLine1}));
  // The load did not complete: the save dialog stays in the folder of the last one.
  QCOMPARE(form.SaveDialog1->Setup().initial_folder, Shown(fixture.folder.path()));
}

// A list in a window not yet shown has not been laid out for display, so a scroll asked for then
// must still hold once the window appears.
void TestWindowLoading::DetectionScrollsTheModelIntoView_data() {
  QTest::addColumn<bool>("shown_first");
  QTest::newRow("loaded_in_the_shown_window") << true;
  QTest::newRow("loaded_before_the_window_is_shown") << false;
}

void TestWindowLoading::DetectionScrollsTheModelIntoView() {
  QFETCH(bool, shown_first);
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  // The 300 extra lines come before the block, which moves it from rows 3 to 5 to rows 303 to 305.
  const int first = kCarBlockFirstRow + 300;
  const QString path = fixture.Write(QStringLiteral("long.pov"), LongCarScene(300));

  if (!shown_first) form.FilenameEdit1->setText(path);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (shown_first) form.FilenameEdit1->setText(path);

  QCOMPARE(SelectedRows(*form.ListBox1), QList<int>({first, first + 1, first + 2}));
  for (const int row : SelectedRows(*form.ListBox1))
    QVERIFY2(RowInView(*form.ListBox1, row), qPrintable(QString::number(row)));
  // Shows that the list did scroll, and was not merely tall enough to hold the block and the top
  // together.
  QVERIFY(!RowInView(*form.ListBox1, 0));

  // Only detection scrolls: Rescan leaves the list where the user put it.
  form.ListBox1->scrollToTop();
  QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
  QVERIFY(RowInView(*form.ListBox1, 0));
  QVERIFY(!RowInView(*form.ListBox1, first));
}

// The load fails with the file layer's message; the window shows it in its usual
// box and keeps the scene it had.
void TestWindowLoading::SceneChangedWhileReadIsReported() {
#ifdef _WIN32
  QSKIP("a writer racing the read, which the test puts in front of the C library's read() on POSIX systems only");
#else
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  const QString car = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(car);
  QVERIFY(QDir(fixture.folder.path()).mkdir(QStringLiteral("sub")));
  const QString boat = fixture.Write(QStringLiteral("sub/boat.pov"), kBoatScene);
  // Set up just before the load, as it acts on the next read of this path. The QFile closes when
  // the lambda ends, so the added line is written out by then. A QVERIFY failing inside leaves the
  // lambda, not the test.
  testing::ChangeDuringNextRead(QFile::encodeName(boat).toStdString(), [&] {
    QFile file(boat);
    QVERIFY(file.open(QIODevice::Append));
    file.write("// written meanwhile\n");
  });

  form.FilenameEdit1->setText(boat);

  QCOMPARE(fixture.dialogs.errors.size(), 1u);
  QCOMPARE(fixture.dialogs.errors[0].text, boat + QStringLiteral(" changed while it was read; try again."));
  QCOMPARE(form.Label1->text(), QStringLiteral("car.dat"));
  QCOMPARE(Rows(*form.ListBox2), CarResult(car));
#endif
}

// A line of megabytes is shown by its first 4095 bytes, drawn like any other line,
// and a message quotes only the start of the number it holds.
void TestWindowLoading::AHugeLineShowsItsStart() {
  WindowFixture fixture;
  TForm1& form = *fixture.form;
  // With the 1 in front the number is about 1.56e1000000, far beyond the largest double of about
  // 1.8e308, so the conversion refuses it.
  const QByteArray digits(1'000'000, '5');
  const QString path = fixture.Write(QStringLiteral("huge.pov"),
                                     "// Input file: huge.dat\n#declare huge_dot_dat = union {\n"
                                     "object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,1" +
                                         digits + "> texture { Color4 } }\n}\n");
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  form.FilenameEdit1->setText(path);

  QCOMPARE(fixture.dialogs.errors.size(), 1u);
  // The quoted start is 60 characters long: the 1 and 59 fives, followed by three dots.
  QCOMPARE(fixture.dialogs.errors[0].text, QStringLiteral("'1") + QString(59, QLatin1Char('5')) +
                                               QStringLiteral("...' is not a valid floating point value."));
  const QString shown = Rows(*form.ListBox1)[2];
  QCOMPARE(shown.size(), 4095);
  QVERIFY(shown.startsWith(QStringLiteral("object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,1555")));
  // The start of the line is drawn: its row holds the text's colour, not only the background.
  const QRect row = form.ListBox1->visualRect(form.ListBox1->model()->index(2, 0));
  const QImage image = form.ListBox1->viewport()->grab(row).toImage();
  // Taken from the row's own corner, since a selected row has another background than the rest of
  // the list.
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  int inked = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) inked += image.pixel(x, y) != background ? 1 : 0;
  }
  // A row left blank would count 0.
  QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
}

}  // namespace kelvaro

// Creates the QApplication the widgets need and runs the private slots. The .moc is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(kelvaro::TestWindowLoading)
#include "tst_windowloading.moc"

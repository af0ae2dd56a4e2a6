// Start-up from the command line "kelvaro [SCENE]", as a desktop's "Open with" runs
// it, and the window's own icon.
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QtTest>

#include "conversion/error.h"
#include "ui/startup.h"
#include "windowfixture.h"

namespace kelvaro {

// Starts the window through StartWindow, with an argument list whose first entry is the program's
// name, and checks what the user then sees: the name in the edit, both lists, the errors reported
// and the icon. These tests use no WindowFixture, so init points the settings at a temporary
// folder before each test and each data row. That folder is shared by the whole class.
class TestWindowStartup : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void StartsWithTheNamedSceneLoaded_data();
  void StartsWithTheNamedSceneLoaded();
  void AnUnreadableSceneIsReportedInTheWindow();
  void MoreThanOneSceneIsAUsageError();
  void WindowHasItsOwnIcon();

 private:
  QTemporaryDir settings_;
};

void TestWindowStartup::init() { UseSettingsIn(settings_); }

void TestWindowStartup::StartsWithTheNamedSceneLoaded_data() {
  QTest::addColumn<QString>("argument");  // %1 stands for the folder; empty: no argument
  QTest::addColumn<bool>("loaded");
  QTest::newRow("no_scene") << QString() << false;
  QTest::newRow("scene") << "%1/long.pov" << true;
  QTest::newRow("name_with_a_blank") << "%1/my long.pov" << true;
  // A missing file counts as a name that loads nothing, not as an error: the lists stay empty and
  // no message appears.
  QTest::newRow("missing_file") << "%1/missing.pov" << false;
}

void TestWindowStartup::StartsWithTheNamedSceneLoaded() {
  QFETCH(QString, argument);
  QFETCH(bool, loaded);
  const QTemporaryDir folder;
  for (const char* name : {"long.pov", "my long.pov"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed at the end of each pass, so both scenes are complete on disk before the
    // window starts.
    file.write(LongCarScene(300));
  }
  const QString scene = argument.isEmpty() ? QString() : argument.arg(folder.path());
  QStringList arguments = {QStringLiteral("kelvaro")};
  if (!scene.isEmpty()) arguments << scene;
  // Declared before the window so that it is destroyed after it, as the window reports its errors
  // here.
  ScriptedDialogs dialogs;

  const std::unique_ptr<TForm1> form = StartWindow(arguments, dialogs, FixedClock());

  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  // The name stands in the edit exactly as given, as if typed.
  QCOMPARE(form->FilenameEdit1->text(), scene);
  if (loaded) {
    // The 300 extra lines push the block down by as many rows, so it comes into view only if the
    // load scrolls to it.
    const int first = kCarBlockFirstRow + 300;
    QCOMPARE(form->Label1->text(), QStringLiteral("car.dat"));
    QCOMPARE(SelectedRows(*form->ListBox1), QList<int>({first, first + 1, first + 2}));
    QVERIFY(RowInView(*form->ListBox1, first));
    QCOMPARE(Rows(*form->ListBox2), CarResult(scene));
  } else {
    QVERIFY(Rows(*form->ListBox1).isEmpty());
    QVERIFY(Rows(*form->ListBox2).isEmpty());
  }
  QCOMPARE(dialogs.errors.size(), 0u);
}

void TestWindowStartup::AnUnreadableSceneIsReportedInTheWindow() {
#ifdef _WIN32
  QSKIP("socket files, which a scene name can denote on POSIX systems only");
#else
  const QTemporaryDir folder;
  // A socket file exists but cannot be opened for reading, so it is reported, unlike a name of no
  // file.
  const QString socket = folder.filePath(QStringLiteral("socket.pov"));
  QVERIFY(MakeSocketFile(socket));
  ScriptedDialogs dialogs;

  const std::unique_ptr<TForm1> form = StartWindow({QStringLiteral("kelvaro"), socket}, dialogs, FixedClock());

  QVERIFY(form->isVisible());
  QCOMPARE(dialogs.errors.size(), 1u);
  QCOMPARE(dialogs.errors[0].text, QStringLiteral("Cannot open file %1.").arg(socket));
  QCOMPARE(form->FilenameEdit1->text(), socket);
#endif
}

void TestWindowStartup::MoreThanOneSceneIsAUsageError() {
  ScriptedDialogs dialogs;
  try {
    StartWindow({QStringLiteral("kelvaro"), QStringLiteral("a.pov"), QStringLiteral("b.pov")}, dialogs, FixedClock());
    QFAIL("no failure");
  } catch (const Error& usage) {
    QCOMPARE(QString::fromLatin1(usage.what()), QStringLiteral("one scene at most"));
  }
  // The usage error must leave no window behind. The windows of earlier tests are gone too, as
  // each was owned by its test.
  QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestWindowStartup::WindowHasItsOwnIcon() {
  ScriptedDialogs dialogs;
  const std::unique_ptr<TForm1> form = StartWindow({QStringLiteral("kelvaro")}, dialogs, FixedClock());
  const QIcon icon = form->windowIcon();
  QVERIFY(!icon.isNull());
  // Drawn, not blank, at the smallest and the largest size a desktop asks for.
  for (const int size : {16, 256}) {
    // QIcon may return a smaller pixmap than asked for, so the size check shows that the icon
    // really provides 256 pixels.
    const QImage image = icon.pixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY2(image.pixelColor(0, 0).alpha() == 0, "the corner stays transparent");
    QVERIFY2(image.pixelColor(size / 2, size / 2).alpha() == 255, "the middle is drawn");
  }
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowStartup)
#include "tst_windowstartup.moc"

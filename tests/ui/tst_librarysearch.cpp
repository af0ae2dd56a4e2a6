// Which parts library the window finds by itself, and what "Library..." says of it.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ui/librarysearch.h"
#include "ui/windowsettings.h"
#include "windowfixture.h"

namespace kelvaro {

namespace {

// A folder that holds "parts", as a library does.
QString MakeLibrary(const QTemporaryDir& root, const QString& name) {
  const QString folder = root.filePath(name);
  // mkpath also makes the missing parents, so one call creates the library folder and "parts". A
  // failure ends the whole run through qFatal, since QVERIFY returns without a value and cannot be
  // used in a function that returns a string.
  if (!QDir().mkpath(folder + QStringLiteral("/parts"))) qFatal("cannot make %s", qPrintable(folder));
  return folder;
}

}  // namespace

// Tests the search at three levels: FindLibrary with places built by hand, LibraryPlacesHere
// reading real settings files, and the window's tool tip, which reports the outcome. The last two
// depend on environment variables of the process, so each sets or removes LDRAWDIR itself before
// it looks.
class TestLibrarySearch : public QObject {
  Q_OBJECT

 private slots:
  void TheFirstPlaceThatHoldsALibraryIsTaken_data();
  void TheFirstPlaceThatHoldsALibraryIsTaken();
  void LDViewsAndLeoCADsSettingsAreRead();
  void TheToolTipSaysWhichLibraryAndWhereItWasFound();
};

void TestLibrarySearch::TheFirstPlaceThatHoldsALibraryIsTaken_data() {
  // Each place is a library, an empty folder (no "parts"), or nothing.
  QTest::addColumn<QString>("chosen");
  // The place columns hold kinds, not paths. The test makes each folder under its column's name,
  // and `found` gives the name of the one that must win.
  QTest::addColumn<QString>("environment");
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("usual");
  QTest::addColumn<QString>("found");  // which of them, or "" for none
  QTest::newRow("the choice before all") << "library"
                                         << "library"
                                         << "library"
                                         << "library"
                                         << "chosen";
  // The chosen folder has no "parts" while LDRAWDIR names a full library, yet the choice wins: it
  // is not tested for "parts" as the other places are.
  QTest::newRow("a choice stands even without parts") << "empty"
                                                      << "library"
                                                      << ""
                                                      << ""
                                                      << "chosen";
  QTest::newRow("then LDRAWDIR") << ""
                                 << "library"
                                 << "library"
                                 << "library"
                                 << "environment";
  QTest::newRow("LDRAWDIR without parts is passed over") << ""
                                                         << "empty"
                                                         << "library"
                                                         << ""
                                                         << "program";
  QTest::newRow("then the programs' settings") << ""
                                               << ""
                                               << "library"
                                               << "library"
                                               << "program";
  QTest::newRow("then the usual places") << ""
                                         << ""
                                         << "empty"
                                         << "library"
                                         << "usual";
  // Three folders exist but none holds "parts", so the search must give no result rather than the
  // last folder it saw.
  QTest::newRow("none") << ""
                        << "empty"
                        << "empty"
                        << "empty"
                        << "";
}

void TestLibrarySearch::TheFirstPlaceThatHoldsALibraryIsTaken() {
  QFETCH(QString, chosen);
  QFETCH(QString, environment);
  QFETCH(QString, program);
  QFETCH(QString, usual);
  QFETCH(QString, found);
  QTemporaryDir root;
  // Turns a kind into a folder below root and returns its path, or an empty string when the row
  // wants nothing there.
  const auto place = [&root](const QString& name, const QString& kind) {
    if (kind == QStringLiteral("library")) return MakeLibrary(root, name);
    if (kind == QStringLiteral("empty") && QDir().mkpath(root.filePath(name))) return root.filePath(name);
    return QString();
  };
  // The braces fill the fields in their declared order: the choice, the environment's folder, the
  // programs' folders with the words that say where each was found, and the usual places.
  // "missing" is never created and stands first among the usual places, so the search has to go on
  // past a folder that does not exist.
  const LibraryPlaces places{
      place(QStringLiteral("chosen"), chosen),
      place(QStringLiteral("environment"), environment),
      {{place(QStringLiteral("program"), program), QStringLiteral("as LeoCAD's settings name it")}},
      {root.filePath(QStringLiteral("missing")), place(QStringLiteral("usual"), usual)}};

  const std::optional<FoundLibrary> library = FindLibrary(places);

  // Presence is compared first, so the folder is read only when there is a result.
  QCOMPARE(library.has_value(), !found.isEmpty());
  if (library) QCOMPARE(library->folder, root.filePath(found));
}

void TestLibrarySearch::LDViewsAndLeoCADsSettingsAreRead() {
#ifdef Q_OS_WIN
  // QSKIP returns from the slot, so on Windows nothing below it runs.
  QSKIP("on Windows both programs keep their settings in the registry, which tests leave alone");
#endif
  WindowFixture fixture;  // the configuration folder of its own
  // Read only after the fixture exists, so that the files written below go to its configuration
  // folder.
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  QTemporaryDir root;
  const QString ldview = MakeLibrary(root, QStringLiteral("ldview library"));
  const QString leocad = MakeLibrary(root, QStringLiteral("leocad library"));
  {
    // Both QSettings objects are temporaries: each writes its file when it is destroyed at the end
    // of its statement, before LibraryPlacesHere reads it. LeoCAD's file is written first although
    // LDView's folder is expected first below, so the order of the result cannot come from the
    // order of writing.
    QSettings(config + QStringLiteral("/LeoCAD Software/LeoCAD.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("Settings/PartsLibrary"), leocad);
    QSettings(config + QStringLiteral("/LDView/LDView.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("LDView/LDrawDir"), ldview);
  }
  // The environment comes before the programs' settings, so a library named by the caller's
  // LDRAWDIR would win over both and break the last check of FindLibrary.
  qunsetenv("LDRAWDIR");

  const LibraryPlaces places = LibraryPlacesHere();
  // A wrong size ends the test here, before the list is indexed.
  QCOMPARE(places.programs.size(), 2);
  QCOMPARE(places.programs[0].folder, ldview);
  QCOMPARE(places.programs[1].folder, leocad);
  QVERIFY2(places.programs[1].found_by.contains(QStringLiteral("LeoCAD.conf")),
           qPrintable(places.programs[1].found_by));
  // Both folders hold "parts", so the order of the programs decides, and LDView's stands first.
  QCOMPARE(FindLibrary(places)->folder, ldview);
  // The usual places, the home folder's first.
  QCOMPARE(places.usual,
           QStringList({QDir::home().filePath(QStringLiteral("ldraw")), QStringLiteral("/usr/share/ldraw"),
                        QStringLiteral("C:/LDraw"), QStringLiteral("C:/Users/Public/Documents/LDraw")}));
}

void TestLibrarySearch::TheToolTipSaysWhichLibraryAndWhereItWasFound() {
  QTemporaryDir root;
  const QString library = MakeLibrary(root, QStringLiteral("ldraw"));
  // Set before the fixture is built, because the tool tip is checked right after the window's
  // construction. encodeName gives the path in the bytes that the system uses for file names.
  qputenv("LDRAWDIR", QFile::encodeName(library));
  WindowFixture fixture;
  QCOMPARE(fixture.form->SpeedButton4->toolTip(),
           QStringLiteral("LDraw parts library: %1, from LDRAWDIR (Ctrl+L)").arg(QDir::toNativeSeparators(library)));

  // Without any, it says where it looked.
  qunsetenv("LDRAWDIR");
  // The environment has changed since the window was made, so the fixture restarts before the tool
  // tip is read again.
  fixture.Restart();
  QVERIFY2(fixture.form->SpeedButton4->toolTip().startsWith(QStringLiteral("No LDraw parts library: none chosen")),
           qPrintable(fixture.form->SpeedButton4->toolTip()));

#ifndef Q_OS_WIN  // where the fixture's home folder stands in for the user's
  // A library in the home folder is found as one of the usual places.
  QVERIFY(QDir().mkpath(QDir::home().filePath(QStringLiteral("ldraw/parts"))));
  // LDRAWDIR is still removed here, so the folder just made in the home folder is what the new
  // search can find.
  fixture.Restart();
  QCOMPARE(fixture.form->SpeedButton4->toolTip(),
           QStringLiteral("LDraw parts library: %1, in one of the usual places (Ctrl+L)")
               .arg(QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("ldraw")))));
#endif
}

}  // namespace kelvaro

// The tool tip belongs to a widget, so these tests need the full QApplication that this macro
// creates.
QTEST_MAIN(kelvaro::TestLibrarySearch)
#include "tst_librarysearch.moc"

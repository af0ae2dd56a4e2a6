// Naming the scene without typing: the edit's browse button and a drop from a file
// manager. Also what counts as a change of the edit's text.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QtTest>

#include "ui/textbytes.h"
#include "windowfixture.h"

namespace kelvaro {

namespace {

// Drives the window through the browse button, file drops and the menu of recent scenes, with the
// fixture's recorded dialogs in place of the system's. A test queues its answers in
// dialogs.open_answers before it acts, then reads dialogs.open_requests for what the window asked
// for, and the edit, Label1 and the list boxes for what it did. In the rows "%1" stands for the
// fixture's temporary folder; InFolder fills it in, and ShownInFolder also gives the path the form
// in which the edit shows it.
const QString kDesignedFolder = QStringLiteral("c:\\orvel\\pov");

// Loading this scene puts boat.dat into Label1, where the car scene gives car.dat, so a test can
// tell which content was loaded last.
const QByteArray kBoatScene =
    "// Input file: boat.dat\n"
    "#declare boat_dot_dat = union {\n"
    "}\n";

}  // namespace

// Qt Test calls init before and cleanup after each row of each test, so every row starts with a
// new window, a new folder and empty lists of answers and requests.
class TestWindowBrowseDrop : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void FirstBrowseOpensInTheDesignedFolder();
  void BrowsedNameBecomesTheText_data();
  void BrowsedNameBecomesTheText();
  void BrowsingTheShownNameLoadsNothing();
  void BrowseStartsFromTheEditsName_data();
  void BrowseStartsFromTheEditsName();
  void AcceptedBrowseIsRememberedByTheNext();
  void LoadFailureDuringABrowseIsShownAndTheBrowseGoesOn();
  void OnlyARealChangeOfTheTextIsAChange();
  void DroppedFileBecomesTheText_data();
  void DroppedFileBecomesTheText();
  void RecentScenesAreOneClickFromTheEdit();

 private:
  /// Clicks the browse button at the right end of the edit.
  void ClickBrowseButton();
  // The text is taken by value because replace changes it in place. Unlike arg, replace accepts
  // rows without "%1", such as "none.pov", without a warning.
  QString InFolder(QString text) const { return text.replace(QStringLiteral("%1"), fixture_->folder.path()); }
  QString ShownInFolder(const QString& text) const { return Shown(InFolder(text)); }
  /// A URL of the folder, as a drop gives it: file:///C:/... on Windows.
  QString UrlInFolder(QString url) const {
    return url.replace(QStringLiteral("%1"), QUrl::fromLocalFile(fixture_->folder.path()).path());
  }

  std::unique_ptr<WindowFixture> fixture_;
};

void TestWindowBrowseDrop::init() {
  fixture_ = std::make_unique<WindowFixture>();
  fixture_->Write(QStringLiteral("car.pov"), kCarScene);
  // The same scene under a name with a blank, for the rows where the edit has to quote the name.
  fixture_->Write(QStringLiteral("my car.pov"), kCarScene);
  QVERIFY(QDir(fixture_->folder.path()).mkdir(QStringLiteral("sub")));
  fixture_->form->show();
  // Several tests compare the focus widget, which is set only while the window is active.
  QVERIFY(QTest::qWaitForWindowActive(fixture_->form.get()));
}

void TestWindowBrowseDrop::cleanup() {
  // Checked after every row, so a dialog that the test did not plan for fails it even when its own
  // comparisons passed.
  QCOMPARE(fixture_->dialogs.unexpected, 0);
  fixture_.reset();
}

// The first tool button of the edit is the browse button; the other opens the recent scenes. A
// failed check here returns only from this helper, so the calling test goes on to its own checks.
void TestWindowBrowseDrop::ClickBrowseButton() {
  auto* button = fixture_->form->FilenameEdit1->findChild<QToolButton*>();
  QVERIFY(button != nullptr);
  // Without a focus policy the button leaves the focus in the edit when clicked, which the tests
  // check after a browse.
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(button, Qt::LeftButton);
}

void TestWindowBrowseDrop::FirstBrowseOpensInTheDesignedFolder() {
  TForm1& form = *fixture_->form;
  // An answer of nullopt stands for a cancelled dialog.
  fixture_->dialogs.open_answers = {std::nullopt};

  // Alt+Down in the edit must open the same dialog as the browse button.
  QTest::keyClick(form.FilenameEdit1, Qt::Key_Down, Qt::AltModifier);

  // The size is compared first, since the next line indexes the list.
  QCOMPARE(fixture_->dialogs.open_requests.size(), 1u);
  const FileDialogSetup& setup = fixture_->dialogs.open_requests[0];
  QCOMPARE(setup.title, QStringLiteral("Browse"));
  QCOMPARE(setup.filters, QStringList({QStringLiteral("Pov files (*.pov)"), QStringLiteral("All files (*.*)")}));
  QCOMPARE(setup.filter_index, 1);
  QCOMPARE(setup.initial_folder, kDesignedFolder);
  QCOMPARE(setup.file_name, QString());
  // Cancelled: nothing changes, and the edit has the focus.
  QCOMPARE(form.FilenameEdit1->text(), QString());
  QCOMPARE(QApplication::focusWidget(), form.FilenameEdit1);
}

void TestWindowBrowseDrop::BrowsedNameBecomesTheText_data() {
  QTest::addColumn<QString>("chosen");  // %1 stands for the folder
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("input_name");  // empty when nothing is loaded
  QTest::newRow("plain_name") << "%1/car.pov"
                              << "%1/car.pov"
                              << "car.dat";
  QTest::newRow("name_with_blank_is_quoted") << "%1/my car.pov"
                                             << "\"%1/my car.pov\""
                                             << "car.dat";
  // The name becomes the text although no such file exists, but nothing is loaded, so Label1 stays
  // empty.
  QTest::newRow("missing_file") << "%1/none.pov"
                                << "%1/none.pov"
                                << "";
  QTest::newRow("missing_file_with_blank") << "%1/no such.pov"
                                           << "\"%1/no such.pov\""
                                           << "";
}

void TestWindowBrowseDrop::BrowsedNameBecomesTheText() {
  QFETCH(QString, chosen);
  QFETCH(QString, text);
  QFETCH(QString, input_name);
  TForm1& form = *fixture_->form;
  // Answers with filter 2, while a first browse opens with 1, so the last check shows that the
  // chosen filter is kept.
  fixture_->dialogs.open_answers = {FileDialogChoice{InFolder(chosen), 2}};

  ClickBrowseButton();

  QCOMPARE(form.FilenameEdit1->text(), ShownInFolder(text));
  QCOMPARE(form.Label1->text(), input_name);
  // The list has rows exactly when the row expects a loaded scene.
  QCOMPARE(Rows(*form.ListBox2).isEmpty(), input_name.isEmpty());
  QCOMPARE(QApplication::focusWidget(), form.FilenameEdit1);
  // The next browse opens in the chosen name's folder, with its filter.
  QCOMPARE(form.FilenameEdit1->BrowseSetup().initial_folder, Shown(fixture_->folder.path()));
  QCOMPARE(form.FilenameEdit1->BrowseSetup().filter_index, 2);
}

void TestWindowBrowseDrop::BrowsingTheShownNameLoadsNothing() {
  TForm1& form = *fixture_->form;
  const QString car = fixture_->folder.filePath(QStringLiteral("car.pov"));
  // The dialog gives the name with "/" even where the edit shows it with "\".
  form.FilenameEdit1->setText(Shown(car));
  // The car scene was loaded when the text was set. The file now holds the boat scene, so a second
  // load would show as boat.dat in Label1.
  fixture_->Write(QStringLiteral("car.pov"), kBoatScene);
  fixture_->dialogs.open_answers = {FileDialogChoice{car, 1}};

  ClickBrowseButton();

  QCOMPARE(form.Label1->text(), QStringLiteral("car.dat"));
}

void TestWindowBrowseDrop::BrowseStartsFromTheEditsName_data() {
  QTest::addColumn<QString>("text");  // %1 stands for the folder
  QTest::addColumn<QString>("initial_folder");
  QTest::addColumn<QString>("preset");
  QTest::newRow("missing_file_in_existing_folder") << "%1/sub/none.pov"
                                                   << "%1/sub"
                                                   << "%1/sub/none.pov";
  // The text is read like a command line: the quoted run is the name, and the x after it is
  // ignored.
  QTest::newRow("quoted_missing_file") << "\"%1/sub/no such.pov\" x"
                                       << "%1/sub"
                                       << "%1/sub/no such.pov";
  // The folder does not exist, so the dialog opens in the designed one, but the whole name is
  // still preset.
  QTest::newRow("missing_folder") << "%1/nosuch/none.pov" << kDesignedFolder << "%1/nosuch/none.pov";
  // A text that ends in a slash names only a folder: the folder loses the slash and nothing is
  // preset. The root in the next row keeps its slash.
  QTest::newRow("folder_without_file_part") << "%1/sub/"
                                            << "%1/sub"
                                            << "";
  QTest::newRow("root_folder") << "/"
                               << "/"
                               << "";
  QTest::newRow("name_without_folder") << "none.pov" << kDesignedFolder << "none.pov";
  // The "|" makes the name invalid, so neither its folder nor the name is used, although the
  // folder exists.
  QTest::newRow("invalid_name") << "%1/sub/a|b.pov" << kDesignedFolder << "";
  QTest::newRow("empty") << "" << kDesignedFolder << "";
}

void TestWindowBrowseDrop::BrowseStartsFromTheEditsName() {
  QFETCH(QString, text);
  QFETCH(QString, initial_folder);
  QFETCH(QString, preset);
  fixture_->form->FilenameEdit1->setText(InFolder(text));
  // Cancelling is enough, because only the request is examined.
  fixture_->dialogs.open_answers = {std::nullopt};

  ClickBrowseButton();

  QCOMPARE(fixture_->dialogs.open_requests.size(), 1u);
  QCOMPARE(fixture_->dialogs.open_requests[0].initial_folder, ShownInFolder(initial_folder));
  QCOMPARE(fixture_->dialogs.open_requests[0].file_name, ShownInFolder(preset));
}

void TestWindowBrowseDrop::AcceptedBrowseIsRememberedByTheNext() {
  TForm1& form = *fixture_->form;
  const QString car = fixture_->folder.filePath(QStringLiteral("car.pov"));
  // Two answers for two browses; the second is cancelled, as only its request matters.
  fixture_->dialogs.open_answers = {FileDialogChoice{car, 1}, std::nullopt};

  ClickBrowseButton();
  // With the edit empty, the second request can only be filled from what the first browse left
  // behind. Without an earlier browse, an empty edit gives the designed folder and no name.
  form.FilenameEdit1->clear();
  ClickBrowseButton();

  QCOMPARE(fixture_->dialogs.open_requests.size(), 2u);
  QCOMPARE(fixture_->dialogs.open_requests[1].initial_folder, Shown(fixture_->folder.path()));
  QCOMPARE(fixture_->dialogs.open_requests[1].file_name, Shown(car));
}

void TestWindowBrowseDrop::LoadFailureDuringABrowseIsShownAndTheBrowseGoesOn() {
#ifdef _WIN32
  QSKIP("socket files, which a scene name can denote on POSIX systems only");
#else
  TForm1& form = *fixture_->form;
  const QString unreadable = fixture_->folder.filePath(QStringLiteral("sub/socket.pov"));
  // A socket file exists under its name but cannot be opened for reading, which makes the load
  // fail after the name has been accepted.
  QVERIFY(MakeSocketFile(unreadable));
  fixture_->dialogs.open_answers = {FileDialogChoice{unreadable, 1}};

  ClickBrowseButton();

  QCOMPARE(fixture_->dialogs.errors.size(), 1u);
  QCOMPARE(fixture_->dialogs.errors[0].text, QStringLiteral("Cannot open file %1.").arg(unreadable));
  // The failed load neither takes back the text nor keeps the browse from remembering the folder.
  QCOMPARE(form.FilenameEdit1->text(), unreadable);
  QCOMPARE(form.FilenameEdit1->BrowseSetup().initial_folder, fixture_->folder.filePath(QStringLiteral("sub")));
#endif
}

void TestWindowBrowseDrop::OnlyARealChangeOfTheTextIsAChange() {
  FilenameEdit& edit = *fixture_->form->FilenameEdit1;
  QSignalSpy changes(&edit, &QLineEdit::textChanged);
  edit.setFocus();

  QTest::keyClicks(&edit, QStringLiteral("ab"));
  // One change for each typed character.
  QCOMPARE(changes.size(), 2);
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  // A single undo takes back both characters and counts as one change, from 2 to 3.
  QCOMPARE(changes.size(), 3);
  QCOMPARE(edit.text(), QString());
  edit.setText(QString());
  // Setting an empty text on an empty edit changes nothing.
  QCOMPARE(changes.size(), 3);
  edit.setText(QStringLiteral("ab"));
  edit.setText(QStringLiteral("ab"));
  // Only the first of the two equal texts counts.
  QCOMPARE(changes.size(), 4);
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  // Cutting the selection empties the edit in one step.
  QCOMPARE(changes.size(), 5);
}

void TestWindowBrowseDrop::DroppedFileBecomesTheText_data() {
  QTest::addColumn<QStringList>("urls");  // %1 stands for the folder's path in a URL
  QTest::addColumn<QString>("text");      // the edit's text after the drop
  QTest::newRow("file") << QStringList{"file://%1/car.pov"} << "%1/car.pov";
  QTest::newRow("file_with_blank_is_quoted") << QStringList{"file://%1/my%20car.pov"} << "\"%1/my car.pov\"";
  // The web address is passed over and the first local file wins; the second local file is
  // ignored.
  QTest::newRow("first_local_file_taken")
      << QStringList{"https://example.org/x.pov", "file://%1/car.pov", "file://%1/my%20car.pov"} << "%1/car.pov";
  QTest::newRow("no_local_file_refused") << QStringList{"https://example.org/x.pov"} << "";
}

void TestWindowBrowseDrop::DroppedFileBecomesTheText() {
  QFETCH(QStringList, urls);
  QFETCH(QString, text);
  TForm1& form = *fixture_->form;
  QMimeData data;
  QList<QUrl> dropped;
  // Each address is completed with the folder's path before it is parsed, so blanks written as %20
  // are decoded by QUrl.
  for (const QString& url : urls) dropped << QUrl(UrlInFolder(url));
  data.setUrls(dropped);
  // Drops over the edit are the window's too.
  QVERIFY(!form.FilenameEdit1->acceptDrops());

  QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the event at once, so its acceptance can be read on the next line.
  QApplication::sendEvent(&form, &enter);
  QCOMPARE(enter.isAccepted(), !text.isEmpty());
  // A refused drag is never followed by a drop, so that row ends here.
  if (text.isEmpty()) return;
  QDropEvent drop(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &drop);

  QCOMPARE(form.FilenameEdit1->text(), ShownInFolder(text));
  QCOMPARE(form.Label1->text(), QStringLiteral("car.dat"));
  // These rows are selected only if the drop loaded the scene, not merely set the text.
  QCOMPARE(SelectedRows(*form.ListBox1), QList<int>({3, 4, 5}));
}

void TestWindowBrowseDrop::RecentScenesAreOneClickFromTheEdit() {
  // Goes through fixture_->form on each call, so it also reads the new window after Restart.
  // Disabled items are left out, so a menu without scenes gives an empty list.
  const auto recent = [this] {
    QStringList names;
    for (const QAction* item : fixture_->form->FilenameEdit1->RecentScenesMenu()->actions()) {
      if (item->isEnabled()) names << item->text();
    }
    return names;
  };
  QCOMPARE(recent(), QStringList());
  QStringList scenes;
  // Twelve scenes are two more than the menu keeps. Each is put in front, so scenes[0] is
  // scene11.pov and scenes[9], the last one kept, is scene2.pov.
  for (int scene = 0; scene < 12; ++scene) {
    const QString name = fixture_->Write(QStringLiteral("scene%1.pov").arg(scene), kBoatScene);
    fixture_->form->FilenameEdit1->setText(name);
    scenes.prepend(QDir::toNativeSeparators(name));
  }
  // The ten latest, the latest first; a scene loaded again moves to the top, once.
  QCOMPARE(recent(), scenes.mid(0, 10));
  // scenes[4] is scene7.pov. It moves to the top, the four above it slide down and the five below
  // stay, 1 + 4 + 5 = 10, so no scene falls out.
  fixture_->form->FilenameEdit1->setText(scenes[4]);
  QCOMPARE(recent(), QStringList{scenes[4]} + scenes.mid(0, 4) + scenes.mid(5, 5));

  // Kept for the next run, and one click on the edit's button away.
  fixture_->Restart();
  fixture_->form->show();
  QVERIFY(QTest::qWaitForWindowExposed(fixture_->form.get()));
  QCOMPARE(recent(), QStringList{scenes[4]} + scenes.mid(0, 4) + scenes.mid(5, 5));
  const QList<QToolButton*> buttons = fixture_->form->FilenameEdit1->findChildren<QToolButton*>();
  // The size is checked before buttons[1], the one that opens the recent scenes, is used.
  QCOMPARE(buttons.size(), 2);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  // The menu opens through the event loop, so the check is repeated until it shows or the time
  // runs out.
  QTRY_VERIFY(fixture_->form->FilenameEdit1->RecentScenesMenu()->isVisible());
  // The menu now lists scenes[4], scenes[0], scenes[1] and so on, so the item at index 2 is
  // scenes[1], which is scene10.pov.
  fixture_->form->FilenameEdit1->RecentScenesMenu()->actions()[2]->trigger();
  // All the scenes here hold the same text, so only the file name can show that the right one was
  // picked; the label shows that it was loaded.
  QCOMPARE(fixture_->form->FilenameEdit1->FileName(), FileNameBytes(scenes[1]));
  QCOMPARE(fixture_->form->Label1->text(), QStringLiteral("boat.dat"));
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowBrowseDrop)
#include "tst_windowbrowsedrop.moc"

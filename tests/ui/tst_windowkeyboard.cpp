// The window from the keyboard: where the focus starts and how Tab moves it, the
// shortcuts and the tool tips that name them, Enter in the edit, and selecting and
// copying lines in both lists.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QtTest>

#include "windowfixture.h"

namespace kelvaro {

// Sends keys and clicks to a shown window and checks where the focus is, which scripted dialog was
// asked for, and what reaches the clipboard. init() waits for an active window, because the focus
// and the shortcuts depend on it. Shortcuts go to windowHandle(), so that Qt finds their target as
// it would for a user, while keys for one control go straight to that control. Dialog answers are
// queued before the key or click that may use them, and a std::nullopt answer is a cancel.
class TestWindowKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void FocusStartsInTheEditAndTabFollowsTheScreen();
  void ClickedButtonsLeaveTheFocus();
  void ShortcutsRunTheirCommand_data();
  void ShortcutsRunTheirCommand();
  void CtrlQClosesTheWindow();
  void AboutNamesVersionWritersAndLicence();
  void EnterLoadsTheSceneAgain();
  void SelectAllAndCopyInEachList_data();
  void SelectAllAndCopyInEachList();

 private:
  std::unique_ptr<WindowFixture> fixture_;
};

void TestWindowKeyboard::init() {
  fixture_ = std::make_unique<WindowFixture>();
  fixture_->form->show();
  // Waiting for exposure alone would not do: a visible but inactive window has no focus widget.
  QVERIFY(QTest::qWaitForWindowActive(fixture_->form.get()));
}

void TestWindowKeyboard::cleanup() { fixture_.reset(); }

void TestWindowKeyboard::FocusStartsInTheEditAndTabFollowsTheScreen() {
  TForm1& form = *fixture_->form;
  QCOMPARE(QApplication::focusWidget(), form.FilenameEdit1);
  // Sent to whatever has the focus, so the letter shows up in the edit without a click first.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
  QCOMPARE(form.FilenameEdit1->text(), QStringLiteral("x"));

  // Top to bottom, left to right, and round again.
  const QList<QWidget*> order = {form.ListBox1,     form.SpeedButton3, form.SpeedButton2, form.CheckBox1,
                                 form.SpeedButton4, form.ListBox2,     form.FilenameEdit1};
  // Seven Tabs make a full circle, for the list ends with the edit, where the focus began. Each
  // Tab goes to the current focus widget, so the test stops at the first wrong step.
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
  // From the edit one step back is ListBox2, the reverse of the last Tab in the loop.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), form.ListBox2);

  // A button with the focus runs with the space bar.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  // The second step back: ListBox2 to SpeedButton4, then to CheckBox1.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), form.CheckBox1);
  QTest::keyClick(form.CheckBox1, Qt::Key_Space);
  QVERIFY(form.CheckBox1->isChecked());
}

void TestWindowKeyboard::ClickedButtonsLeaveTheFocus() {
  TForm1& form = *fixture_->form;
  const QList<QAbstractButton*> buttons = {form.SpeedButton3, form.CheckBox1};
  for (QAbstractButton* button : buttons) {
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.FilenameEdit1);
  }
  // The viewport is what receives mouse clicks in an item view. With the focus moved to a list,
  // the next check can tell a button that leaves the focus alone from one that sends it to the
  // edit.
  QTest::mouseClick(form.ListBox2->viewport(), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form.ListBox2);
  fixture_->dialogs.save_answers = {std::nullopt};
  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form.ListBox2);
}

void TestWindowKeyboard::ShortcutsRunTheirCommand_data() {
  QTest::addColumn<QKeySequence>("keys");
  QTest::addColumn<QString>("control");  // whose tool tip names the keys
  // The row names are used as data: the test compares them to decide which dialog should have been
  // asked for.
  QTest::newRow("browse") << QKeySequence(Qt::CTRL | Qt::Key_O) << "FilenameEdit1";
  QTest::newRow("save") << QKeySequence(Qt::CTRL | Qt::Key_S) << "SpeedButton2";
  QTest::newRow("rescan") << QKeySequence(Qt::Key_F5) << "SpeedButton3";
  QTest::newRow("library") << QKeySequence(Qt::CTRL | Qt::Key_L) << "SpeedButton4";
  // The window itself stands for "no control", and its tool tip is not checked.
  QTest::newRow("about") << QKeySequence(Qt::Key_F1) << "Form1";
}

void TestWindowKeyboard::ShortcutsRunTheirCommand() {
  QFETCH(QKeySequence, keys);
  QFETCH(QString, control);
  WindowFixture& fixture = *fixture_;
  TForm1& form = *fixture.form;
  // Loads and converts the scene, giving five result rows: three of header and two of parts.
  form.FilenameEdit1->setText(fixture.Write(QStringLiteral("car.pov"), kCarScene));
  // Rescan shows itself by converting a changed selection.
  form.ListBox1->clearSelection();
  // All three kinds of dialog get an answer in each row, so a shortcut that runs the wrong command
  // shows up in the request counts below.
  fixture.dialogs.open_answers = {std::nullopt};
  fixture.dialogs.save_answers = {std::nullopt};
  fixture.dialogs.folder_answers = {std::nullopt};

  QTest::keySequence(form.windowHandle(), keys);

  const QString name = QTest::currentDataTag();
  // Each row expects one request of its own kind and none of the others; rescan expects none at
  // all.
  QCOMPARE(fixture.dialogs.open_requests.size(), name == "browse" ? 1u : 0u);
  QCOMPARE(fixture.dialogs.save_requests.size(), name == "save" ? 1u : 0u);
  QCOMPARE(fixture.dialogs.folder_requests.size(), name == "library" ? 1u : 0u);
  QCOMPARE(fixture.dialogs.abouts.size(), name == "about" ? 1u : 0u);
  // Clearing the selection leaves the result as it was. Rescan then converts no lines, so 5 rows
  // become the 3 header rows.
  QCOMPARE(Rows(*form.ListBox2).size(), name == "rescan" ? 3 : 5);
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
  if (control != "Form1") {
    const auto* widget = form.findChild<QWidget*>(control);
    // NativeText spells the keys as the platform does, so the tool tip has to do the same.
    QVERIFY2(widget->toolTip().contains(keys.toString(QKeySequence::NativeText)), qPrintable(widget->toolTip()));
  }
}

void TestWindowKeyboard::CtrlQClosesTheWindow() {
  TForm1& form = *fixture_->form;
  QTest::keySequence(form.windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  QVERIFY(!form.isVisible());
}

void TestWindowKeyboard::AboutNamesVersionWritersAndLicence() {
  QTest::keyClick(fixture_->form->windowHandle(), Qt::Key_F1);
  QCOMPARE(fixture_->dialogs.abouts.size(), 1u);
  const QString text = fixture_->dialogs.abouts[0].text;
  // Some entries stop short on purpose of what follows them: the LDView one has no closing
  // parenthesis, and "Licence: " checks the heading but not the licence.
  for (const char* expected :
       {"Kelvaro 1.0", "L3P (1.3 and 1.4)", "LDView (4.2 to 4.7", "LDCad (1.6)", "LeoCAD", "Licence: "}) {
    QVERIFY2(text.contains(QLatin1String(expected)), expected);
  }
}

void TestWindowKeyboard::EnterLoadsTheSceneAgain() {
  WindowFixture& fixture = *fixture_;
  TForm1& form = *fixture.form;
  const QString scene = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(scene);
  QCOMPARE(Rows(*form.ListBox2), CarResult(scene));
  // Changed on disk meanwhile: the edit's text stays the same, and Enter reads it anew.
  fixture.Write(QStringLiteral("car.pov"), QByteArray(kCarScene).replace("Color4", "Color2"));

  // Setting the same text again would not count as a change, so Enter is the way to read the file
  // anew.
  QTest::keyClick(form.FilenameEdit1, Qt::Key_Return);

  // Row 3 is the first part line, after the three header rows. Its colour goes from 4 to 2 with
  // the file.
  QCOMPARE(Rows(*form.ListBox2).at(3), QString(kCarLine1).replace(QStringLiteral("1   4 "), QStringLiteral("1   2 ")));
  QCOMPARE(fixture.dialogs.errors.size(), 0u);
}

void TestWindowKeyboard::SelectAllAndCopyInEachList_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("copied");  // %1 stands for the header line, which names the scene
  // The scene's lines end in CR LF, but copied lines end in a single LF.
  QTest::newRow("scene") << "ListBox1" << QString::fromLatin1(QByteArray(kCarScene).replace("\r\n", "\n"));
  QTest::newRow("result") << "ListBox2"
                          << "%1\n0 by KELVARO version 1.0, by Orvel Tammick\n\n" + kCarLine1 + "\n" + kCarLine2 + "\n";
}

void TestWindowKeyboard::SelectAllAndCopyInEachList() {
  QFETCH(QString, list);
  QFETCH(QString, copied);
  WindowFixture& fixture = *fixture_;
  TForm1& form = *fixture.form;
  const QString scene = fixture.Write(QStringLiteral("car.pov"), kCarScene);
  form.FilenameEdit1->setText(scene);
  auto* view = form.findChild<QListView*>(list);
  // Select All and Copy act on the list that has the focus, so it is set before the keys are sent.
  view->setFocus();

  QTest::keySequence(form.windowHandle(), QKeySequence::SelectAll);
  QCOMPARE(SelectedRows(*view).size(), view->model()->rowCount());
  QTest::keySequence(form.windowHandle(), QKeySequence::Copy);
  // The scene's text has no %1, and arg() would warn about the missing marker, so it is used as it
  // is.
  QCOMPARE(QGuiApplication::clipboard()->text(), copied.contains("%1") ? copied.arg(FirstHeaderLine(scene)) : copied);

  // Only the selected lines, in the list's order.
  view->clearSelection();
  // Row 4 is selected before row 3, so copying in the order of selection would give the wrong
  // text.
  view->selectionModel()->select(view->model()->index(4, 0), QItemSelectionModel::Select);
  view->selectionModel()->select(view->model()->index(3, 0), QItemSelectionModel::Select);
  QTest::keySequence(form.windowHandle(), QKeySequence::Copy);
  const QStringList rows = Rows(*view);
  // The last line ends in a line feed too.
  QCOMPARE(QGuiApplication::clipboard()->text(), rows[3] + "\n" + rows[4] + "\n");
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestWindowKeyboard)
#include "tst_windowkeyboard.moc"

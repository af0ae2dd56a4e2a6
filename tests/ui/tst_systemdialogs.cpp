// The system's dialogs as the window opens them: the settings each one receives and
// what it gives back. Each dialog is answered by code as soon as it is open.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/systemdialogs.h"

namespace kelvaro {

namespace {

/// Once the next modal dialog is open, hands it to `answer`, which must close it; any
/// other modal window is closed at once, so that no test can wait for a person.
template <typename Dialog>
void WhenOpen(std::function<void(Dialog&)> answer) {
  // The timer fires only once an event loop runs, which is the dialog's own loop. So WhenOpen must
  // be called before the call that opens the dialog, which blocks until the dialog closes. The
  // answer is captured by copy because WhenOpen has returned by then.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    // The cast gives null both for a window of another type and when no modal window is open.
    if (auto* dialog = qobject_cast<Dialog*>(modal)) {
      answer(*dialog);
    } else if (modal != nullptr) {
      // Closing it lets the blocked call return, and the test then fails on its comparisons
      // instead of hanging.
      modal->close();
    }
  });
}

const QStringList kPovFilters = {QStringLiteral("Pov files (*.pov)"), QStringLiteral("All files (*.*)")};

}  // namespace

// Each test first queues an answer with WhenOpen, then calls SystemDialogs, which returns only
// after the answer has closed the dialog. The answers copy what they see into local variables of
// the test, and the checks run after the call has returned.
class TestSystemDialogs : public QObject {
  Q_OBJECT

 private slots:
  void ErrorIsAStopBoxWithOneOkButton();
  void OpenDialogTakesTheSetupAndANameOfAMissingFile();
  void CancelledDialogGivesNothing();
  void SaveDialogAsksBeforeReplacingAnExistingFile_data();
  void SaveDialogAsksBeforeReplacingAnExistingFile();
};

void TestSystemDialogs::ErrorIsAStopBoxWithOneOkButton() {
  // Starts with a value other than the expected one, so the test fails if the answer never ran.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString title;
  QString text;
  // Capturing by reference is sound because ShowError returns only after the click, while these
  // variables still exist.
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    icon = box.icon();
    buttons = box.standardButtons();
    title = box.windowTitle();
    text = box.text();
    box.button(QMessageBox::Ok)->click();
  });

  SystemDialogs().ShowError(nullptr, QStringLiteral("Kelvaro"), QStringLiteral("Cannot open file <a>."));

  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(title, QStringLiteral("Kelvaro"));
  QCOMPARE(text, QStringLiteral("Cannot open file <a>."));
}

void TestSystemDialogs::OpenDialogTakesTheSetupAndANameOfAMissingFile() {
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("no such.pov"));
  FileDialogSetup seen;
  QFileDialog::FileMode mode = QFileDialog::Directory;
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    // Filter numbers count from 1, so the list position is raised by one: "All files (*.*)" at
    // position 1 gives 2, and a filter that is not in the list gives -1 + 1 = 0.
    seen = {dialog.windowTitle(), dialog.nameFilters(),
            static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1,
            dialog.directory().absolutePath(), QString()};
    mode = dialog.fileMode();
    dialog.selectFile(missing);
    // The call goes through QDialog because accept is protected in QFileDialog; being virtual, it
    // still runs QFileDialog's version.
    static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, which checks the name
  });

  const std::optional<FileDialogChoice> choice = SystemDialogs().OpenFileName(
      nullptr, {QStringLiteral("Browse"), kPovFilters, 2, folder.path(), QStringLiteral("x.pov")});

  QCOMPARE(seen.title, QStringLiteral("Browse"));
  QCOMPARE(seen.filters, kPovFilters);
  QCOMPARE(seen.filter_index, 2);
  QCOMPARE(seen.initial_folder, folder.path());
  // AnyFile is what lets a missing name through; with ExistingFile, accept would refuse it and the
  // dialog would stay open.
  QCOMPARE(mode, QFileDialog::AnyFile);
  QVERIFY(choice.has_value());
  QCOMPARE(choice->file_name, missing);
  QCOMPARE(choice->filter_index, 2);
}

void TestSystemDialogs::CancelledDialogGivesNothing() {
  // A rejected dialog must come back as no choice at all, not as a choice with an empty name.
  WhenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  QCOMPARE(SystemDialogs().OpenFileName(nullptr, {QStringLiteral("Browse"), kPovFilters, 1, QString(), QString()}),
           std::nullopt);
}

void TestSystemDialogs::SaveDialogAsksBeforeReplacingAnExistingFile_data() {
  QTest::addColumn<bool>("replace");
  QTest::newRow("declined: back in the dialog, then cancelled") << false;
  QTest::newRow("replace") << true;
}

void TestSystemDialogs::SaveDialogAsksBeforeReplacingAnExistingFile() {
  QFETCH(bool, replace);
  QTemporaryDir folder;
  const QString existing = folder.filePath(QStringLiteral("car"));
  QFile file(existing);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  const QStringList filters = {QStringLiteral("LDRAW Files (*.dat)"), QStringLiteral("All Files (*.*)")};
  QString question;
  bool still_open = false;
  // Starts non-empty, so the later comparison with an empty suffix proves that the dialog was
  // asked. A default suffix would turn the name "car" into another one, such as car.dat, and no
  // question would appear.
  QString suffix = QStringLiteral("unset");
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    suffix = dialog.defaultSuffix();
    // Moves from filter 1 of the setup to the second one, so the expected filter_index of 2 can
    // only come from the dialog.
    dialog.selectNameFilter(filters[1]);
    dialog.selectFile(existing);
    // The question about replacing the file opens now, inside accept().
    QTimer::singleShot(0, [&question, replace] {
      // This timer is queued before accept(), because accept() does not return until the question
      // is answered.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        question = box->text();
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
      }
    });
    static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, which checks the name
    // After No, accept() returns with the file dialog still open. It has to be rejected here, or
    // SaveFileName would never return.
    still_open = dialog.isVisible();
    if (still_open) dialog.reject();
  });

  const std::optional<FileDialogChoice> choice =
      SystemDialogs().SaveFileName(nullptr, {QString(), filters, 1, folder.path(), QString()});

  QVERIFY2(question.contains(QStringLiteral("car")), qPrintable(question));
  QCOMPARE(still_open, !replace);
  QCOMPARE(suffix, QString());
  QCOMPARE(choice.has_value(), replace);
  // Without a replacement there is no choice to read.
  if (replace) {
    QCOMPARE(choice->file_name, existing);
    QCOMPARE(choice->filter_index, 2);
  }
}

}  // namespace kelvaro

QTEST_MAIN(kelvaro::TestSystemDialogs)
#include "tst_systemdialogs.moc"

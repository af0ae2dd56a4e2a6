// The rules that turn the edit's text into a file name and back, and the title of
// the message box.
#include <QTemporaryDir>
#include <QtTest>

#include "ui/applicationtitle.h"
#include "ui/filenametext.h"

namespace kelvaro {

// Checks the functions between the edit's text and a file name by tables of inputs and expected
// results. Each slot ending in _data fills the rows, and Qt Test then runs the slot of the same
// name once per row, where QFETCH reads the columns by their names. Texts go in as std::string and
// come back as Qt strings for the comparison. Only the test of FileNameOfText prepares files on
// disk and sets the current folder; the others need nothing but their rows.
class TestFileNameText : public QObject {
  Q_OBJECT

 private slots:
  void CommandLineWordSplitsLikeACommandLine_data();
  void CommandLineWordSplitsLikeACommandLine();
  void FileNameIsTheWholeTextOnlyWhenThatIsAFile_data();
  void FileNameIsTheWholeTextOnlyWhenThatIsAFile();
  void QuotedFileNameQuotesNamesWithBlanks_data();
  void QuotedFileNameQuotesNamesWithBlanks();
  void ValidFileNames_data();
  void ValidFileNames();
  void ApplicationTitleFromProgramPath_data();
  void ApplicationTitleFromProgramPath();
};

// The columns are byte arrays because some rows hold bytes outside ASCII or a zero byte. Quotes
// are dropped and only switch whether a blank ends the word: my" sce"ne.pov is read as my, then
// the quoted run with its blank, then ne.pov, which gives "my scene.pov".
void TestFileNameText::CommandLineWordSplitsLikeACommandLine_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("word");
  QTest::newRow("plain_name") << QByteArray("scene.pov") << QByteArray("scene.pov");
  QTest::newRow("blanks_around") << QByteArray("  \t scene.pov  ") << QByteArray("scene.pov");
  QTest::newRow("control_bytes_before") << QByteArray("\x01\x1f scene.pov") << QByteArray("scene.pov");
  QTest::newRow("further_words_ignored") << QByteArray("scene.pov -x other") << QByteArray("scene.pov");
  QTest::newRow("quoted_with_blank") << QByteArray("\"my scene.pov\" x") << QByteArray("my scene.pov");
  QTest::newRow("quotes_inside_a_word") << QByteArray("my\" sce\"ne.pov") << QByteArray("my scene.pov");
  // The closing quote does not end the word: c joins the quoted run directly, and the blank after
  // it ends the word.
  QTest::newRow("quoted_run_then_word") << QByteArray("\"a b\"c d") << QByteArray("a bc");
  // Without a closing quote the trailing blanks belong to the word and are kept.
  QTest::newRow("unclosed_quote_runs_to_end") << QByteArray("\"a b  ") << QByteArray("a b  ");
  // Neither the lone pair before the blank nor the two pairs right before x yield an empty word.
  QTest::newRow("empty_pairs_before_skipped") << QByteArray("\"\" \"\"\"\"x y") << QByteArray("x");
  QTest::newRow("empty_pair_inside_a_word") << QByteArray("a\"\"b") << QByteArray("ab");
  // Where char is signed, these bytes are negative, so a plain signed comparison with the blank
  // would wrongly end the word at them.
  QTest::newRow("high_bytes_are_word_bytes") << QByteArray("sc\xe8ne\xa0.pov x") << QByteArray("sc\xe8ne\xa0.pov");
  // The length 5 is given because the constructor would otherwise stop at the zero byte and the
  // row would not test it.
  QTest::newRow("zero_byte_ends_the_text") << QByteArray("ab\0cd", 5) << QByteArray("ab");
  QTest::newRow("empty") << QByteArray("") << QByteArray("");
  QTest::newRow("only_blanks") << QByteArray(" \t ") << QByteArray("");
  QTest::newRow("only_a_pair_of_quotes") << QByteArray("\"\"") << QByteArray("");
  QTest::newRow("word_longer_than_256") << QByteArray(300, 'a') + " b" << QByteArray(300, 'a');
}

// The conversions keep length and bytes, so an embedded zero byte does reach CommandLineWord.
void TestFileNameText::CommandLineWordSplitsLikeACommandLine() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, word);
  QCOMPARE(QByteArray::fromStdString(CommandLineWord(text.toStdString())), word);
}

void TestFileNameText::FileNameIsTheWholeTextOnlyWhenThatIsAFile_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("name");
  // In the folder: the files "my scene.pov" and "a.pov", and the folder "dir x".
  QTest::newRow("whole_text_is_a_file_with_blank") << "my scene.pov"
                                                   << "my scene.pov";
  // No file has the name with its leading blank, so the text is split as a command line, which
  // drops the blank.
  QTest::newRow("blank_before_a_file_name") << " a.pov"
                                            << "a.pov";
  QTest::newRow("missing_name_with_blank") << "my other.pov"
                                           << "my";
  // The folder exists under the whole text, but only a file counts, so the first word is taken.
  QTest::newRow("folder_with_blank_is_no_file") << "dir x"
                                                << "dir";
}

void TestFileNameText::FileNameIsTheWholeTextOnlyWhenThatIsAFile() {
  QFETCH(QString, text);
  QFETCH(QString, name);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  for (const char* file : {"my scene.pov", "a.pov"}) {
    // Opening for writing creates the file empty; it is closed when `created` leaves the loop
    // body.
    QFile created(folder.filePath(QLatin1String(file)));
    QVERIFY(created.open(QIODevice::WriteOnly));
  }
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dir x")));
  // Names without a folder are taken against the current folder.
  QVERIFY(QDir::setCurrent(folder.path()));
  QCOMPARE(QString::fromStdString(FileNameOfText(text.toStdString())), name);
}

void TestFileNameText::QuotedFileNameQuotesNamesWithBlanks_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("shown");
  QTest::newRow("no_blank") << "/pov/car.pov"
                            << "/pov/car.pov";
  QTest::newRow("blank") << "/pov/my car.pov"
                         << "\"/pov/my car.pov\"";
  // A name that already begins with a quote is left as it is, even without a closing one.
  QTest::newRow("begins_with_quote") << "\"/pov/my car.pov"
                                     << "\"/pov/my car.pov";
  QTest::newRow("tab_is_no_blank") << "/pov/my\tcar.pov"
                                   << "/pov/my\tcar.pov";
}

void TestFileNameText::QuotedFileNameQuotesNamesWithBlanks() {
  QFETCH(QString, name);
  QFETCH(QString, shown);
  QCOMPARE(QString::fromStdString(QuotedFileName(name.toStdString())), shown);
}

void TestFileNameText::ValidFileNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("valid");
  QTest::newRow("plain") << "/pov/car.pov" << true;
  QTest::newRow("blank_and_backslash") << "my car\\x.pov" << true;
  QTest::newRow("empty") << "" << false;
  // One row for each forbidden character; "<" gives the row "holds_<" with the name "car<.pov".
  for (const char* bad : {"<", ">", "\"", "[", "]", "|"}) {
    QTest::addRow("holds_%s", bad) << QStringLiteral("car%1.pov").arg(QLatin1String(bad)) << false;
  }
}

void TestFileNameText::ValidFileNames() {
  QFETCH(QString, name);
  QFETCH(bool, valid);
  QCOMPARE(IsValidFileName(name.toStdString()), valid);
}

// The title is the last part of the path, cut at its first dot, with the first character kept and
// the rest in small letters: /opt/KELVARO.bin gives KELVARO, then Kelvaro.
void TestFileNameText::ApplicationTitleFromProgramPath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("installed") << "/usr/bin/kelvaro"
                             << "kelvaro";
  QTest::newRow("windows_program") << "C:/Program Files/Kelvaro/Kelvaro.exe"
                                   << "Kelvaro";
  QTest::newRow("capitals_and_extension") << "/opt/KELVARO.bin"
                                          << "Kelvaro";
  QTest::newRow("cut_at_first_dot") << "/x/my.prog.exe"
                                    << "my";
  QTest::newRow("no_folder") << "kelvaro"
                             << "kelvaro";
  // The first character is the digit, so the K after it is lowered like the rest.
  QTest::newRow("non_letter_first") << "/x/2KELVARO"
                                    << "2kelvaro";
  QTest::newRow("underscore_kept") << "/t/Tst_LOADING"
                                   << "Tst_loading";
}

void TestFileNameText::ApplicationTitleFromProgramPath() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(QString::fromStdString(ApplicationTitle(path.toStdString())), title);
}

}  // namespace kelvaro

// The slots run without an application object, so a test added here must not need widgets or an
// event loop.
QTEST_APPLESS_MAIN(kelvaro::TestFileNameText)
#include "tst_filenametext.moc"

// The list model over the window's lines: Qt's model tester checks what it tells
// its views through every change, and each row shows its line's bytes.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>
#include <string>

#include "ui/linelistmodel.h"

namespace kelvaro {

class TestLineListModel : public QObject {
  Q_OBJECT

 private slots:
  void KeepsTheModelRulesThroughChanges();
  void ShowsEachLinesBytesUpToItsLimit();
};

void TestLineListModel::KeepsTheModelRulesThroughChanges() {
  SourceList lines = SourceList::FromText("first\nsecond\n");
  SourceListModel model(lines, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

  model.Change([&] { lines = SourceList::FromText("a\nb\nc\n"); });
  QCOMPARE(model.rowCount(), 3);
  model.Change([&] { lines = SourceList(); });
  QCOMPARE(model.rowCount(), 0);
  // A change that fails part way still ends its reset.
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, model.Change([&] {
    lines = SourceList::FromText("kept\n");
    throw std::runtime_error("stopped");
  }));
  QCOMPARE(model.rowCount(), 1);
  QCOMPARE(resets.count(), 3);
  QCOMPARE(model.rowCount(model.index(0)), 0);
}

void TestLineListModel::ShowsEachLinesBytesUpToItsLimit() {
  ResultList lines;
  lines.push_back("1 4 0 0 0 1 0 0 0 1 0 0 0 1 caf\xE9.dat");
  lines.push_back(std::string(5000, 'x'));
  ResultListModel model(lines, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QCOMPARE(model.data(model.index(0)).toString(), QStringLiteral("1 4 0 0 0 1 0 0 0 1 0 0 0 1 caf\u00E9.dat"));
  QCOMPARE(model.data(model.index(1)).toString(), QString(4095, QLatin1Char('x')));
  QVERIFY(!model.data(model.index(0), Qt::ToolTipRole).isValid());
  QVERIFY(!model.data(model.index(2)).isValid());
}

}  // namespace kelvaro

QTEST_GUILESS_MAIN(kelvaro::TestLineListModel)
#include "tst_linelistmodel.moc"

// The table of a box's details on its own, over rows given in full: checked as Qt checks its
// own models, sorted by each column, filtered, and asked only for what it shows.

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QtTest>
#include <string>
#include <vector>

#include "app/DetailsModel.h"
#include "rename/Texts.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/support/CountedRows.h"

Q_DECLARE_METATYPE(Qt::SortOrder)

namespace tovrel {
namespace {

using testing::TCountedRows;

constexpr TCodePage kUtf8 = TCodePage::cpUtf8;

// A batch of four files in its order: two renamed, one that holds the suffix already, one
// whose new name is taken.
TCountedRows Batch() {
  return TCountedRows({dcName, dcNewName, dcReason},
                      {{"c.jpg", "z.jpg", ""},
                       {"a.jpg", "", "已经含有后缀，不改名"},
                       {"B.jpg", "y.jpg", "新文件名已被占用，不改名"},
                       {"d.jpg", "x.jpg", ""}});
}

// The names of the shown rows, from the top.
QStringList Names(const DetailsModel& model) {
  QStringList names;
  for (int row = 0; row < model.rowCount(); ++row) names << model.index(row, 0).data().toString();
  return names;
}

class DetailsModelTest : public QObject {
  Q_OBJECT

 private:
  const TTexts texts_;

 private slots:
  void sortsByEachColumnAndShowsTheKeptFilesAlone_data() {
    QTest::addColumn<int>("column");  // -1: none
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<bool>("kept_only");
    QTest::addColumn<QStringList>("expected");
    const auto up = Qt::AscendingOrder;
    const auto down = Qt::DescendingOrder;
    QTest::newRow("no column: the batch order")
        << -1 << up << false << QStringList{"c.jpg", "a.jpg", "B.jpg", "d.jpg"};
    QTest::newRow("the names, letter case aside")
        << 0 << up << false << QStringList{"a.jpg", "B.jpg", "c.jpg", "d.jpg"};
    QTest::newRow("the names backwards")
        << 0 << down << false << QStringList{"d.jpg", "c.jpg", "B.jpg", "a.jpg"};
    QTest::newRow("the new names, a file without one first")
        << 1 << up << false << QStringList{"a.jpg", "d.jpg", "B.jpg", "c.jpg"};
    QTest::newRow("the reasons, renamed files first in the batch order")
        << 2 << up << false << QStringList{"c.jpg", "d.jpg", "a.jpg", "B.jpg"};
    QTest::newRow("the reasons backwards, renamed files still in the batch order")
        << 2 << down << false << QStringList{"B.jpg", "a.jpg", "c.jpg", "d.jpg"};
    QTest::newRow("a column the model does not have: the batch order")
        << 3 << up << false << QStringList{"c.jpg", "a.jpg", "B.jpg", "d.jpg"};
    QTest::newRow("the kept files alone") << -1 << up << true << QStringList{"a.jpg", "B.jpg"};
    QTest::newRow("the kept files alone, by their new names")
        << 1 << down << true << QStringList{"B.jpg", "a.jpg"};
  }

  void sortsByEachColumnAndShowsTheKeptFilesAlone() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(bool, kept_only);
    QFETCH(QStringList, expected);
    TCountedRows rows = Batch();
    DetailsModel model(rows, texts_, kUtf8);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetKeptOnly(kept_only);
    model.sort(column, order);
    QCOMPARE(Names(model), expected);
    // The filter and the order are undone in either sequence.
    model.SetKeptOnly(false);
    QCOMPARE(model.rowCount(), 4);
    model.sort(-1, Qt::AscendingOrder);
    QCOMPARE(Names(model), (QStringList{"c.jpg", "a.jpg", "B.jpg", "d.jpg"}));
  }

  // A cell the view holds (its current cell, say) stays on its file through every sort, and
  // the rows Qt's tester holds through its checks likewise.
  void heldCellsStayOnTheirFilesThroughEverySort() {
    TCountedRows rows = Batch();
    DetailsModel model(rows, texts_, kUtf8);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::vector<QPersistentModelIndex> held;
    for (int row = 0; row < model.rowCount(); ++row) held.emplace_back(model.index(row, 2));
    int moved = 0;
    for (int column = -1; column < model.columnCount(); ++column) {
      for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        model.sort(column, order);
        for (std::size_t i = 0; i < held.size(); ++i) {
          QVERIFY(held[i].isValid());
          QCOMPARE(held[i].column(), 2);
          QCOMPARE(model.index(held[i].row(), 0).data().toString(),
                   QString::fromStdString(Batch().Row(i).name));
          if (held[i].row() != static_cast<int>(i)) ++moved;
        }
      }
    }
    QVERIFY(moved > 0);  // the sorts moved rows, so that staying on them meant something
  }

  // The model asks the rows for nothing until a row is shown, then for that row once for all
  // its cells, and a sort makes each row's key once rather than at every comparison.
  void asksTheRowsOnlyForWhatItShowsAndEachKeyOnce() {
    std::vector<TDetailRow> given;
    for (int i = 0; i < 64; ++i) {
      const std::string number = std::to_string(1000 + (i * 37) % 64);
      given.push_back({"f" + number + ".jpg", "g" + number + ".jpg", ""});
    }
    TCountedRows rows({dcName, dcNewName, dcReason}, given);
    DetailsModel model(rows, texts_, kUtf8);
    QCOMPARE(model.rowCount(), 64);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("新文件名"));
    model.sort(-1, Qt::AscendingOrder);
    QCOMPARE(rows.asked, 0);
    for (int column = 0; column < 3; ++column) model.index(5, column).data();
    QCOMPARE(rows.asked, 1);
    rows.asked = 0;
    model.sort(1, Qt::AscendingOrder);
    QVERIFY2(rows.asked <= 64, qPrintable(QString::number(rows.asked)));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("g1000.jpg"));
    QCOMPARE(model.index(63, 1).data().toString(), QStringLiteral("g1063.jpg"));
  }

  // A name that does not decode shows its bytes as \xHH; the exact bytes are a role of their
  // own, and the tip shows a name in full.
  void handsOutEachCellsExactBytesBesideWhatItShows() {
    TCountedRows rows({dcName, dcNewName, dcReason},
                      {{"\xC4\xE3.jpg", "\xC4\xE3_x.jpg", ""}, {"a\\b.jpg", "", "文件名不变"}});
    DetailsModel model(rows, texts_, kUtf8);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("\\xC4\\xE3.jpg"));
    QCOMPARE(model.index(0, 0).data(DetailsModel::kBytesRole).toByteArray(),
             QByteArray("\xC4\xE3.jpg"));
    QCOMPARE(model.index(0, 1).data(DetailsModel::kBytesRole).toByteArray(),
             QByteArray("\xC4\xE3_x.jpg"));
    QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("\\xC4\\xE3_x.jpg"));
    QVERIFY(!model.index(0, 2).data(Qt::ToolTipRole).isValid());  // no reason, no tip
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("文件名不变"));
    QVERIFY(!model.index(1, 0).data(Qt::DecorationRole).isValid());
  }

  void titlesItsColumnsAfterWhatTheRowsFill_data() {
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("table_name");
    QTest::addColumn<bool>("kept_only");  // whether the view may show the kept files alone
    QTest::newRow("the question's plan")
        << QList<int>{dcName, dcNewName, dcReason} << QStringList{"文件名", "新文件名", "原因"}
        << QStringLiteral("各文件的新文件名") << true;
    QTest::newRow("a report: the files that kept their names")
        << QList<int>{dcName, dcReason} << QStringList{"文件名", "原因"}
        << QStringLiteral("未改名的文件及原因") << false;
    QTest::newRow("the names a killed batch's files get back")
        << QList<int>{dcName, dcNewName} << QStringList{"文件名", "新文件名"}
        << QStringLiteral("各文件的新文件名") << false;
  }

  void titlesItsColumnsAfterWhatTheRowsFill() {
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, titles);
    QFETCH(QString, table_name);
    QFETCH(bool, kept_only);
    std::vector<TDetailColumn> filled;
    for (const int column : columns) filled.push_back(static_cast<TDetailColumn>(column));
    TCountedRows rows(filled, {{"a.jpg", "b.jpg", ""}});
    DetailsModel model(rows, texts_, kUtf8);
    QStringList shown;
    for (int section = 0; section < model.columnCount(); ++section) {
      shown << model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
      QCOMPARE(int(model.column(section)), columns[section]);
    }
    QCOMPARE(shown, titles);
    QCOMPARE(model.TableName(), table_name);
    QCOMPARE(model.OffersKeptOnly(), kept_only);
    QCOMPARE(model.KeptOnlyText(), QStringLiteral("只显示不改名的文件"));
  }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  tovrel::testing::PrepareQtTest();
  QCoreApplication application(argc, argv);
  tovrel::DetailsModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DetailsModelTest.moc"

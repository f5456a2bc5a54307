#include <QAbstractItemModelTester>
#include <QApplication>
#include <QByteArray>
#include <QPersistentModelIndex>
#include <QtTest>
#include <set>
#include <string>

#include "app/FolderItemModel.h"
#include "platform/FolderItems.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/support/TempFolder.h"

Q_DECLARE_METATYPE(tovrel::TCodePage)

namespace tovrel {
namespace {

using testing::TempFolder;

constexpr TCodePage kUtf8 = TCodePage::cpUtf8;
constexpr TCodePage kGbk = TCodePage::cpGbk;

// 你 in GBK; under the UTF-8 code page these bytes do not decode.
const std::string kGbkYou = "\xC4\xE3";
const QByteArray kGbkName = QByteArray::fromStdString(kGbkYou + ".txt");

// A folder of names that Qt's own file model drops or shows mangled, beside plain ones: a
// GBK name, a stray byte, a UTF-8 name, a hidden file, folders, one of them empty and one
// named in GBK. Each file holds its own name, so that the sizes differ.
class Fixture {
 public:
  Fixture() {
    root_.AddFiles({"plain.txt", "readme", kGbkYou + ".txt",
                    "a\xFF"
                    "b.txt",
                    "中.txt", ".hidden.txt"});
    root_.AddFolder("sub");
    root_.AddFolder(kGbkYou);
    root_.AddFolder("empty");
    TempFolder::WriteFile(root_.path() + "sub/x.txt", "x");
    TempFolder::WriteFile(root_.path() + "sub/y\xFF", "y");
  }

  std::vector<TFolderItem> List(const std::string& folder) const {
    const TFolderListing listing = ListFolderItems(root_.path() + folder);
    if (listing.error != 0) qFatal("the fixture's folder %s could not be read", folder.c_str());
    return listing.items;
  }

  // What each folder holds, as Entries() writes it.
  static QList<QByteArray> Root(bool with_hidden) {
    QList<QByteArray> rows = {"D \xC4\xE3",
                              "D empty",
                              "D sub",
                              "F \xC4\xE3.txt",
                              "F a\xFF"
                              "b.txt",
                              "F plain.txt",
                              "F readme",
                              "F 中.txt"};
    if (with_hidden) rows << "F .hidden.txt";
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  static QList<QByteArray> Sub() { return {"F x.txt", "F y\xFF"}; }

 private:
  TempFolder root_;
};

// Every row as the roles hand it out: "D " for a folder or "F " for a file, then the
// name's bytes; sorted, so that a sort that loses or doubles a row shows.
QList<QByteArray> Entries(const FolderItemModel& model) {
  QList<QByteArray> rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, FolderItemModel::kNameColumn);
    rows << (index.data(FolderItemModel::kIsFolderRole).toBool() ? "D " : "F ") +
                index.data(FolderItemModel::kBytesRole).toByteArray();
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

QModelIndex FindName(const FolderItemModel& model, const QByteArray& name, int column) {
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, column);
    if (index.data(FolderItemModel::kBytesRole).toByteArray() == name) return index;
  }
  return QModelIndex();
}

class FolderItemModelTest : public QObject {
  Q_OBJECT

 private slots:
  void eachRowHandsOutItsEntryInEveryColumn_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<bool>("show_hidden");
    QTest::newRow("UTF-8, where the GBK name and the stray byte do not decode") << kUtf8 << false;
    QTest::newRow("GBK, where the GBK name shows as characters") << kGbk << false;
    QTest::newRow("hidden entries shown") << kUtf8 << true;
  }

  void eachRowHandsOutItsEntryInEveryColumn() {
    QFETCH(TCodePage, cp);
    QFETCH(bool, show_hidden);
    const Fixture fixture;
    FolderItemModel model(cp);
    model.SetShowHidden(show_hidden);
    model.SetItems(fixture.List(""));
    // The bytes are the kernel's whatever the code page shows them as.
    QCOMPARE(Entries(model), Fixture::Root(show_hidden));
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex name = model.index(row, FolderItemModel::kNameColumn);
      const QVariant bytes = name.data(FolderItemModel::kBytesRole);
      // A QByteArray, not a text that would be converted on the way.
      QCOMPARE(bytes.metaType(), QMetaType::fromType<QByteArray>());
      const QByteArray shown_bytes = bytes.toByteArray();
      QCOMPARE(name.data(Qt::DisplayRole).toString(),
               FolderItemModel::ShownName(shown_bytes.toStdString(), cp));
      // A click in any column reaches the entry of its row.
      for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(row, column);
        QCOMPARE(cell.data(FolderItemModel::kBytesRole).toByteArray(), shown_bytes);
        QCOMPARE(cell.data(FolderItemModel::kIsFolderRole),
                 name.data(FolderItemModel::kIsFolderRole));
      }
    }
  }

  void qtsModelTesterFindsNothingAcrossFoldersAndSorting_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::newRow("UTF-8") << kUtf8;
    QTest::newRow("GBK") << kGbk;
  }

  void qtsModelTesterFindsNothingAcrossFoldersAndSorting() {
    QFETCH(TCodePage, cp);
    const Fixture fixture;
    FolderItemModel model(cp);
    // Checks the model after each change it announces; a failure fails this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetItems(fixture.List(""));
    QCOMPARE(Entries(model), Fixture::Root(false));

    // The list's current cell, which need not be in the name column, follows its entry
    // through every sort.
    const QPersistentModelIndex followed = FindName(model, kGbkName, FolderItemModel::kSizeColumn);
    QVERIFY(followed.isValid());
    std::set<int> rows_seen = {followed.row()};
    for (int column = 0; column < FolderItemModel::kColumnCount; ++column) {
      for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        model.sort(column, order);
        QCOMPARE(Entries(model), Fixture::Root(false));
        QCOMPARE(followed.data(FolderItemModel::kBytesRole).toByteArray(), kGbkName);
        QCOMPARE(followed.column(), int(FolderItemModel::kSizeColumn));
        rows_seen.insert(followed.row());
      }
    }
    // The sorts moved it, so that following it meant something.
    QVERIFY(rows_seen.size() > 1);

    model.SetShowHidden(true);
    QCOMPARE(Entries(model), Fixture::Root(true));
    model.sort(FolderItemModel::kSizeColumn, Qt::DescendingOrder);
    QCOMPARE(Entries(model), Fixture::Root(true));

    // Another folder: nothing of the one before stays, a persistent index included.
    const QPersistentModelIndex before = model.index(0, FolderItemModel::kNameColumn);
    model.SetItems(fixture.List("sub/"));
    QCOMPARE(Entries(model), Fixture::Sub());
    QVERIFY(!before.isValid());
    model.SetItems(fixture.List("empty/"));
    QCOMPARE(model.rowCount(), 0);
    model.sort(FolderItemModel::kTypeColumn, Qt::AscendingOrder);
    model.SetItems(fixture.List(""));
    QCOMPARE(Entries(model), Fixture::Root(true));
    model.RetranslateHeaders();
  }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  tovrel::testing::PrepareQtTest();
  // The model's icons need a GUI application.
  QApplication application(argc, argv);
  tovrel::FolderItemModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FolderItemModelTest.moc"

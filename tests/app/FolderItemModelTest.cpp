#include <unistd.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QtTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// Every row as the roles hand it out, in the order shown: "D " for a folder or "F " for a
// file, then the name's bytes.
QList<QByteArray> ShownOrder(const FolderItemModel& model) {
  QList<QByteArray> rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, FolderItemModel::kNameColumn);
    rows << (index.data(FolderItemModel::kIsFolderRole).toBool() ? "D " : "F ") +
                index.data(FolderItemModel::kBytesRole).toByteArray();
  }
  return rows;
}

// The rows as ShownOrder() writes them, sorted, so that a sort that loses or doubles a row
// shows.
QList<QByteArray> Entries(const FolderItemModel& model) {
  QList<QByteArray> rows = ShownOrder(model);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A persistent index on one cell of every row, in each column in turn, as a view holds its
// current and selected cells, with the bytes of the entry it was on.
struct HeldCell {
  QPersistentModelIndex cell;
  int row;
  int column;
  QByteArray bytes;
};

std::vector<HeldCell> HoldEveryRow(const FolderItemModel& model) {
  std::vector<HeldCell> held;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex cell = model.index(row, row % FolderItemModel::kColumnCount);
    held.push_back(
        {cell, row, cell.column(), cell.data(FolderItemModel::kBytesRole).toByteArray()});
  }
  return held;
}

// Empty when each held cell either went (an invalid index) or is still on its entry, in its
// column; else which one is not.
QString Misplaced(const FolderItemModel& model, const std::vector<HeldCell>& held) {
  const auto on = [&](const QPersistentModelIndex& cell) {
    // A row past the end is not asked about.
    if (cell.row() >= model.rowCount()) return QStringLiteral("no row");
    return QString::fromLatin1(cell.data(FolderItemModel::kBytesRole).toByteArray().toHex(' '));
  };
  for (const HeldCell& h : held) {
    if (!h.cell.isValid()) continue;
    const QString was_on = QString::fromLatin1(h.bytes.toHex(' '));
    const QString now_on = on(h.cell);
    if (h.cell.column() != h.column || now_on != was_on) {
      return QStringLiteral("the cell at row %1, column %2 (%3) is at row %4, column %5 (%6)")
          .arg(h.row)
          .arg(h.column)
          .arg(was_on)
          .arg(h.cell.row())
          .arg(h.cell.column())
          .arg(now_on);
    }
  }
  return QString();
}

int MovedRows(const std::vector<HeldCell>& held) {
  return static_cast<int>(std::count_if(held.begin(), held.end(), [](const HeldCell& h) {
    return h.cell.isValid() && h.cell.row() != h.row;
  }));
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

  void theNameColumnShowsTheBatchsOrder_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<QList<QByteArray>>("expected");  // the rows in the order shown
    QTest::newRow("IMG_2 before IMG_10, folders first, letter case only breaking ties")
        << kUtf8 << QList<QByteArray>{"D dir9",      "D Dir10",      "F img_1.jpg",  "F IMG_2.jpg",
                                      "F img_2.jpg", "F IMG_02.jpg", "F IMG_10.jpg", "F IMG_A.jpg",
                                      "F IMG__.jpg", "F \\xE3.jpg",  "F \xE3.jpg",   "F 图2.jpg",
                                      "F 图10.jpg"};
    // The second and fourth bytes of a GB18030 character of four bytes are digit bytes, but
    // no number of the name.
    QTest::newRow("GBK: a character of four bytes before another, whatever digits follow")
        << kGbk
        << QList<QByteArray>{
               "F \x81\x30\x81\x31"
               "50.txt",
               "F \x81\x30\x81\x39"
               "5.txt"};
    QTest::newRow("UTF-8: the same bytes are stray bytes and digits, 95 before 150")
        << kUtf8
        << QList<QByteArray>{
               "F \x81\x30\x81\x39"
               "5.txt",
               "F \x81\x30\x81\x31"
               "50.txt"};
  }

  void theNameColumnShowsTheBatchsOrder() {
    QFETCH(TCodePage, cp);
    QFETCH(QList<QByteArray>, expected);
    std::vector<TFolderItem> items;
    for (const QByteArray& row : expected) {
      TFolderItem item;
      item.name = row.mid(2).toStdString();
      item.is_directory = row.startsWith("D ");
      items.push_back(std::move(item));
    }
    // Handed over in an order of their own, as a hash table would list them.
    std::reverse(items.begin(), items.end());
    std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2),
                items.end());
    FolderItemModel model(cp);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetItems(items);
    // The dialog shows the name column sorted ascending at first.
    QCOMPARE(ShownOrder(model), expected);
    model.sort(FolderItemModel::kSizeColumn, Qt::AscendingOrder);
    model.sort(FolderItemModel::kNameColumn, Qt::DescendingOrder);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(ShownOrder(model), expected);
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

    // Each change either lets go of the view's cells or keeps them on their entries.
    int moved = 0;
    for (int column = 0; column < FolderItemModel::kColumnCount; ++column) {
      for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const std::vector<HeldCell> held = HoldEveryRow(model);
        model.sort(column, order);
        QCOMPARE(Entries(model), Fixture::Root(false));
        QCOMPARE(Misplaced(model, held), QString());
        moved += MovedRows(held);
      }
    }
    // The sorts moved rows, so that keeping the cells on their entries meant something.
    QVERIFY(moved > 0);
    for (const bool show : {true, false}) {
      const std::vector<HeldCell> held = HoldEveryRow(model);
      model.SetShowHidden(show);
      QCOMPARE(Entries(model), Fixture::Root(show));
      QCOMPARE(Misplaced(model, held), QString());
    }
    model.SetShowHidden(true);
    model.sort(FolderItemModel::kSizeColumn, Qt::DescendingOrder);
    QCOMPARE(Entries(model), Fixture::Root(true));

    // Another folder, an empty one, and back.
    for (const std::string folder : {"sub/", "empty/", ""}) {
      const std::vector<HeldCell> held = HoldEveryRow(model);
      model.SetItems(fixture.List(folder));
      QCOMPARE(Misplaced(model, held), QString());
      if (folder == "sub/") QCOMPARE(Entries(model), Fixture::Sub());
      if (folder == "empty/") {
        QCOMPARE(model.rowCount(), 0);
        model.sort(FolderItemModel::kTypeColumn, Qt::AscendingOrder);
      }
    }
    QCOMPARE(Entries(model), Fixture::Root(true));
    model.RetranslateHeaders();
  }

  void linksAreMarkedWithWhereTheyPoint() {
    TempFolder folder;
    folder.AddFiles({"a.txt", "b.txt"});
    folder.AddFolder("photos");
    const std::vector<std::pair<std::string, std::string>> links = {{"to-file.txt", "a.txt"},
                                                                    {"to-folder", "photos"},
                                                                    {"gone.txt", "missing.txt"},
                                                                    {"gbk.txt", kGbkYou + ".txt"}};
    for (const auto& [name, target] : links) {
      QVERIFY(symlink(target.c_str(), (folder.path() + name).c_str()) == 0);
    }
    FolderItemModel model(kUtf8);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetItems(ListFolderItems(folder.path()).items);
    QCOMPARE(model.rowCount(), 7);
    const auto row_of = [&](const QByteArray& name) {
      return model.match(model.index(0, 0), FolderItemModel::kBytesRole, name, 1, Qt::MatchExactly)
          .value(0);
    };
    const auto type_of = [&](const QByteArray& name) {
      return row_of(name).siblingAtColumn(FolderItemModel::kTypeColumn).data().toString();
    };
    const auto image_of = [&](const QByteArray& name) {
      return qvariant_cast<QIcon>(row_of(name).data(Qt::DecorationRole))
          .pixmap(QSize(32, 32))
          .toImage();
    };
    // Each link: its type, then where it points, shown as the dialog shows names.
    const QString folder_type =
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    QCOMPARE(type_of("to-file.txt"), type_of("a.txt") + " \u2192 a.txt");
    QCOMPARE(type_of("to-folder"), folder_type + " \u2192 photos");
    QCOMPARE(type_of("gone.txt"), type_of("a.txt") + " \u2192 missing.txt");
    QCOMPARE(type_of("gbk.txt"), type_of("a.txt") + " \u2192 \\xC4\\xE3.txt");
    QCOMPARE(row_of("gbk.txt").data(FolderItemModel::kLinkTargetRole).toByteArray(),
             QByteArray::fromStdString(kGbkYou + ".txt"));
    QVERIFY(row_of("to-folder").data(FolderItemModel::kIsFolderRole).toBool());
    // Entries that are no links hold no target, and their icons are unmarked: two files of
    // one type look alike, a link to one of them does not.
    QVERIFY(!row_of("a.txt").data(FolderItemModel::kLinkTargetRole).isValid());
    QVERIFY(!row_of("photos").data(FolderItemModel::kLinkTargetRole).isValid());
    QCOMPARE(image_of("a.txt"), image_of("b.txt"));
    QVERIFY(image_of("to-file.txt") != image_of("a.txt"));
    QVERIFY(image_of("to-folder") != image_of("photos"));
    QCOMPARE(image_of("to-file.txt"), image_of("gone.txt"));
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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>
#include <clocale>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/OpenFileDialog.h"
#include "platform/FolderItems.h"
#include "tests/app/OpenDialogDriver.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/TempFolder.h"

Q_DECLARE_METATYPE(tovrel::TCodePage)
Q_DECLARE_METATYPE(std::string)

namespace tovrel {
namespace {

using testing::TDialogAnswer;
using testing::TempFolder;
using testing::TWarning;
using testing::TypeAndEnter;
using testing::WhenOpen;

constexpr TCodePage kUtf8 = TCodePage::cpUtf8;
constexpr TCodePage kGbk = TCodePage::cpGbk;

// 你 in GBK; under the UTF-8 code page these bytes do not decode.
const std::string kGbkYou = "\xC4\xE3";

QString FileDialogText(const char* source) {
  return QCoreApplication::translate("QFileDialog", source);
}

template <typename Widget>
Widget* Control(const QWidget& dialog, const char* name) {
  return dialog.findChild<Widget*>(QString::fromLatin1(name));
}

QTreeView* List(const QWidget& dialog) {
  return Control<QTreeView>(dialog, "listView");
}

// The texts of one column of the list, top to bottom.
QStringList ShownColumn(const QWidget& dialog, int column = 0) {
  const QAbstractItemModel* model = List(dialog)->model();
  QStringList texts;
  for (int row = 0; row < model->rowCount(); ++row) {
    texts << model->index(row, column).data().toString();
  }
  return texts;
}

QModelIndex ShownRow(const QWidget& dialog, const QString& text) {
  const QAbstractItemModel* model = List(dialog)->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->index(row, 0).data().toString() == text) return model->index(row, 0);
  }
  return QModelIndex();
}

QString CurrentRowText(const QWidget& dialog) {
  return List(dialog)->currentIndex().siblingAtColumn(0).data().toString();
}

// Clicks (or double-clicks) the row shown as `text`; false when no row is.
bool ClickRow(const QWidget& dialog, const QString& text, bool twice = false) {
  const QModelIndex index = ShownRow(dialog, text);
  if (!index.isValid()) return false;
  QTreeView* list = List(dialog);
  list->scrollTo(index);
  const QPoint at = list->visualRect(index).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) {
    // What a window system delivers for the second click of a double click.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  }
  return true;
}

// What a screen reader is told a control is called.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Shows `folder` in a dialog that is open without a modal loop of its own, for tests that
// press its keys one by one and look in between.
bool ShowOpen(OpenFileDialog& dialog, const std::string& folder) {
  dialog.ShowFolder(folder);
  dialog.show();
  return QTest::qWaitForWindowActive(&dialog);
}

// Runs the dialog with `act` answering it; the driver ends it when `act` does not.
int Run(OpenFileDialog& dialog, std::function<void(OpenFileDialog&, TDialogAnswer&)> act,
        QString* failure = nullptr) {
  const auto answer = WhenOpen(std::move(act));
  const int result = dialog.exec();
  if (failure != nullptr) *failure = answer->failure;
  return result;
}

// The fixture of names that Qt's own dialog drops or mangles, beside plain ones.
void AddAwkwardNames(TempFolder& folder) {
  folder.AddFiles({"plain.txt", "readme", kGbkYou + ".txt",
                   "a\xFF"
                   "b.txt",
                   "中.txt"});
  folder.AddFolder("sub");
  folder.AddFolder(kGbkYou);
  TempFolder::WriteFile(folder.path() + kGbkYou + "/x.txt", "x");
  TempFolder::WriteFile(folder.path() + "sub/x.txt", "x");
}

void SetModified(const std::string& path, time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  QVERIFY(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
}

// Every file and folder under `root` with its size and modification time.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> seen;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat info;
    if (lstat(entry.path().c_str(), &info) != 0) continue;
    seen[entry.path().string()] = std::to_string(info.st_size) + "@" +
                                  std::to_string(info.st_mtim.tv_sec) + "." +
                                  std::to_string(info.st_mtim.tv_nsec);
  }
  return seen;
}

class OpenFileDialogTest : public QObject {
  Q_OBJECT

 private:
  std::string start_directory_;

 private slots:
  void initTestCase() { start_directory_ = CurrentFolder(); }

  void cleanup() { QVERIFY(chdir(start_directory_.c_str()) == 0); }

  void listsAFolderThroughTheGate_data() {
    QTest::addColumn<int>("readdir_after");
    QTest::addColumn<QStringList>("expected");  // name, what it is and its size
    QTest::addColumn<int>("error");
    const QStringList all = {"dangling:file:-", "file:file:5", "folder:folder:-", "to-file:file:5",
                             "to-folder:folder:-"};
    QTest::newRow("every entry, links by what they lead to") << -1 << all << 0;
    QTest::newRow("reading fails part way") << 3 << QStringList() << EIO;
  }

  void listsAFolderThroughTheGate() {
    QFETCH(int, readdir_after);
    QFETCH(QStringList, expected);
    QFETCH(int, error);
    TempFolder folder;
    folder.AddFile("file", "12345");
    folder.AddFolder("folder");
    QVERIFY(symlink("file", (folder.path() + "to-file").c_str()) == 0);
    QVERIFY(symlink("folder", (folder.path() + "to-folder").c_str()) == 0);
    QVERIFY(symlink("gone", (folder.path() + "dangling").c_str()) == 0);
    testing::FailingCalls calls;
    calls.readdir_after = readdir_after;

    const TFolderListing listing = ListFolderItems(folder.path(), calls);
    QStringList seen;
    for (const TFolderItem& item : listing.items) {
      QVERIFY(item.modified > 0);
      seen << QString::fromStdString(item.name) + (item.is_directory ? ":folder:" : ":file:") +
                  (item.is_directory || item.name == "dangling" ? QStringLiteral("-")
                                                                : QString::number(item.size));
    }
    seen.sort();
    QCOMPARE(listing.error, error);
    if (error == 0) {
      QCOMPARE(seen, expected);
    } else {
      // What came before the failure is kept: three entries, at most two of them "." and "..".
      QVERIFY(!seen.isEmpty() && seen.size() <= 3);
    }
    QVERIFY(IsFolderPath(folder.path() + "to-folder", calls));
    QVERIFY(!IsFolderPath(folder.path() + "to-file", calls));
    QVERIFY(PathExists(folder.path() + "dangling", calls));
    QVERIFY(!PathExists(folder.path() + "missing", calls));
    const TFolderListing missing = ListFolderItems(folder.path() + "missing/", calls);
    QCOMPARE(missing.error, ENOENT);
    QVERIFY(missing.items.empty());
  }

  void listsEveryEntryShownInTheCodePage_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<QStringList>("expected");  // "D " for a folder, "F " for a file
    QTest::newRow("UTF-8: undecodable bytes shown as escapes")
        << kUtf8 << QStringList{"D \\xC4\\xE3", "D sub",    "F \\xC4\\xE3.txt", "F a\\xFFb.txt",
                                "F plain.txt",  "F readme", "F 中.txt"};
    QTest::newRow("GBK: the same bytes shown as the characters they are")
        << kGbk << QStringList{"D sub",    "D 你",     "F a\\xFFb.txt", "F plain.txt",
                               "F readme", "F 你.txt", "F 涓\\xAD.txt"};
  }

  void listsEveryEntryShownInTheCodePage() {
    QFETCH(TCodePage, cp);
    QFETCH(QStringList, expected);
    TempFolder folder;
    AddAwkwardNames(folder);
    OpenFileDialog dialog(cp);
    dialog.ShowFolder(folder.path());
    const QStringList names = ShownColumn(dialog);
    const QStringList types = ShownColumn(dialog, 2);
    const QString folder_type =
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    QStringList seen;
    for (int row = 0; row < names.size(); ++row) {
      seen << (types[row] == folder_type ? "D " : "F ") + names[row];
    }
    seen.sort();
    QCOMPARE(seen, expected);
    // Folders come first.
    QCOMPARE(types.mid(0, 2), QStringList(2, folder_type));
    // One filter, shown as "*.*"; "readme" above shows that it lists names without a dot.
    auto* filters = Control<QComboBox>(dialog, "fileTypeCombo");
    QCOMPARE(filters->count(), 1);
    QCOMPARE(filters->itemText(0), QStringLiteral("*.*"));
    QCOMPARE(Control<QComboBox>(dialog, "lookInCombo")->currentText(),
             QString::fromStdString(folder.path()).chopped(1));
  }

  void choosesEachEntryWithItsExactBytes_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<std::string>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8: a GBK name") << kUtf8 << kGbkYou + ".txt"
                                       << "\\xC4\\xE3.txt";
    QTest::newRow("UTF-8: a stray byte") << kUtf8
                                         << std::string(
                                                "a\xFF"
                                                "b.txt")
                                         << "a\\xFFb.txt";
    QTest::newRow("UTF-8: a UTF-8 name") << kUtf8 << std::string("中.txt") << "中.txt";
    QTest::newRow("UTF-8: no dot") << kUtf8 << std::string("readme") << "readme";
    QTest::newRow("GBK: a GBK name") << kGbk << kGbkYou + ".txt"
                                     << "你.txt";
    QTest::newRow("GBK: a UTF-8 name") << kGbk << std::string("中.txt") << "涓\\xAD.txt";
    QTest::newRow("GBK: a stray byte") << kGbk
                                       << std::string(
                                              "a\xFF"
                                              "b.txt")
                                       << "a\\xFFb.txt";
  }

  void choosesEachEntryWithItsExactBytes() {
    QFETCH(TCodePage, cp);
    QFETCH(std::string, name);
    QFETCH(QString, shown);
    TempFolder folder;
    AddAwkwardNames(folder);
    const std::map<QString, std::function<void(OpenFileDialog&, TDialogAnswer&)>> ways = {
        {"a click, then Open",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           if (!ClickRow(dialog, shown)) answer.failure = "not listed";
           if (testing::FileNameText(dialog) != shown) answer.failure = "not put in the box";
           QTest::mouseClick(Control<QPushButton>(dialog, "openButton"), Qt::LeftButton);
         }},
        {"a double click",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           if (!ClickRow(dialog, shown, true)) answer.failure = "not listed";
         }},
        {"Enter on the current row",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           QTreeView* list = List(dialog);
           list->setFocus();
           list->setCurrentIndex(ShownRow(dialog, shown));
           if (!list->currentIndex().isValid()) answer.failure = "not listed";
           QTest::keyClick(list, Qt::Key_Return);
         }},
        {"its shown text typed",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           const TWarning warning = TypeAndEnter(dialog, shown);
           if (warning.shown) answer.failure = warning.text;
         }},
    };
    for (const auto& [way, act] : ways) {
      OpenFileDialog dialog(cp);
      dialog.ShowFolder(folder.path());
      QString failure;
      const int result = Run(dialog, act, &failure);
      QVERIFY2(failure.isEmpty(), qPrintable(way + ": " + failure));
      QVERIFY2(result == QDialog::Accepted, qPrintable(way));
      QVERIFY2(dialog.ChosenPath() == folder.path() + name, qPrintable(way));
    }
  }

  void typedNamesThatNameNothingAreRefused_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("folder_missing");
    QTest::addColumn<bool>("in_fixture");  // the message names a path in the fixture
    QTest::addColumn<QString>("named");
    QTest::newRow("a missing file") << kUtf8 << "nothing.txt" << false << false << "nothing.txt";
    QTest::newRow("a missing folder") << kUtf8 << "nofolder/x.txt" << true << true << "nofolder";
    QTest::newRow("a missing absolute folder")
        << kUtf8 << "/nonexistent-tovrel/x.txt" << true << false << "/nonexistent-tovrel";
    QTest::newRow("a file typed as a folder")
        << kUtf8 << "plain.txt/" << true << true << "plain.txt";
    QTest::newRow("UTF-8: the characters of a GBK name are other bytes")
        << kUtf8 << "你.txt" << false << false << "你.txt";
    QTest::newRow("GBK: a missing name in characters")
        << kGbk << "好.txt" << false << false << "好.txt";
  }

  void typedNamesThatNameNothingAreRefused() {
    QFETCH(TCodePage, cp);
    QFETCH(QString, typed);
    QFETCH(bool, folder_missing);
    QFETCH(bool, in_fixture);
    QFETCH(QString, named);
    TempFolder folder;
    AddAwkwardNames(folder);
    if (in_fixture) named.prepend(QString::fromStdString(folder.path()));
    OpenFileDialog dialog(cp);
    dialog.ShowFolder(folder.path());
    TWarning warning;
    bool stayed_open = false;
    const int result = Run(dialog, [&](OpenFileDialog& shown, TDialogAnswer&) {
      warning = TypeAndEnter(shown, typed);
      stayed_open = shown.isVisible();
    });
    QVERIFY(warning.shown);
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, dialog.windowTitle());
    const char* message =
        folder_missing
            ? "%1\nDirectory not found.\nPlease verify the correct directory name was given."
            : "%1\nFile not found.\nPlease verify the correct file name was given.";
    QCOMPARE(warning.text, FileDialogText(message).arg(named));
    QVERIFY(stayed_open);
    QCOMPARE(result, int(QDialog::Rejected));  // the driver cancelled it afterwards
    QVERIFY(dialog.ChosenPath().empty());
    QCOMPARE(dialog.Folder(), folder.path());
  }

  void entersAFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::string>("into");
    QTest::newRow("double click") << "double click" << kGbkYou;
    QTest::newRow("Enter in the list") << "enter" << kGbkYou;
    QTest::newRow("its shown name typed") << "typed" << kGbkYou;
    QTest::newRow("a path with .. typed") << "sub/../sub/" << std::string("sub");
    QTest::newRow("Open with it selected and the box empty") << "open" << kGbkYou;
  }

  void entersAFolder() {
    QFETCH(QString, how);
    QFETCH(std::string, into);
    TempFolder folder;
    AddAwkwardNames(folder);
    const std::string entered = folder.path() + into + "/";
    const QString shown = Display(into, kUtf8);
    OpenFileDialog dialog(kUtf8);
    dialog.ShowFolder(folder.path());
    QString failure;
    QString box_after;
    QString look_in;
    const int result = Run(
        dialog,
        [&](OpenFileDialog& open, TDialogAnswer& answer) {
          QTreeView* list = List(open);
          if (how == "double click") {
            ClickRow(open, shown, true);
          } else if (how == "enter" || how == "open") {
            list->setFocus();
            list->setCurrentIndex(ShownRow(open, shown));
            if (how == "enter") {
              QTest::keyClick(list, Qt::Key_Return);
            } else {
              QTest::mouseClick(Control<QPushButton>(open, "openButton"), Qt::LeftButton);
            }
          } else {
            TypeAndEnter(open, how == "typed" ? shown : how);
          }
          if (open.Folder() != entered) {
            answer.failure = "did not enter: " + QString::fromStdString(open.Folder());
            return;
          }
          box_after = testing::FileNameText(open);
          look_in = Control<QComboBox>(open, "lookInCombo")->currentText();
          const TWarning warning = TypeAndEnter(open, "x.txt");
          if (warning.shown) answer.failure = warning.text;
        },
        &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(box_after, QString());
    QCOMPARE(look_in, QString::fromStdString(folder.path()) + shown);
    QCOMPARE(dialog.ChosenPath(), entered + "x.txt");
  }

  void leavesAFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the up button") << "button";
    QTest::newRow("Backspace in the list") << "backspace";
    QTest::newRow("Alt+Up") << "alt+up";
    QTest::newRow("the look-in list") << "look in";
  }

  void leavesAFolder() {
    QFETCH(QString, how);
    TempFolder folder;
    AddAwkwardNames(folder);
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path() + kGbkYou));
    QTreeView* list = List(dialog);
    if (how == "button") {
      QTest::mouseClick(Control<QToolButton>(dialog, "toParentButton"), Qt::LeftButton);
    } else if (how == "backspace") {
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Backspace);
    } else if (how == "alt+up") {
      QTest::keyClick(testing::FileNameBox(dialog), Qt::Key_Up, Qt::AltModifier);
    } else {
      auto* look_in = Control<QComboBox>(dialog, "lookInCombo");
      QCOMPARE(look_in->itemText(1), QString::fromStdString(folder.path()).chopped(1));
      look_in->setFocus();
      QTest::keyClick(look_in, Qt::Key_Down);
    }
    QTRY_COMPARE(dialog.Folder(), folder.path());
    // The folder just left is the current row, so that the keyboard goes on from there.
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("\\xC4\\xE3"));
    QCOMPARE(testing::FileNameText(dialog), QString());
    dialog.ShowFolder("/");
    QVERIFY(!Control<QToolButton>(dialog, "toParentButton")->isEnabled());
  }

  void hiddenEntriesAreHiddenUntilShownAndCanAlwaysBeTyped() {
    TempFolder folder;
    folder.AddFiles({".hidden.txt", "seen.txt"});
    folder.AddFolder(".config");
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    auto* toggle = Control<QCheckBox>(dialog, "showHiddenCheck");
    QCOMPARE(toggle->text(), FileDialogText("Show &hidden files"));
    QCOMPARE(ShownColumn(dialog), QStringList{"seen.txt"});
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(ShownColumn(dialog), (QStringList{".config", ".hidden.txt", "seen.txt"}));
    QTest::keyClick(testing::FileNameBox(dialog), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(ShownColumn(dialog), QStringList{"seen.txt"});

    const TWarning warning = TypeAndEnter(dialog, ".hidden.txt");
    QVERIFY2(!warning.shown, qPrintable(warning.text));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenPath(), folder.path() + ".hidden.txt");
  }

  void selectPathOpensItsFolderWithTheNameInTheBox_data() {
    QTest::addColumn<std::string>("path");  // relative to the fixture, which is the
                                            // current directory
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<std::string>("shown_folder");
    QTest::addColumn<QString>("box");
    QTest::newRow("a plain name") << std::string("plain.txt") << true << std::string()
                                  << "plain.txt";
    QTest::newRow("a GBK name") << kGbkYou + ".txt" << true << std::string() << "\\xC4\\xE3.txt";
    QTest::newRow("a name in a GBK folder") << kGbkYou + "/x.txt" << true << kGbkYou + "/"
                                            << "x.txt";
    QTest::newRow("a relative path") << kGbkYou + "/x.txt" << false << kGbkYou + "/"
                                     << "x.txt";
    QTest::newRow("a folder that is gone: its nearest ancestor")
        << std::string("gone/deeper/x.txt") << true << std::string() << "";
    QTest::newRow("none: the current directory") << std::string() << false << std::string() << "";
  }

  void selectPathOpensItsFolderWithTheNameInTheBox() {
    QFETCH(std::string, path);
    QFETCH(bool, absolute);
    QFETCH(std::string, shown_folder);
    QFETCH(QString, box);
    TempFolder folder;
    AddAwkwardNames(folder);
    QVERIFY(chdir(folder.path().c_str()) == 0);
    OpenFileDialog dialog(kUtf8);
    if (!path.empty()) dialog.SelectPath(absolute ? folder.path() + path : path);
    QString box_seen;
    QString selected;
    QString failure;
    const int result = Run(
        dialog,
        [&](OpenFileDialog& open, TDialogAnswer& answer) {
          box_seen = testing::FileNameText(open);
          selected = CurrentRowText(open);
          if (box.isEmpty()) return;
          const TWarning warning = TypeAndEnter(open, box_seen);
          if (warning.shown) answer.failure = warning.text;
        },
        &failure);
    QCOMPARE(dialog.Folder(), folder.path() + shown_folder);
    QCOMPARE(box_seen, box);
    QCOMPARE(selected, box);
    if (box.isEmpty()) {
      QCOMPARE(result, int(QDialog::Rejected));
    } else {
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
      QCOMPARE(dialog.ChosenPath(), folder.path() + path);
    }
  }

  void cancellingChoosesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc in the file-name box") << "esc box";
    QTest::newRow("Esc in the list") << "esc list";
    QTest::newRow("the Cancel button") << "button";
  }

  void cancellingChoosesNothing() {
    QFETCH(QString, how);
    TempFolder folder;
    AddAwkwardNames(folder);
    OpenFileDialog dialog(kUtf8);
    dialog.SelectPath(folder.path() + "plain.txt");
    const int result = Run(dialog, [&](OpenFileDialog& open, TDialogAnswer&) {
      if (how == "button") {
        QTest::mouseClick(Control<QPushButton>(open, "cancelButton"), Qt::LeftButton);
      } else {
        QWidget* target =
            how == "esc box" ? static_cast<QWidget*>(testing::FileNameBox(open)) : List(open);
        QTest::keyClick(target, Qt::Key_Escape);
      }
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(dialog.ChosenPath().empty());
  }

  void keyboardReachesEveryControl() {
    TempFolder folder;
    AddAwkwardNames(folder);
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    QTRY_COMPARE(QApplication::focusWidget(), testing::FileNameBox(dialog));
    testing::FileNameBox(dialog)->setText(QStringLiteral("plain.txt"));  // Open is enabled
    const QStringList order = {"fileNameEdit",   "openButton",      "cancelButton",
                               "fileTypeCombo",  "showHiddenCheck", "lookInCombo",
                               "toParentButton", "listView",        "fileNameEdit"};
    QStringList seen = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
    // Type-ahead in the list, arrows, and the mnemonic of the file-name box.
    QTreeView* list = List(dialog);
    list->setFocus();
    QTest::keyClicks(list, "pl");
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("plain.txt"));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("readme"));
    QCOMPARE(testing::FileNameText(dialog), QStringLiteral("readme"));
    QTest::keyClick(list, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), testing::FileNameBox(dialog));
  }

  void sortingByAColumnReorders_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name, the default: folders first, letter case aside, numbers by value")
        << 0 << 0 << QStringList{"dira",    "dirB",    "A.png",  "b9.txt",
                                 "b10.txt", "j1.jpeg", "j2.jpg", "j3.jpeg"};
    QTest::newRow("name, descending: the ascending order reversed")
        << 0 << 1 << QStringList{"j3.jpeg", "j2.jpg", "j1.jpeg", "b10.txt",
                                 "b9.txt",  "A.png",  "dirB",    "dira"};
    QTest::newRow("size: folders first")
        << 1 << 1 << QStringList{"dira",    "dirB",   "j1.jpeg", "j2.jpg",
                                 "j3.jpeg", "b9.txt", "A.png",   "b10.txt"};
    // JPEG image, plain text document, PNG image; .jpg and .jpeg are one type.
    QTest::newRow("type: folders first as the type Folder, one type's files by name")
        << 2 << 1 << QStringList{"dira",    "dirB",   "j1.jpeg", "j2.jpg",
                                 "j3.jpeg", "b9.txt", "b10.txt", "A.png"};
    QTest::newRow("date modified") << 3 << 1 << QStringList{"dira", "b10.txt", "A.png",  "b9.txt",
                                                            "dirB", "j1.jpeg", "j2.jpg", "j3.jpeg"};
    QTest::newRow("date modified, descending")
        << 3 << 2 << QStringList{"j3.jpeg", "j2.jpg", "j1.jpeg", "dirB",
                                 "b9.txt",  "A.png",  "b10.txt", "dira"};
  }

  void sortingByAColumnReorders() {
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, expected);
    TempFolder folder;
    folder.AddFolder("dirB");
    folder.AddFolder("dira");
    // name, size, seconds after a fixed time when it was last modified
    const std::vector<std::tuple<std::string, int, int>> files = {
        {"b10.txt", 30, 100}, {"b9.txt", 10, 300}, {"A.png", 20, 200},
        {"j1.jpeg", 1, 500},  {"j2.jpg", 2, 600},  {"j3.jpeg", 3, 700}};
    const time_t base = 1'600'000'000;
    for (const auto& [name, size, seconds] : files) {
      folder.AddFile(name, std::string(static_cast<std::size_t>(size), 'x'));
      SetModified(folder.path() + name, base + seconds);
    }
    SetModified(folder.path() + "dira", base + 50);
    SetModified(folder.path() + "dirB", base + 400);
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    QTreeView* list = List(dialog);
    list->setCurrentIndex(ShownRow(dialog, "b9.txt"));
    QHeaderView* header = list->header();
    for (int i = 0; i < clicks; ++i) {
      const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(ShownColumn(dialog), expected);
    QCOMPARE(header->sortIndicatorSection(), column);
    // The selection moves with its entry.
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("b9.txt"));
  }

  void namesAreThoseOfQtsOwnDialog_data() {
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("chinese");  // box, Open, Cancel as a screen reader hears them
    QTest::newRow("no translation loaded") << QString() << QStringList();
    QTest::newRow("Qt's Chinese translation") << "/usr/share/qt6/translations/qtbase_zh_CN.qm"
                                              << QStringList{"文件名称(N)：", "打开(O)", "取消"};
  }

  void namesAreThoseOfQtsOwnDialog() {
    QFETCH(QString, translation);
    QFETCH(QStringList, chinese);
    if (!translation.isEmpty() && !QFile::exists(translation)) {
      QSKIP(qPrintable(translation + " is missing (package qt6-translations-l10n)"));
    }
    // One dialog is made before the translation is loaded, one after: both must follow it.
    OpenFileDialog before(kUtf8);
    QTranslator translator;
    if (!translation.isEmpty()) {
      QVERIFY(translator.load(translation));
      QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const auto unload = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    OpenFileDialog after(kUtf8);
    QFileDialog qt_dialog;
    qt_dialog.setOption(QFileDialog::DontUseNativeDialog);
    qt_dialog.setFileMode(QFileDialog::ExistingFile);
    qt_dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&qt_dialog));
    const auto* qt_buttons = Control<QDialogButtonBox>(qt_dialog, "buttonBox");
    QPushButton* qt_open = nullptr;
    for (QAbstractButton* button : qt_buttons->buttons()) {
      if (qt_buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
        qt_open = qobject_cast<QPushButton*>(button);
    }
    QPushButton* qt_cancel = qt_buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(qt_open != nullptr && qt_open != qt_cancel);
    const QStringList qt_names = {AccessibleName(Control<QLineEdit>(qt_dialog, "fileNameEdit")),
                                  AccessibleName(qt_open), AccessibleName(qt_cancel)};
    QCOMPARE(qt_names[1], QString(FileDialogText("&Open")).remove('&'));
    if (!chinese.isEmpty()) QCOMPARE(qt_names, chinese);

    const auto names_of = [](OpenFileDialog& dialog) {
      return QStringList{AccessibleName(testing::FileNameBox(dialog)),
                         AccessibleName(Control<QPushButton>(dialog, "openButton")),
                         AccessibleName(Control<QPushButton>(dialog, "cancelButton"))};
    };
    for (OpenFileDialog* dialog : {&before, &after}) {
      // The language change reaches `before` through the event loop.
      QTRY_COMPARE(names_of(*dialog), qt_names);
      QCOMPARE(testing::FileNameBox(*dialog)->accessibleName(), qt_names[0]);
      QCOMPARE(Control<QPushButton>(*dialog, "openButton")->text(), qt_open->text());
      QCOMPARE(Control<QPushButton>(*dialog, "cancelButton")->text(), qt_cancel->text());
      QCOMPARE(dialog->windowTitle(), qt_dialog.windowTitle());
      QCOMPARE(Control<QToolButton>(*dialog, "toParentButton")->toolTip(),
               Control<QToolButton>(qt_dialog, "toParentButton")->toolTip());
      QCOMPARE(Control<QLabel>(*dialog, "fileNameLabel")->text(),
               Control<QLabel>(qt_dialog, "fileNameLabel")->text());
      QCOMPARE(Control<QLabel>(*dialog, "lookInLabel")->text(),
               Control<QLabel>(qt_dialog, "lookInLabel")->text());
      const QAbstractItemModel* ours = List(*dialog)->model();
      const QAbstractItemModel* theirs = Control<QTreeView>(qt_dialog, "treeView")->model();
      for (int column = 0; column < 4; ++column) {
        QCOMPARE(ours->headerData(column, Qt::Horizontal).toString(),
                 theirs->headerData(column, Qt::Horizontal).toString());
      }
    }
    qt_dialog.hide();
  }

  void theDriverAnswersAsAPersonWould_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<std::string>("path");  // relative to the fixture; empty: cancel
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a plain name") << kUtf8 << std::string("plain.txt") << true;
    QTest::newRow("UTF-8: a name in a GBK folder, entered by its shown name")
        << kUtf8 << kGbkYou + "/x.txt" << true;
    QTest::newRow("GBK: the same, its folder typed as part of the path")
        << kGbk << kGbkYou + "/x.txt" << true;
    QTest::newRow("a missing name: refused, then cancelled")
        << kUtf8 << std::string("missing.txt") << false;
    QTest::newRow("cancel") << kUtf8 << std::string() << false;
  }

  void theDriverAnswersAsAPersonWould() {
    QFETCH(TCodePage, cp);
    QFETCH(std::string, path);
    QFETCH(bool, chosen);
    TempFolder folder;
    AddAwkwardNames(folder);
    OpenFileDialog dialog(cp);
    const auto answer =
        path.empty() ? testing::CancelWhenOpen() : testing::ChooseWhenOpen(folder.path() + path);
    const int result = dialog.exec();
    QVERIFY(answer->opened);
    QCOMPARE(result, int(chosen ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(dialog.ChosenPath(), chosen ? folder.path() + path : std::string());
    QCOMPARE(answer->failure.isEmpty(), chosen || path.empty());
  }

  void theDriverGivesUpOnADialogThatNeverOpens() {
    const auto answer = WhenOpen([](OpenFileDialog&, TDialogAnswer&) {}, 50);
    QTRY_VERIFY(!answer->failure.isEmpty());
    QVERIFY(!answer->opened);
  }

  void browsingWritesNothingUnderTheHome_data() {
    QTest::addColumn<bool>("qt_dialog");
    QTest::addColumn<bool>("writes");
    QTest::newRow("this dialog") << false << false;
    // Shows that the check sees a write: Qt's own dialog keeps a history in QtProject.conf.
    QTest::newRow("Qt's own dialog, for comparison") << true << true;
  }

  void browsingWritesNothingUnderTheHome() {
    QFETCH(bool, qt_dialog);
    QFETCH(bool, writes);
    const std::string home = qEnvironmentVariable("HOME").toStdString();
    TempFolder folder;
    AddAwkwardNames(folder);
    const std::map<std::string, std::string> before = Snapshot(home);
    if (qt_dialog) {
      QFileDialog dialog;
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      dialog.setDirectory(QString::fromStdString(folder.path()));
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      dialog.setDirectory(QString::fromStdString(folder.path() + "sub"));
      dialog.reject();
    } else {
      OpenFileDialog dialog(kUtf8);
      dialog.ShowFolder(folder.path());
      QString failure;
      Run(
          dialog,
          [&](OpenFileDialog& open, TDialogAnswer& answer) {
            ClickRow(open, "sub", true);
            QTest::keyClick(List(open), Qt::Key_Backspace);
            Control<QCheckBox>(open, "showHiddenCheck")->click();
            List(open)->sortByColumn(1, Qt::DescendingOrder);
            const TWarning warning = TypeAndEnter(open, "plain.txt");
            if (warning.shown) answer.failure = warning.text;
          },
          &failure);
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
      QCOMPARE(dialog.ChosenPath(), folder.path() + "plain.txt");
    }
    QCOMPARE(Snapshot(home) != before, writes);
  }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  tovrel::testing::PrepareQtTest();
  // A home of its own, set before Qt first reads it, so that a test can see whether
  // browsing wrote anything there.
  tovrel::testing::TempFolder home;
  tovrel::testing::UseHome(home.path());
  QApplication application(argc, argv);
  // Names sort in a language's order; the expectations are written in English's.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  tovrel::OpenFileDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "OpenFileDialogTest.moc"

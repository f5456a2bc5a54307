#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The real system calls, except that the folders a test names refuse as they refuse a user
// without the permission (the tests run as root, whom no permission refuses): one that may
// not be read cannot be listed, and nothing inside one that may not be searched can be
// looked up or listed, though its own path can. A folder that fails at its end is read to
// the end, and then the read fails.
class PermissionCalls : public SystemCalls {
 public:
  std::vector<std::string> unreadable;  // folders, each ending in '/'
  std::vector<std::string> unsearchable;
  std::string fails_at_end;

  int Stat(const char* path, struct stat* info) override {
    if (InsideUnsearchable(Resolve(AT_FDCWD, path))) return Refuse();
    return SystemCalls::Stat(path, info);
  }
  int FstatAt(int dir_fd, const char* path, struct stat* info, int flags) override {
    if (InsideUnsearchable(Resolve(dir_fd, path))) return Refuse();
    return SystemCalls::FstatAt(dir_fd, path, info, flags);
  }
  DIR* OpenDirAt(int dir_fd, const char* path) override {
    const std::string full = Resolve(dir_fd, path);
    if (InsideUnsearchable(full) || IsOneOf(unreadable, full)) return Refuse(), nullptr;
    DIR* dir = SystemCalls::OpenDirAt(dir_fd, path);
    if (dir != nullptr && IsOneOf({fails_at_end}, full)) failing_ = dir;
    return dir;
  }
  struct dirent* ReadDir(DIR* dir) override {
    struct dirent* entry = SystemCalls::ReadDir(dir);
    if (entry == nullptr && dir == failing_) errno = EIO;
    return entry;
  }
  int CloseDir(DIR* dir) override {
    if (dir == failing_) failing_ = nullptr;
    return SystemCalls::CloseDir(dir);
  }

 private:
  static int Refuse() {
    errno = EACCES;
    return -1;
  }
  // The absolute path that `path` looked up from `dir_fd` names.
  static std::string Resolve(int dir_fd, const char* path) {
    if (path[0] == '/') return path;
    if (dir_fd == AT_FDCWD) return CurrentFolder() + path;
    std::string base(4096, '\0');
    const std::string link = "/proc/self/fd/" + std::to_string(dir_fd);
    const ssize_t length = readlink(link.c_str(), base.data(), base.size());
    base.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return base + '/' + path;
  }
  bool InsideUnsearchable(const std::string& path) const {
    for (const std::string& folder : unsearchable) {
      if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) return true;
    }
    return false;
  }
  static bool IsOneOf(const std::vector<std::string>& folders, const std::string& path) {
    for (const std::string& folder : folders) {
      if (!folder.empty() && (path == folder || path + '/' == folder)) return true;
    }
    return false;
  }

  DIR* failing_ = nullptr;
};

// What the folder layer answers about a fixture of refusing folders (see
// theFolderLayerReportsWhatTheKernelRefusesAUser), one line for each question.
QStringList AskAboutRefusingFolders(const std::string& root, SystemCalls& calls) {
  QStringList answers;
  const TFolderListing closed = ListFolderItems(root + "closed/", calls);
  answers << QStringLiteral("list closed: error %1, %2 entries")
                 .arg(closed.error)
                 .arg(closed.items.size());
  const TFolderListing listed = ListFolderItems(root + "listonly/", calls);
  QStringList names;
  for (const TFolderItem& item : listed.items) {
    names << QString::fromStdString(item.name) + (item.is_directory ? "/" : "") +
                 (item.size < 0 ? " (no size)" : "");
  }
  names.sort();
  answers << QStringLiteral("list listonly: error %1, %2").arg(listed.error).arg(names.join(", "));
  for (const char* path : {"listonly", "listonly/f.txt", "listonly/sub", "closed", "closed/a",
                           "missing", "plain.txt/x"}) {
    answers << QStringLiteral("look up %1: error %2, folder %3")
                   .arg(path)
                   .arg(LookUpError(root + path, calls))
                   .arg(IsFolderPath(root + path, calls));
  }
  return answers;
}

// Names that look alike unless a backslash is shown as \\: the text \xC4.txt, the byte
// 0xC4 followed by .txt, and 乗.txt in GBK, whose second byte is that of a backslash.
const std::vector<std::string> kLookAlikes = {"\\xC4.txt", "\xC4.txt", "\x81\x5C.txt"};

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

  void lookAlikeNamesAreShownApart_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<QStringList>("shown");  // of kLookAlikes, in its order
    QTest::newRow("UTF-8") << kUtf8 << QStringList{"\\\\xC4.txt", "\\xC4.txt", "\\x81\\\\.txt"};
    QTest::newRow("GBK: a 0x5C byte inside a character is no backslash")
        << kGbk << QStringList{"\\\\xC4.txt", "\\xC4.txt", "乗.txt"};
  }

  void lookAlikeNamesAreShownApart() {
    QFETCH(TCodePage, cp);
    QFETCH(QStringList, shown);
    TempFolder folder;
    folder.AddFiles(kLookAlikes);
    folder.AddFolder("a\\b");
    TempFolder::WriteFile(folder.path() + "a\\b/x.txt", "x");
    for (std::size_t i = 0; i < kLookAlikes.size(); ++i) {
      const QString text = shown[static_cast<qsizetype>(i)];
      OpenFileDialog dialog(cp);
      dialog.ShowFolder(folder.path());
      QStringList listed = ShownColumn(dialog);
      listed.sort();
      QStringList expected = shown + QStringList{"a\\\\b"};
      expected.sort();
      QCOMPARE(listed, expected);
      QString failure;
      Run(
          dialog,
          [&](OpenFileDialog& open, TDialogAnswer& answer) {
            if (!ClickRow(open, text)) answer.failure = "not listed";
            if (testing::FileNameText(open) != text) answer.failure = "not put in the box";
            QTest::mouseClick(Control<QPushButton>(open, "openButton"), Qt::LeftButton);
          },
          &failure);
      QVERIFY2(failure.isEmpty(), qPrintable(text + ": " + failure));
      QVERIFY2(dialog.ChosenPath() == folder.path() + kLookAlikes[i], qPrintable(text));
    }
    // The folder's path shows its backslash the same way.
    OpenFileDialog dialog(cp);
    QVERIFY(ShowOpen(dialog, folder.path()));
    QVERIFY(ClickRow(dialog, "a\\\\b", true));
    QCOMPARE(dialog.Folder(), folder.path() + "a\\b/");
    QCOMPARE(Control<QComboBox>(dialog, "lookInCombo")->currentText(),
             QString::fromStdString(folder.path()) + "a\\\\b");
  }

  void aTypedNameIsReadAsItsBytesFirst_data() {
    QTest::addColumn<QString>("clicked");  // the row clicked first; empty: none
    QTest::addColumn<QString>("typed");    // typed into the box; null: Enter on what is there
    QTest::addColumn<std::string>("chosen");
    const std::string text = kLookAlikes[0];  // shown as \\xC4.txt
    const std::string byte = kLookAlikes[1];  // shown as \xC4.txt
    QTest::newRow("the exact bytes come first, though they spell the other name too")
        << QString() << "\\xC4.txt" << text;
    QTest::newRow("the shown name, its backslash doubled") << QString() << "\\\\xC4.txt" << text;
    QTest::newRow("a spelling whose bytes name nothing: the name it spells")
        << QString() << "\\xc4.txt" << byte;
    QTest::newRow("a path spelled through a folder whose bytes cannot be typed")
        << QString() << "\\xE3/x.txt" << std::string("\xE3/x.txt");
    QTest::newRow("a click: the entry whose name the list put in the box")
        << "\\xC4.txt" << QString() << byte;
    QTest::newRow("a click, then that text typed over it: read as typed") << "\\xC4.txt"
                                                                          << "\\xC4.txt" << text;
  }

  void aTypedNameIsReadAsItsBytesFirst() {
    QFETCH(QString, clicked);
    QFETCH(QString, typed);
    QFETCH(std::string, chosen);
    TempFolder folder;
    folder.AddFiles({kLookAlikes[0], kLookAlikes[1]});
    folder.AddFolder("\xE3");
    TempFolder::WriteFile(folder.path() + "\xE3/x.txt", "x");
    OpenFileDialog dialog(kUtf8);
    dialog.ShowFolder(folder.path());
    testing::BoxCloser boxes;
    QString failure;
    Run(
        dialog,
        [&](OpenFileDialog& open, TDialogAnswer& answer) {
          if (!clicked.isEmpty() && !ClickRow(open, clicked)) answer.failure = "not listed";
          if (typed.isNull()) {
            QTest::keyClick(testing::FileNameBox(open), Qt::Key_Return);
          } else {
            testing::TypeAndEnter(open, typed);
          }
        },
        &failure);
    for (const TWarning& warning : boxes.seen()) failure += warning.text;
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(dialog.ChosenPath(), folder.path() + chosen);
  }

  void theFolderLayerReportsWhatTheKernelRefusesAUser() {
    // The same questions are asked of the kernel by a user whom the permissions refuse, and
    // of the gate that the dialog's tests refuse through; both must answer alike.
    TempFolder folder;
    const std::string root = folder.path();
    folder.AddFile("plain.txt");
    folder.AddFolder("closed");
    TempFolder::WriteFile(root + "closed/a", "a");
    folder.AddFolder("listonly");
    TempFolder::WriteFile(root + "listonly/f.txt", "f");
    QVERIFY(mkdir((root + "listonly/sub").c_str(), 0755) == 0);
    QVERIFY(chmod(root.c_str(), 0755) == 0);
    QVERIFY(chmod((root + "closed").c_str(), 0) == 0);
    QVERIFY(chmod((root + "listonly").c_str(), 0444) == 0);
    const auto restore = qScopeGuard([&] {
      chmod((root + "closed").c_str(), 0755);
      chmod((root + "listonly").c_str(), 0755);
    });
    const QStringList expected = {
        QStringLiteral("list closed: error %1, 0 entries").arg(EACCES),
        "list listonly: error 0, f.txt (no size), sub/ (no size)",
        "look up listonly: error 0, folder 1",
        QStringLiteral("look up listonly/f.txt: error %1, folder 0").arg(EACCES),
        QStringLiteral("look up listonly/sub: error %1, folder 0").arg(EACCES),
        "look up closed: error 0, folder 1",
        QStringLiteral("look up closed/a: error %1, folder 0").arg(EACCES),
        QStringLiteral("look up missing: error %1, folder 0").arg(ENOENT),
        QStringLiteral("look up plain.txt/x: error %1, folder 0").arg(ENOTDIR)};

    // The kernel, asked by the user nobody in a child process.
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody == nullptr) QSKIP("there is no user nobody to ask as");
    int pipe_fds[2];
    QVERIFY(pipe(pipe_fds) == 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      close(pipe_fds[0]);
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                             setuid(nobody->pw_uid) != 0)) {
        _exit(2);
      }
      const QByteArray answers =
          AskAboutRefusingFolders(root, SystemCalls::Real()).join('\n').toUtf8();
      const bool written = write(pipe_fds[1], answers.data(),
                                 static_cast<std::size_t>(answers.size())) == answers.size();
      _exit(written ? 0 : 3);
    }
    close(pipe_fds[1]);
    QByteArray from_kernel;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
      from_kernel.append(buffer, static_cast<qsizetype>(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    QVERIFY(waitpid(child, &status, 0) == child);
    QCOMPARE(status, 0);
    QCOMPARE(QString::fromUtf8(from_kernel).split('\n'), expected);

    // The gate, asked here.
    PermissionCalls calls;
    calls.unreadable = {root + "closed/"};
    calls.unsearchable = {root + "closed/", root + "listonly/"};
    QCOMPARE(AskAboutRefusingFolders(root, calls), expected);
  }

  void anUnreadableFolderIsToldOf_data() {
    QTest::addColumn<std::string>("start");  // the folder shown first, in the fixture
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("what");       // the row double-clicked, or the text typed
    QTest::addColumn<QString>("told");       // the folder the message names, as shown
    QTest::addColumn<std::string>("after");  // the folder shown afterwards
    QTest::addColumn<QStringList>("rows");   // and what its list shows
    QTest::addColumn<QString>("box");        // and the file-name box
    // Folders first, in the batch's name order on the bytes: E3 after the ASCII names.
    const QStringList top = {"failing", "listonly", "no\\\\read", "\\xE3", "plain.txt"};
    QTest::newRow("a folder that may not be read, double-clicked: the list stays")
        << std::string() << "double click"
        << "no\\\\read"
        << "no\\\\read" << std::string() << top << "";
    QTest::newRow("the same folder, its shown name typed: the box keeps it")
        << std::string() << "typed"
        << "no\\\\read"
        << "no\\\\read" << std::string() << top << "no\\\\read";
    QTest::newRow("the same folder gone up to from inside: the folder below stays")
        << std::string("no\\read/inner/") << "up"
        << ""
        << "no\\\\read" << std::string("no\\read/inner/") << QStringList{"i.txt"} << "";
    QTest::newRow("the same folder the dialog opens in: told once the dialog shows")
        << std::string() << "opens in"
        << ""
        << "no\\\\read" << std::string("no\\read/") << QStringList() << "i.txt";
    QTest::newRow("a file in a folder that may only be listed, double-clicked")
        << std::string("listonly/") << "double click"
        << "f.txt"
        << "listonly" << std::string("listonly/") << QStringList{"sub", "f.txt"} << "f.txt";
    QTest::newRow("the same file typed")
        << std::string("listonly/") << "typed"
        << "f.txt"
        << "listonly" << std::string("listonly/") << QStringList{"sub", "f.txt"} << "f.txt";
    QTest::newRow("a path typed through that folder")
        << std::string("listonly/") << "typed"
        << "sub/x.txt"
        << "listonly" << std::string("listonly/") << QStringList{"sub", "f.txt"} << "sub/x.txt";
    QTest::newRow("a path spelled through a folder whose bytes cannot be typed, listed only")
        << std::string() << "typed"
        << "\\xE3/x.txt"
        << "\\xE3" << std::string() << top << "\\xE3/x.txt";
    QTest::newRow("a folder whose reading fails at its end: what was read is shown")
        << std::string() << "double click"
        << "failing"
        << "failing" << std::string("failing/") << QStringList{"only.txt"} << "";
  }

  void anUnreadableFolderIsToldOf() {
    QFETCH(std::string, start);
    QFETCH(QString, how);
    QFETCH(QString, what);
    QFETCH(QString, told);
    QFETCH(std::string, after);
    QFETCH(QStringList, rows);
    QFETCH(QString, box);
    TempFolder folder;
    const std::string root = folder.path();
    folder.AddFile("plain.txt");
    folder.AddFolder("no\\read");
    folder.AddFolder("no\\read/inner");
    TempFolder::WriteFile(root + "no\\read/inner/i.txt", "i");
    folder.AddFolder("listonly");
    TempFolder::WriteFile(root + "listonly/f.txt", "f");
    folder.AddFolder("listonly/sub");
    TempFolder::WriteFile(root + "listonly/sub/x.txt", "x");
    folder.AddFolder("failing");
    TempFolder::WriteFile(root + "failing/only.txt", "o");
    folder.AddFolder("\xE3");
    TempFolder::WriteFile(root + "\xE3/x.txt", "x");
    PermissionCalls calls;
    calls.unreadable = {root + "no\\read/"};
    calls.unsearchable = {root + "listonly/", root + "\xE3/"};
    calls.fails_at_end = root + "failing/";

    OpenFileDialog dialog(kUtf8, nullptr, calls);
    testing::BoxCloser boxes;
    if (how == "opens in") {
      dialog.SelectPath(root + "no\\read/i.txt");
      QVERIFY(boxes.seen().empty());  // not before the dialog shows
    } else {
      dialog.ShowFolder(root + start);
    }
    dialog.show();
    // Exposed, not active: the box of a folder the dialog opens in may be the active window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (how == "double click") {
      QVERIFY(ClickRow(dialog, what, true));
    } else if (how == "typed") {
      testing::TypeIntoBox(*testing::FileNameBox(dialog), what);
      QTest::keyClick(testing::FileNameBox(dialog), Qt::Key_Return);
    } else if (how == "up") {
      QTest::mouseClick(Control<QToolButton>(dialog, "toParentButton"), Qt::LeftButton);
    }
    QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
    const TWarning& warning = boxes.seen().front();
    QCOMPARE(warning.text, "无法读取目录 " + QString::fromStdString(root) + told);
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, dialog.windowTitle());
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.ChosenPath().empty());
    QCOMPARE(dialog.Folder(), root + after);
    QCOMPARE(ShownColumn(dialog), rows);
    QCOMPARE(testing::FileNameText(dialog), box);
    dialog.reject();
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
    const QString shown = OpenFileDialog::ShownName(into, kUtf8);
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

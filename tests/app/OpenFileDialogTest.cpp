/*
 * Drives the open-file dialog as a user would, with synthesized clicks and keys on real fixture
 * folders, and checks the bytes chosen, the texts shown, the messages and the focus. Many tests
 * are tables: a function ending in _data fills rows and the test of the same name runs once for
 * each. Some bodies answer the dialog from a callback that Run executes inside exec(); others open
 * it with ShowOpen and send events from outside. Refused folders, mounted volumes and password
 * entries are simulated by SystemCalls subclasses, declared ahead of the dialog that uses them so
 * that they are destroyed after it.
 */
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
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/OpenFileDialog.h"
#include "app/Translation.h"
#include "platform/FolderItems.h"
#include "tests/app/OpenDialogDriver.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/TempFolder.h"
#include "util/PathSplit.h"

// Declares these types to Qt's meta-type system, through which addColumn and QFETCH carry the
// values of a test row. The macro has to stand outside a namespace, which is why it comes before
// tovrel is opened.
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

// Looks a text up in the translation context of Qt's own file dialog, so an expectation built with
// it follows whichever translation is loaded. With none loaded it gives back the source text,
// ampersand and %1 included.
QString FileDialogText(const char* source) {
  return QCoreApplication::translate("QFileDialog", source);
}

template <typename Widget>
Widget* Control(const QWidget& dialog, const char* name) {
  // The search goes through all descendants and needs both the object name and the widget type to
  // match; otherwise the result is null. The object names are therefore part of what the dialog
  // and these tests agree on, and renaming a control breaks its lookups.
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
    // data() without a role asks for the display role, so these are the texts as drawn, escapes
    // included, and not the bytes of the names behind them.
    texts << model->index(row, column).data().toString();
  }
  return texts;
}

// Finds the first row whose first column is exactly this text, and gives an invalid index when
// there is none. An index holds only until the model changes, so callers use it at once and look
// the row up again after entering another folder.
QModelIndex ShownRow(const QWidget& dialog, const QString& text) {
  const QAbstractItemModel* model = List(dialog)->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->index(row, 0).data().toString() == text) return model->index(row, 0);
  }
  return QModelIndex();
}

QString CurrentRowText(const QWidget& dialog) {
  // The current index may lie in another column, so the name is read from column 0 of its row.
  // With no current row the sibling is invalid and the result is an empty string, which the tests
  // of SelectPath rely on when no entry is to be selected.
  return List(dialog)->currentIndex().siblingAtColumn(0).data().toString();
}

// Clicks (or double-clicks) the row shown as `text`; false when no row is.
bool ClickRow(const QWidget& dialog, const QString& text, bool twice = false) {
  const QModelIndex index = ShownRow(dialog, text);
  if (!index.isValid()) return false;
  QTreeView* list = List(dialog);
  // A row scrolled out of sight has a rectangle outside the viewport, and a click there would hit
  // nothing; scrolling has to come before the rectangle is measured.
  list->scrollTo(index);
  const QPoint at = list->visualRect(index).center();
  // Mouse events go to the viewport, because visualRect is in its coordinates and a click on the
  // view itself would be offset by the header. A double click also begins with this plain click.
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
  // Qt answers null for a widget without an accessible interface, and that becomes an empty name
  // here, so a comparison fails with a readable difference instead of a crash.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Shows `folder` in a dialog that is open without a modal loop of its own, for tests that
// press its keys one by one and look in between.
bool ShowOpen(OpenFileDialog& dialog, const std::string& folder) {
  // The folder is set before the window is shown, and the wait is for activation and not just
  // exposure, because keyboard focus settles in an active window and later steps send keys to the
  // focused control. The result is false when the wait times out, so callers wrap it in QVERIFY.
  dialog.ShowFolder(folder);
  dialog.show();
  return QTest::qWaitForWindowActive(&dialog);
}

// Runs the dialog with `act` answering it; the driver ends it when `act` does not.
int Run(OpenFileDialog& dialog, std::function<void(OpenFileDialog&, TDialogAnswer&)> act,
        QString* failure = nullptr) {
  // The driver has to be armed before exec(), which does not return until the dialog is closed.
  // The callback therefore runs while this function is still waiting, and locals that it captures
  // by reference are alive throughout.
  const auto answer = WhenOpen(std::move(act));
  const int result = dialog.exec();
  // Read only after exec() has returned, since both the callback and the driver may write the
  // failure while the dialog is open. A caller that passes null takes the result alone.
  if (failure != nullptr) *failure = answer->failure;
  return result;
}

// The fixture of names that Qt's own dialog drops or mangles, beside plain ones.
void AddAwkwardNames(TempFolder& folder) {
  // The byte 0xFF decodes in neither code page, the bytes of kGbkYou decode in GBK alone, and 中 is
  // written here in UTF-8. The literal with 0xFF is split because a hex escape swallows the hex
  // digits after it: "\xFFb" in one piece would be read as the escape FFB.
  folder.AddFiles({"plain.txt", "readme", kGbkYou + ".txt",
                   "a\xFF"
                   "b.txt",
                   "中.txt"});
  folder.AddFolder("sub");
  folder.AddFolder(kGbkYou);
  // Each of the two folders holds an x.txt, so that a test can enter one and still have a file to
  // choose, and can tell by the path which folder it came from.
  TempFolder::WriteFile(folder.path() + kGbkYou + "/x.txt", "x");
  TempFolder::WriteFile(folder.path() + "sub/x.txt", "x");
}

void SetModified(const std::string& path, time_t seconds) {
  // The first element is the access time and the second the modification time; both get the same
  // whole second. With a fixed time the date order of a fixture does not depend on how fast the
  // files were written.
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  QVERIFY(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
}

// Every file and folder under `root` with its size and modification time.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> seen;
  // The iterator does not descend into links to folders by default, so a link that leads out of
  // the tree or back into it neither widens the walk nor makes it endless.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat info;
    // lstat describes a link itself and not what it leads to. An entry that disappears between
    // being listed and being examined is left out.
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
  // Empty means that no folder fails this way; IsOneOf passes over empty strings for that reason.
  // Otherwise it ends in '/' like the folders above.
  std::string fails_at_end;

  int Stat(const char* path, struct stat* info) override {
    // The refusal is decided before the real call, because the real call would succeed for root.
    // Callers see what a failed system call leaves: -1 with errno set to EACCES.
    if (InsideUnsearchable(Resolve(AT_FDCWD, path))) return Refuse();
    return SystemCalls::Stat(path, info);
  }
  int FstatAt(int dir_fd, const char* path, struct stat* info, int flags) override {
    if (InsideUnsearchable(Resolve(dir_fd, path))) return Refuse();
    return SystemCalls::FstatAt(dir_fd, path, info, flags);
  }
  DIR* OpenDirAt(int dir_fd, const char* path) override {
    const std::string full = Resolve(dir_fd, path);
    // Opening a folder is refused for either of two reasons: it lies inside a folder that may not
    // be searched, or it may not be read itself. The comma expression sets errno through Refuse
    // and then yields the null that stands for a failed open.
    if (InsideUnsearchable(full) || IsOneOf(unreadable, full)) return Refuse(), nullptr;
    DIR* dir = SystemCalls::OpenDirAt(dir_fd, path);
    // The stream is remembered by its pointer, since ReadDir and CloseDir receive nothing else by
    // which to recognize the folder.
    if (dir != nullptr && IsOneOf({fails_at_end}, full)) failing_ = dir;
    return dir;
  }
  struct dirent* ReadDir(DIR* dir) override {
    struct dirent* entry = SystemCalls::ReadDir(dir);
    // readdir returns null both at the end and on an error, and only errno tells them apart.
    // Setting EIO at the end makes a complete read look like one that failed, after every entry
    // has been handed out.
    if (entry == nullptr && dir == failing_) errno = EIO;
    return entry;
  }
  int CloseDir(DIR* dir) override {
    // Forgotten before it is closed, because a stream opened later may be given the same address
    // and would then fail although its folder was not named.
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
    // An absolute path ignores the descriptor, as it does in the kernel's own *at calls.
    if (path[0] == '/') return path;
    if (dir_fd == AT_FDCWD) return CurrentFolder() + path;
    std::string base(4096, '\0');
    // The kernel keeps a link for each open descriptor that leads to the path of the opened
    // folder. Reading it turns a lookup relative to a descriptor back into a full path, which the
    // folder lists of this class can be compared with.
    const std::string link = "/proc/self/fd/" + std::to_string(dir_fd);
    const ssize_t length = readlink(link.c_str(), base.data(), base.size());
    // readlink gives a length and writes no terminating zero, so the string is cut to that length.
    // On failure the base becomes empty, and the result is then just '/' and the name.
    base.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return base + '/' + path;
  }
  bool InsideUnsearchable(const std::string& path) const {
    for (const std::string& folder : unsearchable) {
      // The folders end in '/', so "/t/listonly/" covers "/t/listonly/f.txt" but not
      // "/t/listonly2/f.txt". The path has to be longer than the folder, which lets "/t/listonly/"
      // and "/t/listonly" themselves through: a folder that may not be searched can still be
      // looked up from its parent.
      if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) return true;
    }
    return false;
  }
  static bool IsOneOf(const std::vector<std::string>& folders, const std::string& path) {
    for (const std::string& folder : folders) {
      // A folder is matched with or without its final '/', since callers may open "/t/closed" as
      // well as "/t/closed/". The stored name has the slash, so it is added to the path for the
      // second comparison.
      if (!folder.empty() && (path == folder || path + '/' == folder)) return true;
    }
    return false;
  }

  // The open stream of the folder named by fails_at_end, or null while none is open. It is a mark
  // for comparison and not owned here; whoever opened the stream closes it through CloseDir.
  DIR* failing_ = nullptr;
};

// What the folder layer answers about a fixture of refusing folders (see
// theFolderLayerReportsWhatTheKernelRefusesAUser), one line for each question.
QStringList AskAboutRefusingFolders(const std::string& root, SystemCalls& calls) {
  // The number and order of these lines have to match the list of expectations in the test, which
  // compares them one by one. The function runs both in a forked child and in the test process, so
  // it takes all it needs as arguments.
  QStringList answers;
  const TFolderListing closed = ListFolderItems(root + "closed/", calls);
  answers << QStringLiteral("list closed: error %1, %2 entries")
                 .arg(closed.error)
                 .arg(closed.items.size());
  const TFolderListing listed = ListFolderItems(root + "listonly/", calls);
  QStringList names;
  for (const TFolderItem& item : listed.items) {
    // A negative size marks an item that could be listed but not examined, as happens in a folder
    // that may be read and not searched. Such an item keeps its place in the listing and still
    // says whether it is a folder.
    names << QString::fromStdString(item.name) + (item.is_directory ? "/" : "") +
                 (item.size < 0 ? " (no size)" : "");
  }
  // A folder hands out its entries in no particular order, so the names are sorted before they are
  // put into one line.
  names.sort();
  answers << QStringLiteral("list listonly: error %1, %2").arg(listed.error).arg(names.join(", "));
  // The paths cover a folder's own lookup, lookups inside it, a name that is not there and a file
  // used as a folder. The last two have to stay distinct from a refusal: ENOENT and ENOTDIR
  // against EACCES.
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

// Makes `home` the user's home while it lives: $HOME, with the user's folders read from its
// .config/user-dirs.dirs (XDG's default place); an empty `home` leaves HOME unset. What was
// set before comes back afterwards.
class HomeScope {
 public:
  // The initializers save both variables before the body changes them. The tests construct this
  // object ahead of the dialog, so that the dialog meets the home already in place.
  explicit HomeScope(const std::string& home)
      : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    if (home.empty()) {
      qunsetenv("HOME");
    } else {
      qputenv("HOME", QByteArray::fromStdString(home));
    }
    // A value inherited from whoever runs the tests would take precedence over .config in the
    // given home, and the places would then come from that person's real settings.
    qunsetenv("XDG_CONFIG_HOME");
  }
  ~HomeScope() {
    qputenv("HOME", home_);
    qputenv("XDG_CONFIG_HOME", config_);
  }
  // Copying is ruled out because two objects would both put the saved values back, the second at a
  // moment when another scope may be in force.
  HomeScope(const HomeScope&) = delete;
  HomeScope& operator=(const HomeScope&) = delete;

 private:
  QByteArray home_;
  QByteArray config_;
};

// The real system calls, with a password database that gives the user `home` (none when
// it is empty), and a count of the questions asked of it.
class PasswordCalls : public SystemCalls {
 public:
  std::string home;
  int asked = 0;

  int GetPwUidR(unsigned int uid, struct passwd* entry, char* buffer, unsigned long size,
                struct passwd** result) override {
    // Every call counts, a repeated one after ERANGE too, so the number of calls depends on the
    // caller's buffer. Tests only ask whether it is zero.
    ++asked;
    *result = nullptr;
    // Success with a null result is how getpwuid_r says that the user has no entry; it is not an
    // error.
    if (home.empty()) return 0;
    // The terminating zero needs room as well: a home of 10 bytes fits a buffer of 11, while 10
    // gives ERANGE, which tells the caller to come back with a larger one.
    if (size <= home.size()) return ERANGE;
    std::memcpy(buffer, home.c_str(), home.size() + 1);
    *entry = passwd{};
    entry->pw_uid = uid;
    // The entry points into the caller's buffer, as with the real call, so the text lives as long
    // as that buffer. The fields not set here stay null or zero from the reset above.
    entry->pw_dir = buffer;
    *result = entry;
    return 0;
  }
};

// The real system calls, except that /media, /run/media and /mnt are folders under `root`,
// and the folders named in `mounted` (as the dialog names them, ending in '/') lie on a
// device of their own, as a mounted volume does.
class VolumeCalls : public SystemCalls {
 public:
  std::string root;  // without a '/' at its end
  std::vector<std::string> mounted;

  int Stat(const char* path, struct stat* info) override {
    // The lookup goes to the moved path, while the comparison below uses the path as the caller
    // gave it. That is why mounted holds names such as /mnt/data/ and not their places under root.
    if (SystemCalls::Stat(Moved(path).c_str(), info) != 0) return -1;
    const std::string folder = WithSlash(path);
    // A mount point is recognized by a device number that differs from its parent folder's. One
    // more than the real number is enough for that, since the parent lies in the same fixture and
    // keeps the unchanged number.
    if (std::find(mounted.begin(), mounted.end(), folder) != mounted.end()) ++info->st_dev;
    return 0;
  }
  int FstatAt(int dir_fd, const char* path, struct stat* info, int flags) override {
    // A path relative to an open folder needs no moving: that folder was itself opened through
    // OpenDirAt at its moved place, and the lookup continues from there. The same holds for
    // opening a folder below.
    if (dir_fd != AT_FDCWD) return SystemCalls::FstatAt(dir_fd, path, info, flags);
    return SystemCalls::FstatAt(dir_fd, Moved(path).c_str(), info, flags);
  }
  DIR* OpenDirAt(int dir_fd, const char* path) override {
    if (dir_fd != AT_FDCWD) return SystemCalls::OpenDirAt(dir_fd, path);
    return SystemCalls::OpenDirAt(dir_fd, Moved(path).c_str());
  }

 private:
  static std::string WithSlash(const std::string& path) {
    return !path.empty() && path.back() == '/' ? path : path + '/';
  }
  std::string Moved(const std::string& path) const {
    for (const char* volume_root : {"/media/", "/run/media/", "/mnt/"}) {
      // The search from position 0 tests for a prefix. The added slash makes "/mnt" itself match
      // while "/mnt2" does not, and because root has no final '/', "/mnt/data" under "/tmp/r"
      // becomes "/tmp/r/mnt/data".
      if (WithSlash(path).rfind(volume_root, 0) == 0) return root + path;
    }
    return path;
  }
};

// Presses `key` where a user's key would go: to the list of completions while it is open
// (it holds the keyboard then), else to the focused control.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The target is worked out anew for each key, because the key before it may have opened or
  // closed the list of completions and so changed who holds the keyboard.
  QWidget* target = QApplication::activePopupWidget();
  if (target == nullptr) target = QApplication::focusWidget();
  QTest::keyClick(target, key, modifiers);
}

// Types `text` where a user's typing goes, a key for each character.
void TypeKeys(const QString& text) {
  for (const QChar character : text) {
    // Looked up inside the loop, since a typed character can narrow the completions to none and
    // close their list halfway through the text.
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = QApplication::focusWidget();
    // The character travels as the event's text and the key code stays unknown, so characters that
    // have no key of their own, Chinese ones included, can be typed. A Click stands for press and
    // release together.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

// The completions listed under the file-name box, top to bottom; empty when none are.
QStringList ListedCompletions() {
  auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
  QStringList texts;
  // The object name tells the completions from other popups, such as the open list of a combo box,
  // which must not be taken for them.
  if (list == nullptr || list->objectName() != "completionList" || !list->isVisible()) {
    return texts;
  }
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    texts << list->model()->index(row, 0).data().toString();
  }
  return texts;
}

QString FocusName() {
  // Without a focused control the name is empty, so a comparison reports a difference where a
  // dereference would crash.
  return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName()
                                                : QString();
}

// The labels of the places, top to bottom.
QStringList PlaceLabels(const QWidget& dialog) {
  auto* places = Control<QListWidget>(dialog, "placesList");
  QStringList labels;
  for (int row = 0; row < places->count(); ++row) labels << places->item(row)->text();
  return labels;
}

bool ClickPlace(const QWidget& dialog, const QString& label) {
  auto* places = Control<QListWidget>(dialog, "placesList");
  // Labels are matched in full, and the first match is clicked. False means that no such place is
  // listed, which callers turn into a test failure.
  const QList<QListWidgetItem*> found = places->findItems(label, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                    places->visualItemRect(found.front()).center());
  return true;
}

// Writes the user's folders as xdg-user-dirs writes them.
void WriteUserDirs(const std::string& home, const std::vector<std::string>& lines) {
  std::string text = "# This file is written by xdg-user-dirs-update\n";
  for (const std::string& line : lines) text += line + "\n";
  // The home has to end in '/'. The result is not looked at: when the folder exists already the
  // call changes nothing, and the file is written into it either way.
  mkdir((home + ".config").c_str(), 0755);
  TempFolder::WriteFile(home + ".config/user-dirs.dirs", text);
}

// Qt Test finds its work by name. Each private slot is a test, a slot with the suffix _data
// supplies the rows of the slot without it, initTestCase runs once before them all, and cleanup
// runs after each row. Renaming a test without its table leaves it without data.
class OpenFileDialogTest : public QObject {
  Q_OBJECT

 private:
  // The working directory at the start of the run, to which cleanup returns after each test.
  std::string start_directory_;

 private slots:
  void initTestCase() { start_directory_ = CurrentFolder(); }

  // A test may have changed into its temporary folder, which is removed when the test ends. Going
  // back keeps the next test from starting in a folder that no longer exists.
  void cleanup() { QVERIFY(chdir(start_directory_.c_str()) == 0); }

  void listsAFolderThroughTheGate_data() {
    QTest::addColumn<int>("readdir_after");
    QTest::addColumn<QStringList>("expected");  // name, what it is and its size
    QTest::addColumn<int>("error");
    const QStringList all = {"dangling:file:-", "file:file:5", "folder:folder:-", "to-file:file:5",
                             "to-folder:folder:-"};
    // -1 stands for no failure in reading. The expected lines are in sorted order because the test
    // sorts what it saw before it compares.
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
    // A link may be created before its target exists, so this one leads nowhere. The listing must
    // still contain it, as a file, with a modification time.
    QVERIFY(symlink("gone", (folder.path() + "dangling").c_str()) == 0);
    testing::FailingCalls calls;
    calls.readdir_after = readdir_after;

    const TFolderListing listing = ListFolderItems(folder.path(), calls);
    QStringList seen;
    for (const TFolderItem& item : listing.items) {
      QVERIFY(item.modified > 0);
      // The size is left out for folders and for the dangling link, where it depends on the file
      // system or describes the link itself, and a dash takes its place. The other links show the
      // 5 bytes of the file they lead to.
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
    // A dangling link exists as an entry although nothing can be opened through it, so the
    // existence check has to look at the link and not follow it.
    QVERIFY(PathExists(folder.path() + "dangling", calls));
    QVERIFY(!PathExists(folder.path() + "missing", calls));
    // Opening already fails here, before an entry is read, so ENOENT is expected in the row with
    // the failing read as well.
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
    // In GBK the bytes C4 E3 are one character, 你. The UTF-8 bytes of 中 are E4 B8 AD: the first
    // two form 涓, and AD is left without a partner before the dot, so it is shown as an escape.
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
    // The text is taken from the translation context of Qt's icon provider, so a folder is
    // recognized by its type column in whatever language is in force.
    const QString folder_type =
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    QStringList seen;
    for (int row = 0; row < names.size(); ++row) {
      seen << (types[row] == folder_type ? "D " : "F ") + names[row];
    }
    // The sorted comparison checks which entries are there and nothing about their order. The
    // order of the rows is tested separately on the first two types, since the fixture holds
    // exactly two folders.
    seen.sort();
    QCOMPARE(seen, expected);
    // Folders come first.
    QCOMPARE(types.mid(0, 2), QStringList(2, folder_type));
    // One filter, shown as "*.*"; "readme" above shows that it lists names without a dot.
    auto* filters = Control<QComboBox>(dialog, "fileTypeCombo");
    QCOMPARE(filters->count(), 1);
    QCOMPARE(filters->itemText(0), QStringLiteral("*.*"));
    // The fixture path ends in '/', and the look-in box shows a folder without it, so the last
    // character is taken off.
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
    // Each way of choosing must give the same path. The callbacks read shown by reference, and
    // each runs against a fresh dialog so that no selection or text is left from the way before.
    const std::map<QString, std::function<void(OpenFileDialog&, TDialogAnswer&)>> ways = {
        {"a click, then Open",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           if (!ClickRow(dialog, shown)) answer.failure = "not listed";
           // The box holds the shown text while the result must hold the original bytes. For the
           // stray byte that is a\xFFb.txt with the escape spelled out against a name with the
           // single byte FF, so the text alone does not determine the choice.
           if (testing::FileNameText(dialog) != shown) answer.failure = "not put in the box";
           QTest::mouseClick(Control<QPushButton>(dialog, "openButton"), Qt::LeftButton);
         }},
        {"a double click",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           // No button is pressed afterwards: the double click has to accept the dialog by itself,
           // or the driver ends it and the result is not Accepted.
           if (!ClickRow(dialog, shown, true)) answer.failure = "not listed";
         }},
        {"Enter on the current row",
         [&](OpenFileDialog& dialog, TDialogAnswer& answer) {
           QTreeView* list = List(dialog);
           list->setFocus();
           // The row is made current without a click, so this way goes through the keyboard alone.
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
      // Qt Test reports the name of the data row but not which of the four ways was running, so
      // each message carries it.
      QVERIFY2(failure.isEmpty(), qPrintable(way + ": " + failure));
      QVERIFY2(result == QDialog::Accepted, qPrintable(way));
      // The comparison is on std::string and therefore byte by byte; converting undecodable names
      // to QString first could make different names equal.
      QVERIFY2(dialog.ChosenPath() == folder.path() + name, qPrintable(way));
    }
  }

  void typedNamesThatNameNothingAreRefused_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("folder_missing");
    QTest::addColumn<bool>("in_fixture");  // the message names a path in the fixture
    // This is the part of the path the message puts on its first line: the typed name for a
    // missing file, but the folder that could not be found for a path through one.
    QTest::addColumn<QString>("named");
    QTest::newRow("a missing file") << kUtf8 << "nothing.txt" << false << false << "nothing.txt";
    QTest::newRow("a missing folder") << kUtf8 << "nofolder/x.txt" << true << true << "nofolder";
    QTest::newRow("a missing absolute folder")
        << kUtf8 << "/nonexistent-tovrel/x.txt" << true << false << "/nonexistent-tovrel";
    QTest::newRow("a file typed as a folder")
        << kUtf8 << "plain.txt/" << true << true << "plain.txt";
    // Typed under UTF-8, 你 stands for the bytes E4 BD A0, while the fixture's file has C4 E3. Both
    // look the same to a GBK reader, yet the name typed here does not exist.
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
    // The table is filled before the temporary folder exists, so the fixture's path can only be
    // put in front of the name here.
    if (in_fixture) named.prepend(QString::fromStdString(folder.path()));
    OpenFileDialog dialog(cp);
    dialog.ShowFolder(folder.path());
    TWarning warning;
    bool stayed_open = false;
    const int result = Run(dialog, [&](OpenFileDialog& shown, TDialogAnswer&) {
      warning = TypeAndEnter(shown, typed);
      // Noted inside the callback, because once exec() returns the dialog is hidden whatever
      // happened. This is what shows that the refusal itself did not close it.
      stayed_open = shown.isVisible();
    });
    QVERIFY(warning.shown);
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, dialog.windowTitle());
    const char* message =
        folder_missing
            ? "%1\nDirectory not found.\nPlease verify the correct directory name was given."
            : "%1\nFile not found.\nPlease verify the correct file name was given.";
    // The same source text that Qt's dialog uses is translated and filled in, so the check covers
    // both the wording and the name it is given.
    QCOMPARE(warning.text, FileDialogText(message).arg(named));
    QVERIFY(stayed_open);
    QCOMPARE(result, int(QDialog::Rejected));  // the driver cancelled it afterwards
    QVERIFY(dialog.ChosenPath().empty());
    QCOMPARE(dialog.Folder(), folder.path());
  }

  void lookAlikeNamesAreShownApart_data() {
    QTest::addColumn<TCodePage>("cp");
    QTest::addColumn<QStringList>("shown");  // of kLookAlikes, in its order
    // Two rules are at work: a backslash is doubled, and a byte that does not decode becomes \xNN.
    // The third name has the bytes 81 and 5C; under UTF-8 the first does not decode and the second
    // is a backslash, which gives \x81 followed by two backslashes. In GBK the pair is the one
    // character 乗.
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
      // The folder's name holds a real backslash and so appears doubled in both code pages. It is
      // added here because the table describes only the three files.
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
      // The same index is used in both lists: the text that was clicked is shown[i], and the bytes
      // that must come back are kLookAlikes[i].
      QVERIFY2(dialog.ChosenPath() == folder.path() + kLookAlikes[i], qPrintable(text));
    }
    // The folder's path shows its backslash the same way.
    OpenFileDialog dialog(cp);
    QVERIFY(ShowOpen(dialog, folder.path()));
    // The row is found by its shown name, with two backslashes, while the folder entered has one
    // in its path. The look-in box has to use the doubled spelling again.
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
    // The eight typed characters are the literal name of the first file and at the same time the
    // shown spelling of the second. Reading them as bytes is tried first, so the first file wins.
    QTest::newRow("the exact bytes come first, though they spell the other name too")
        << QString() << "\\xC4.txt" << text;
    QTest::newRow("the shown name, its backslash doubled") << QString() << "\\\\xC4.txt" << text;
    // Names are compared with their letter case, so no file is literally called \xc4.txt in lower
    // case. Only then is the text read as an escape, whose hex digits may be in either case.
    QTest::newRow("a spelling whose bytes name nothing: the name it spells")
        << QString() << "\\xc4.txt" << byte;
    QTest::newRow("a path spelled through a folder whose bytes cannot be typed")
        << QString() << "\\xE3/x.txt" << std::string("\xE3/x.txt");
    // After a click the box holds a text that would mean the other file if it were typed. The
    // entry behind the click has to be remembered, until typing replaces it, as the next row
    // checks.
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
    // Created before the dialog runs, because a message box opened by a refused name has its own
    // modal loop and would otherwise stop the test there.
    testing::BoxCloser boxes;
    QString failure;
    Run(
        dialog,
        [&](OpenFileDialog& open, TDialogAnswer& answer) {
          if (!clicked.isEmpty() && !ClickRow(open, clicked)) answer.failure = "not listed";
          // A null string and an empty one are told apart here. QString() in the table means that
          // nothing is typed and Enter acts on the text the click left in the box.
          if (typed.isNull()) {
            QTest::keyClick(testing::FileNameBox(open), Qt::Key_Return);
          } else {
            testing::TypeAndEnter(open, typed);
          }
        },
        &failure);
    // A message box is an unexpected refusal in this test, so its text is added to the failure and
    // appears in the report.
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
    // The other user has to be able to pass through the fixture's top folder to reach what is
    // inside; otherwise every answer would be EACCES for the wrong reason.
    QVERIFY(chmod(root.c_str(), 0755) == 0);
    QVERIFY(chmod((root + "closed").c_str(), 0) == 0);
    // Read permission without search permission: the names can be listed, while examining or
    // opening what they name fails. The contents were created above, before the mode was taken
    // away.
    QVERIFY(chmod((root + "listonly").c_str(), 0444) == 0);
    // The permissions come back even when a check below returns early, so that the temporary
    // folder can be emptied and removed by a user who is not root.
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
    // Only root needs another user to ask as, since permissions do not hold root back. Run by an
    // ordinary user, the child asks as that same user.
    if (geteuid() == 0 && nobody == nullptr) QSKIP("there is no user nobody to ask as");
    int pipe_fds[2];
    QVERIFY(pipe(pipe_fds) == 0);
    // Changing the user cannot be undone once done, so it happens in a child, and the test process
    // keeps its rights. The answers come back as text through the pipe.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      close(pipe_fds[0]);
      // The order matters: supplementary groups first, then the group, then the user. After setuid
      // the process no longer has the right to change its groups and would keep root's.
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                             setuid(nobody->pw_uid) != 0)) {
        // _exit leaves without running destructors or exit handlers. The child holds a copy of the
        // temporary folder object, and unwinding it would delete the fixture that the parent still
        // uses.
        _exit(2);
      }
      const QByteArray answers =
          AskAboutRefusingFolders(root, SystemCalls::Real()).join('\n').toUtf8();
      // A write that is incomplete or fails ends in status 3, which sets it apart from 2 for a
      // failed change of user.
      const bool written = write(pipe_fds[1], answers.data(),
                                 static_cast<std::size_t>(answers.size())) == answers.size();
      _exit(written ? 0 : 3);
    }
    // The parent must close its own writing end; while one is open, read would wait for more and
    // not report the end of the data.
    close(pipe_fds[1]);
    QByteArray from_kernel;
    char buffer[4096];
    // Reading continues until the pipe reports its end, and only then is the child waited for. In
    // the reverse order a child blocked on a full pipe and a parent waiting for it would hold each
    // other up.
    for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
      from_kernel.append(buffer, static_cast<qsizetype>(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    QVERIFY(waitpid(child, &status, 0) == child);
    // Zero means that the child exited normally with code 0. On Linux the exit code sits one byte
    // higher in the status, so a failed change of user shows as 512 and a failed write as 768.
    QCOMPARE(status, 0);
    QCOMPARE(QString::fromUtf8(from_kernel).split('\n'), expected);

    // The gate, asked here.
    PermissionCalls calls;
    // The folder with mode 0 appears in both lists, since it can be neither read nor searched. The
    // one with mode 0444 may be read and so appears only in the second.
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
    // The inner folder can be opened because its parent is merely unreadable, not unsearchable.
    // Going up needs the parent's listing, and when that fails the dialog keeps the folder and the
    // list it had.
    QTest::newRow("the same folder gone up to from inside: the folder below stays")
        << std::string("no\\read/inner/") << "up"
        << ""
        << "no\\\\read" << std::string("no\\read/inner/") << QStringList{"i.txt"} << "";
    // Here there is no earlier folder to stay in, so the dialog stands in the unreadable one with
    // an empty list, and the name it was asked to select stays in the box.
    QTest::newRow("the same folder the dialog opens in: told once the dialog shows")
        << std::string() << "opens in"
        << ""
        << "no\\\\read" << std::string("no\\read/") << QStringList() << "i.txt";
    // The list can be shown, but the file itself cannot be looked up, so the message names the
    // folder that refuses and not the file.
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
    // The folder's name is the single byte E3, which the typed text can reach only as an escape.
    // The refusal must be reported for the spelled folder, not as a name that was not found.
    QTest::newRow("a path spelled through a folder whose bytes cannot be typed, listed only")
        << std::string() << "typed"
        << "\\xE3/x.txt"
        << "\\xE3" << std::string() << top << "\\xE3/x.txt";
    // This case changes the folder although it fails: what was read before the error is shown, and
    // the message comes in addition.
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

    // The dialog gets the refusing calls as its access to the file system. They are filled in
    // beforehand, because the first folder is listed as soon as it is shown.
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
      // The text and Enter are sent separately and not through TypeAndEnter, so that the message
      // box is recorded by the closer above, which the checks below read for every way.
      testing::TypeIntoBox(*testing::FileNameBox(dialog), what);
      QTest::keyClick(testing::FileNameBox(dialog), Qt::Key_Return);
    } else if (how == "up") {
      QTest::mouseClick(Control<QToolButton>(dialog, "toParentButton"), Qt::LeftButton);
    }
    // The box may appear in a later turn of the event loop, as it does for the folder the dialog
    // opens in, so the check is repeated until it holds. Exactly one message is wanted.
    QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
    const TWarning& warning = boxes.seen().front();
    QCOMPARE(warning.text, "无法读取目录 " + QString::fromStdString(root) + told);
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, dialog.windowTitle());
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.ChosenPath().empty());
    // The folder, the rows and the box are checked together: a refused folder must not leave the
    // path of one folder above the list of another.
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
    // The typed path goes down, up and down again. The folder must come out as plain sub/, with
    // the .. resolved, since it is compared with the fixture path and that name.
    QTest::newRow("a path with .. typed") << "sub/../sub/" << std::string("sub");
    QTest::newRow("Open with it selected and the box empty") << "open" << kGbkYou;
  }

  void entersAFolder() {
    QFETCH(QString, how);
    QFETCH(std::string, into);
    TempFolder folder;
    AddAwkwardNames(folder);
    const std::string entered = folder.path() + into + "/";
    // The list and the look-in box show the folder's two bytes as \xC4\xE3, so rows and texts are
    // compared with this spelling, while Folder() is compared with the bytes.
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
            // For the row with the .. path the text in the how column is itself what gets typed.
            TypeAndEnter(open, how == "typed" ? shown : how);
          }
          // Leaving the callback here keeps the dialog open and the driver then ends it. Going on
          // would type x.txt into the wrong folder and hide the real cause.
          if (open.Folder() != entered) {
            answer.failure = "did not enter: " + QString::fromStdString(open.Folder());
            return;
          }
          // Both texts are read before x.txt is typed, because they have to show the state right
          // after entering: an empty box, ready for a name in the new folder.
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
    // The path is given without a final slash here; the dialog accepts both forms.
    QVERIFY(ShowOpen(dialog, folder.path() + kGbkYou));
    QTreeView* list = List(dialog);
    if (how == "button") {
      QTest::mouseClick(Control<QToolButton>(dialog, "toParentButton"), Qt::LeftButton);
    } else if (how == "backspace") {
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Backspace);
    } else if (how == "alt+up") {
      // The key is sent to the file-name box on purpose: Alt+Up has to work wherever the focus is,
      // while plain Backspace goes up only from the list, since in the box it deletes text.
      QTest::keyClick(testing::FileNameBox(dialog), Qt::Key_Up, Qt::AltModifier);
    } else {
      auto* look_in = Control<QComboBox>(dialog, "lookInCombo");
      // The first item of the look-in list is the folder shown and the second its parent, so one
      // press of Down moves to the parent.
      QCOMPARE(look_in->itemText(1), QString::fromStdString(folder.path()).chopped(1));
      look_in->setFocus();
      QTest::keyClick(look_in, Qt::Key_Down);
    }
    QTRY_COMPARE(dialog.Folder(), folder.path());
    // The folder just left is the current row, so that the keyboard goes on from there.
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("\\xC4\\xE3"));
    QCOMPARE(testing::FileNameText(dialog), QString());
    // The root has no parent, so the button that leads there must be off.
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
    // The key goes to the file-name box, which shows that the shortcut works away from the check
    // box. It turns the hidden names off again, so the name typed next is not in the list.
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
    // With an empty path SelectPath is not called at all, and the dialog chooses its folder by
    // itself when it opens.
    QTest::newRow("none: the current directory") << std::string() << false << std::string() << "";
  }

  void selectPathOpensItsFolderWithTheNameInTheBox() {
    QFETCH(std::string, path);
    QFETCH(bool, absolute);
    QFETCH(std::string, shown_folder);
    QFETCH(QString, box);
    TempFolder folder;
    AddAwkwardNames(folder);
    // Relative paths and the default folder are both taken from the working directory, so the
    // fixture has to be that directory. cleanup goes back afterwards.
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
          // Nothing is in the box to confirm in these rows. The callback returns without an
          // answer, the driver cancels, and the result below is expected to be Rejected.
          if (box.isEmpty()) return;
          // The text the dialog itself put in the box is typed again, which has to lead back to
          // the same bytes, for the GBK name by way of its escapes.
          const TWarning warning = TypeAndEnter(open, box_seen);
          if (warning.shown) answer.failure = warning.text;
        },
        &failure);
    QCOMPARE(dialog.Folder(), folder.path() + shown_folder);
    QCOMPARE(box_seen, box);
    // The row and the box use the same shown spelling, so one expected text serves for both; an
    // empty one means that no row is current.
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
    // A valid name is in the box when the dialog is cancelled, so an empty result shows that
    // cancelling discards it.
    dialog.SelectPath(folder.path() + "plain.txt");
    const int result = Run(dialog, [&](OpenFileDialog& open, TDialogAnswer&) {
      if (how == "button") {
        QTest::mouseClick(Control<QPushButton>(open, "cancelButton"), Qt::LeftButton);
      } else {
        // The two controls have different types and the conditional needs a common one, hence the
        // cast of the first to QWidget.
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
    // The first and last names are the same, which shows that ten names and nine presses of Tab
    // close the circle. Back and Forward are missing because they are disabled while there is no
    // history, and Tab passes over disabled controls.
    const QStringList order = {"fileNameEdit",    "openButton",  "cancelButton",   "fileTypeCombo",
                               "showHiddenCheck", "lookInCombo", "toParentButton", "placesList",
                               "listView",        "fileNameEdit"};
    QStringList seen = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
    // Type-ahead in the list, arrows, and the mnemonic of the file-name box.
    QTreeView* list = List(dialog);
    list->setFocus();
    // The two letters have to follow each other quickly to count as one search; after a pause the
    // second would begin a new one.
    QTest::keyClicks(list, "pl");
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("plain.txt"));
    // Moving the current row with an arrow key also puts its name in the box, just as a click
    // does.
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
    // Digits are compared as numbers, which puts b9.txt before b10.txt, and case is ignored, which
    // puts dira before dirB. No click is made: this is the order on opening.
    QTest::newRow("name, the default: folders first, letter case aside, numbers by value")
        << 0 << 0 << QStringList{"dira",    "dirB",    "A.png",  "b9.txt",
                                 "b10.txt", "j1.jpeg", "j2.jpg", "j3.jpeg"};
    // One click on the column that is already sorted upwards turns it round. The whole order is
    // reversed, so here the folders come last.
    QTest::newRow("name, descending: the ascending order reversed")
        << 0 << 1 << QStringList{"j3.jpeg", "j2.jpg", "j1.jpeg", "b10.txt",
                                 "b9.txt",  "A.png",  "dirB",    "dira"};
    // The sizes are 1, 2 and 3 for the j files, 10 for b9.txt, 20 for A.png and 30 for b10.txt.
    QTest::newRow("size: folders first")
        << 1 << 1 << QStringList{"dira",    "dirB",   "j1.jpeg", "j2.jpg",
                                 "j3.jpeg", "b9.txt", "A.png",   "b10.txt"};
    // JPEG image, plain text document, PNG image; .jpg and .jpeg are one type.
    QTest::newRow("type: folders first as the type Folder, one type's files by name")
        << 2 << 1 << QStringList{"dira",    "dirB",   "j1.jpeg", "j2.jpg",
                                 "j3.jpeg", "b9.txt", "b10.txt", "A.png"};
    // Folders are not kept apart when sorting by date: dira at 50 seconds comes first, while dirB
    // at 400 falls between b9.txt at 300 and j1.jpeg at 500.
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
      // Set after the content is written, since writing would move the modification time to the
      // present.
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
      // The click lands in the middle of the column's title, away from its edges, where a press
      // would resize the column instead of sorting by it.
      const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(ShownColumn(dialog), expected);
    // The arrow that marks the sorted column is checked as well, for the default order too, where
    // it stands on the name.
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
    // The translation file belongs to a separate package and may not be installed. The row is then
    // skipped and not failed.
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
    // Takes the translator out of the application even when a check returns early, before the
    // translator itself is destroyed. The next row would otherwise start in Chinese.
    const auto unload = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    OpenFileDialog after(kUtf8);
    QFileDialog qt_dialog;
    // A native dialog would have no Qt child widgets to compare with.
    qt_dialog.setOption(QFileDialog::DontUseNativeDialog);
    qt_dialog.setFileMode(QFileDialog::ExistingFile);
    qt_dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&qt_dialog));
    const auto* qt_buttons = Control<QDialogButtonBox>(qt_dialog, "buttonBox");
    QPushButton* qt_open = nullptr;
    for (QAbstractButton* button : qt_buttons->buttons()) {
      // The button that opens is found by its role, so the lookup does not depend on its text,
      // which is what is being compared.
      if (qt_buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
        qt_open = qobject_cast<QPushButton*>(button);
    }
    QPushButton* qt_cancel = qt_buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(qt_open != nullptr && qt_open != qt_cancel);
    const QStringList qt_names = {AccessibleName(Control<QLineEdit>(qt_dialog, "fileNameEdit")),
                                  AccessibleName(qt_open), AccessibleName(qt_cancel)};
    // A screen reader gets the text without the mnemonic's ampersand: 打开(&O) is read as 打开(O).
    // This also ties the name to the source text, so the comparison below does not rest on the two
    // dialogs alone.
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
      // Qt's dialog has two views, and its tree is the one with columns. In the dialog under test
      // the tree goes by the name listView.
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
    // Nothing of that name exists, so the driver meets a message, reports it as its failure and
    // ends the dialog.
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
    // Arming comes before exec(), as in Run. The driver gets the path as bytes and has to work out
    // for itself what to type to reach it.
    const auto answer =
        path.empty() ? testing::CancelWhenOpen() : testing::ChooseWhenOpen(folder.path() + path);
    const int result = dialog.exec();
    QVERIFY(answer->opened);
    QCOMPARE(result, int(chosen ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(dialog.ChosenPath(), chosen ? folder.path() + path : std::string());
    // A failure is expected in just one case, a path that was to be chosen and was refused. A
    // deliberate cancel counts as success although nothing is chosen.
    QCOMPARE(answer->failure.isEmpty(), chosen || path.empty());
  }

  void theDriverGivesUpOnADialogThatNeverOpens() {
    // No dialog is created here, so the callback has nothing to run on. The driver has to stop
    // waiting by itself and say so, or a test whose dialog fails to appear would hang.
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
    // HOME is the private home that main made before the application was created, so the user's
    // real files are neither read nor compared.
    const std::string home = qEnvironmentVariable("HOME").toStdString();
    TempFolder folder;
    AddAwkwardNames(folder);
    // Taken after the fixture is complete, so that creating it cannot count as a change.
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
            // The steps enter and leave a folder, show hidden names, sort by another column and
            // choose a file: the actions after which a dialog might remember a setting or a recent
            // folder.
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
    // Both dialogs have been destroyed at the end of their blocks, so what one writes while
    // closing is included. The comparison works in both directions: one row demands a change and
    // the other demands none.
    QCOMPARE(Snapshot(home) != before, writes);
  }

  void aTildeIsTheHomeFolder_data() {
    QTest::addColumn<QString>("home_from");  // "HOME", "passwd" (HOME unset) or "nowhere"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("shown");   // the folder shown afterwards, in the home
    QTest::addColumn<std::string>("chosen");  // or the file chosen there
    QTest::newRow("the tilde alone: the home") << "HOME"
                                               << "~" << std::string() << std::string();
    QTest::newRow("a folder below it") << "HOME"
                                       << "~/docs/" << std::string("docs/") << std::string();
    QTest::newRow("a file below it")
        << "HOME"
        << "~/docs/a.txt" << std::string() << std::string("docs/a.txt");
    QTest::newRow("without HOME: the home the password database names")
        << "passwd"
        << "~/docs/" << std::string("docs/") << std::string();
  }

  void aTildeIsTheHomeFolder() {
    QFETCH(QString, home_from);
    QFETCH(QString, typed);
    QFETCH(std::string, shown);
    QFETCH(std::string, chosen);
    TempFolder home;
    home.AddFolder("docs");
    TempFolder::WriteFile(home.path() + "docs/a.txt", "a");
    TempFolder start;
    // For the rows without HOME the scope receives an empty string and unsets the variable, which
    // leaves the password database as the source of the home.
    const HomeScope scope(home_from == "HOME" ? home.path() : std::string());
    PasswordCalls calls;
    if (home_from == "passwd") calls.home = home.path();
    OpenFileDialog dialog(kUtf8, nullptr, calls);
    // The dialog starts in a folder outside the home, so ending up there can only come from the
    // tilde.
    QVERIFY(ShowOpen(dialog, start.path()));
    const TWarning warning = TypeAndEnter(dialog, typed);
    QVERIFY2(!warning.shown, qPrintable(warning.text));
    if (chosen.empty()) {
      QCOMPARE(dialog.Folder(), home.path() + shown);
    } else {
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.ChosenPath(), home.path() + chosen);
    }
    // HOME, where it is set, comes before the password database.
    QCOMPARE(calls.asked > 0, home_from == "passwd");
  }

  void aTildeThatLeadsNowhereIsAName_data() {
    QTest::addColumn<bool>("home_set");
    QTest::addColumn<QString>("typed");
    QTest::newRow("another user's home is a name of the folder shown") << true << "~nobody";
    QTest::newRow("no home anywhere: the tilde is a name") << false << "~";
  }

  void aTildeThatLeadsNowhereIsAName() {
    QFETCH(bool, home_set);
    QFETCH(QString, typed);
    TempFolder home;
    TempFolder start;
    const HomeScope scope(home_set ? home.path() : std::string());
    PasswordCalls calls;  // which knows of no home
    OpenFileDialog dialog(kUtf8, nullptr, calls);
    QVERIFY(ShowOpen(dialog, start.path()));
    // A tilde without a home behind it, or one followed by a user's name, is treated like an
    // ordinary name, so the message is the usual one for a missing file and repeats the text as
    // typed.
    const TWarning warning = TypeAndEnter(dialog, typed);
    QCOMPARE(warning.text,
             FileDialogText("%1\nFile not found.\nPlease verify the correct file name was given.")
                 .arg(typed));
    QCOMPARE(dialog.Folder(), start.path());
    // A file of that name is that file.
    start.AddFile(typed.toStdString());
    // The same text is typed again in the same dialog once a file of that name exists, which shows
    // that it is looked up afresh and not remembered as missing.
    QVERIFY(!TypeAndEnter(dialog, typed).shown);
    QCOMPARE(dialog.ChosenPath(), start.path() + typed.toStdString());
  }

  void tabCompletesTheNameInTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");         // what the box holds after Tab
    QTest::addColumn<QStringList>("listed");  // the completions listed under it
    QTest::addColumn<QString>("focus");       // the control that has the focus then
    QTest::addColumn<std::string>("chosen");  // the file that Enter then chooses, if any
    const QString box = "fileNameEdit";
    const QStringList none;
    QTest::newRow("a unique name") << "pl"
                                   << "plain.txt" << none << box << std::string("plain.txt");
    // The added slash lets the user go on typing inside the folder. Nothing is chosen in this row,
    // since completing does not enter the folder.
    QTest::newRow("a folder, with its slash") << "su"
                                              << "sub/" << none << box << std::string();
    QTest::newRow("the last part of a path")
        << "sub/x1"
        << "sub/x1.txt" << none << box << std::string("sub/x1.txt");
    // Both names begin with readme, so the text grows to that common part, and the list shows what
    // remains to be decided.
    QTest::newRow("several: as far as they agree, and listed")
        << "rea"
        << "readme" << QStringList{"readme", "readme.txt"} << box << std::string();
    // Nothing after the slash has been typed, so the three entries match and share no first
    // letter; the text stays as it is and they are listed.
    QTest::newRow("every entry of the folder a path leads to")
        << "sub/"
        << "sub/" << QStringList{"deeper/", "x1.txt", "x2.txt"} << box << std::string();
    // The typed text stops in the middle of an escape, after one hex digit. Completion works on
    // the shown spelling, character by character, so half an escape is a valid beginning.
    QTest::newRow("a name that does not decode, by its shown spelling")
        << "\\xC4\\xE"
        << "\\xC4\\xE3.txt" << none << box << kGbkYou + ".txt";
    // Shown, the first look-alike begins with two backslashes and does not match, so only the
    // second is completed. Its text typed by hand would mean the first, hence the completion has
    // to remember the entry it stands for.
    QTest::newRow("a completed spelling is its entry, though as typed it names another")
        << "\\xC4."
        << "\\xC4.txt" << none << box << kLookAlikes[1];
    QTest::newRow("hidden names once a dot is typed")
        << "."
        << ".hidden.txt" << none << box << std::string(".hidden.txt");
    QTest::newRow("Chinese characters") << "中"
                                        << "中文.txt" << none << box << std::string("中文.txt");
    QTest::newRow("in the home, after ~/") << "~/do"
                                           << "~/docs/" << none << box << std::string();
    // Tab does double duty: when it can neither extend the text nor offer a choice, it keeps its
    // ordinary meaning and moves to the next control.
    QTest::newRow("nothing to complete: the focus moves on")
        << "zz"
        << "zz" << none << "openButton" << std::string();
    QTest::newRow("a name complete already: the focus moves on")
        << "plain.txt"
        << "plain.txt" << none << "openButton" << std::string();
    QTest::newRow("a path through a folder that is not there: the focus moves on")
        << "none/x"
        << "none/x" << none << "openButton" << std::string();
  }

  void tabCompletesTheNameInTheBox() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QStringList, listed);
    QFETCH(QString, focus);
    QFETCH(std::string, chosen);
    TempFolder folder;
    folder.AddFiles({"plain.txt", "readme", "readme.txt", ".hidden.txt", kGbkYou + ".txt",
                     "中文.txt", kLookAlikes[0], kLookAlikes[1]});
    folder.AddFolder("sub");
    folder.AddFolder("sub/deeper");
    TempFolder::WriteFile(folder.path() + "sub/x1.txt", "1");
    TempFolder::WriteFile(folder.path() + "sub/x2.txt", "2");
    TempFolder home;
    home.AddFolder("docs");
    // Keeps the row with ~/ away from the real home, and gives it a single folder so that the
    // completion is unique.
    const HomeScope scope(home.path());
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    testing::TypeIntoBox(*testing::FileNameBox(dialog), typed);
    PressKey(Qt::Key_Tab);
    QCOMPARE(testing::FileNameText(dialog), box);
    QCOMPARE(ListedCompletions(), listed);
    QCOMPARE(FocusName(), focus);
    if (!chosen.empty()) {
      // The key goes straight to the box. In the rows that name a chosen file no list is open, so
      // nothing stands between Enter and the dialog.
      QTest::keyClick(testing::FileNameBox(dialog), Qt::Key_Return);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.ChosenPath(), folder.path() + chosen);
    }
    dialog.reject();
  }

  void theListedCompletionsAreChosenAsInAList() {
    TempFolder folder;
    folder.AddFiles({"readme", "readme.txt", "report.txt"});
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    QLineEdit* box = testing::FileNameBox(dialog);
    testing::TypeIntoBox(*box, "re");
    PressKey(Qt::Key_Tab);
    // The three names share just re, which is already typed, so Tab leaves the text alone and
    // opens the list.
    QCOMPARE(ListedCompletions(), (QStringList{"readme", "readme.txt", "report.txt"}));
    // Typing narrows the list, and deleting widens it again.
    TypeKeys("a");
    // The typed letter goes to the list, which holds the keyboard, and still has to reach the box:
    // rea no longer fits report.txt.
    QCOMPARE(ListedCompletions(), (QStringList{"readme", "readme.txt"}));
    PressKey(Qt::Key_Backspace);
    QCOMPARE(ListedCompletions(), (QStringList{"readme", "readme.txt", "report.txt"}));
    // The arrow keys choose one and Enter takes it, as it is, its bytes included.
    PressKey(Qt::Key_Down);
    // The first press moves to readme and the second to readme.txt.
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("readme.txt"));
    QCOMPARE(ListedCompletions(), QStringList());
    // Enter closes the list alone. It must not go through to the dialog, which would accept the
    // name at the same moment.
    QVERIFY(dialog.isVisible());
    // Tab on a name that the list put there: nothing to complete, the focus moves on.
    PressKey(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("openButton"));

    // Listed, and agreeing no further: a second Tab moves on, and so does Shift+Tab at once.
    testing::TypeIntoBox(*box, "re");
    PressKey(Qt::Key_Tab);
    QCOMPARE(ListedCompletions().size(), 3);
    PressKey(Qt::Key_Tab);
    QCOMPARE(ListedCompletions(), QStringList());
    QCOMPARE(FocusName(), QStringLiteral("openButton"));
    testing::TypeIntoBox(*box, "re");
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(ListedCompletions(), QStringList());
    // Shift+Tab goes to the control before the file-name box in the tab order, which is the list
    // of files.
    QCOMPARE(FocusName(), QStringLiteral("listView"));

    // Esc closes the list and leaves the dialog open; a click takes a completion too.
    testing::TypeIntoBox(*box, "re");
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Escape);
    QCOMPARE(ListedCompletions(), QStringList());
    QVERIFY(dialog.isVisible());
    // Esc left the typed text in the box, so another Tab finds the same three names and opens the
    // list again.
    PressKey(Qt::Key_Tab);
    auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
    QVERIFY(list != nullptr);
    // Row 2, counted from 0, is report.txt, which neither the keyboard steps nor the first row
    // would give.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(box->text(), QStringLiteral("report.txt"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialog.ChosenPath(), folder.path() + "report.txt");
  }

  void thePlacesAreTheUsersFolders() {
    TempFolder home;
    for (const char* name : {"桌面", "文档", "下载", "photos"}) home.AddFolder(name);
    // As xdg-user-dirs writes it for a Chinese user; pictures name a folder that is not
    // there, and downloads are turned off by naming the home itself.
    WriteUserDirs(home.path(), {"XDG_DESKTOP_DIR=\"$HOME/桌面\"", "XDG_DOWNLOAD_DIR=\"$HOME/\"",
                                "XDG_DOCUMENTS_DIR=\"$HOME/文档\"",
                                "XDG_PICTURES_DIR=\"$HOME/图片\"", "XDG_MUSIC_DIR=\"$HOME/\""});
    const HomeScope scope(home.path());
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, home.path() + "photos"));
    // Five folders are configured and two remain beside the home: pictures lead to a folder that
    // does not exist, while downloads and music name the home itself.
    QCOMPARE(PlaceLabels(dialog), (QStringList{"Home", "Desktop", "Documents"}));
    auto* places = Control<QListWidget>(dialog, "placesList");
    // The folder shown, photos, lies in the home but is not a place, so no place may be marked;
    // the nearest one does not count.
    QVERIFY(places->selectedItems().isEmpty());
    // The home comes last so that it is opened from another place. Its folder part is empty,
    // because the path of the home already ends in '/'.
    const std::vector<std::pair<QString, std::string>> opened = {
        {"Desktop", "桌面/"}, {"Documents", "文档/"}, {"Home", ""}};
    for (const auto& [label, folder] : opened) {
      QVERIFY(ClickPlace(dialog, label));
      QCOMPARE(dialog.Folder(), home.path() + folder);
      // The place of the folder shown is the selected one.
      QCOMPARE(places->selectedItems().value(0)->text(), label);
      QCOMPARE(places->selectedItems().value(0)->toolTip(),
               QString::fromStdString(home.path() + folder).chopped(1));
    }
    // The keyboard opens them too: Enter on the current place.
    places->setFocus();
    // Setting the current row does not open the place by itself; Enter does.
    places->setCurrentRow(1);
    QTest::keyClick(places, Qt::Key_Return);
    QCOMPARE(dialog.Folder(), home.path() + "桌面/");
    dialog.ShowFolder(home.path() + "photos");
    QVERIFY(places->selectedItems().isEmpty());
  }

  void theMountedVolumesAreAmongThePlaces() {
    TempFolder root;
    for (const char* folder : {"media", "media/alice", "media/alice/USB", "media/alice/empty",
                               "media/cdrom0", "mnt", "mnt/data", "mnt/plain"}) {
      root.AddFolder(folder);
    }
    TempFolder::WriteFile(root.path() + "media/alice/USB/stick.txt", "s");
    // The link gives the fixture two ways to one mounted folder, of which just the real one may
    // become a place.
    QVERIFY(symlink("cdrom0", (root.path() + "media/cdrom").c_str()) == 0);
    VolumeCalls calls;
    // The moved paths begin with '/', so the final slash of the fixture's path is taken off before
    // it is put in front of them.
    calls.root = WithoutTrailingSlash(root.path());
    // The link /media/cdrom leads to a mounted folder, but is no mount point of its own.
    calls.mounted = {"/media/alice/USB/", "/media/cdrom0/", "/media/cdrom/", "/mnt/data/"};
    TempFolder home;
    const HomeScope scope(home.path());
    OpenFileDialog dialog(kUtf8, nullptr, calls);
    QVERIFY(ShowOpen(dialog, home.path()));
    // A folder becomes a place when its device differs from its parent's. alice is not a volume
    // but is looked into, which yields USB; empty and plain are ordinary folders and are left out.
    QCOMPARE(PlaceLabels(dialog), (QStringList{"Home", "USB", "cdrom0", "data"}));
    QVERIFY(ClickPlace(dialog, "USB"));
    // The path is the one the user would see, /media and so on, although the entries are read from
    // the fixture: the move happens below the dialog, in the system calls.
    QCOMPARE(dialog.Folder(), std::string("/media/alice/USB/"));
    QCOMPARE(ShownColumn(dialog), QStringList{"stick.txt"});
  }

  void backAndForwardGoThroughTheFoldersShown_data() {
    QTest::addColumn<bool>("keys");
    QTest::newRow("the Back and Forward buttons") << false;
    QTest::newRow("Alt+Left and Alt+Right") << true;
  }

  void backAndForwardGoThroughTheFoldersShown() {
    QFETCH(bool, keys);
    TempFolder folder;
    for (const char* name : {"a", "a/b", "c"}) folder.AddFolder(name);
    const std::string top = folder.path();
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, top));
    auto* back = Control<QToolButton>(dialog, "backButton");
    auto* forward = Control<QToolButton>(dialog, "forwardButton");
    const auto go = [&](int step) {
      if (keys) {
        // The keys go to whichever control has the focus, which shows that they work across the
        // dialog and not just in the list.
        QTest::keyClick(QApplication::focusWidget(), step < 0 ? Qt::Key_Left : Qt::Key_Right,
                        Qt::AltModifier);
      } else {
        QTest::mouseClick(step < 0 ? back : forward, Qt::LeftButton);
      }
    };
    const auto where = [&] {
      // The state is put into one string so that a failure shows the folder and both buttons at
      // once. The folder is cut down to its part below the fixture, so the top itself is empty and
      // the text then begins with a space.
      return QStringLiteral("%1 back %2 forward %3")
          .arg(QString::fromStdString(dialog.Folder().substr(top.size())))
          .arg(back->isEnabled())
          .arg(forward->isEnabled());
    };
    QCOMPARE(where(), QStringLiteral(" back 0 forward 0"));
    QVERIFY(ClickRow(dialog, "a", true));
    QVERIFY(ClickRow(dialog, "b", true));
    QCOMPARE(where(), QStringLiteral("a/b/ back 1 forward 0"));
    go(-1);
    QCOMPARE(where(), QStringLiteral("a/ back 1 forward 1"));
    // Coming back, the folder left is the current row, as when going up.
    QCOMPARE(CurrentRowText(dialog), QStringLiteral("b"));
    // Two steps back from a/b lead to the top, the first folder shown, so Back has to be off there
    // while Forward stays on.
    go(-1);
    QCOMPARE(where(), QStringLiteral(" back 0 forward 1"));
    go(-1);  // nothing further back
    QCOMPARE(where(), QStringLiteral(" back 0 forward 1"));
    go(1);
    go(1);
    QCOMPARE(where(), QStringLiteral("a/b/ back 1 forward 0"));
    // A folder visited after going back takes the place of those ahead.
    go(-1);
    // The folders so far were the top, a and a/b, with a being shown. Going up is a new visit to
    // the top, so the record becomes top, a, top: Forward is off, and two steps back lead through
    // a to the first top.
    QTest::mouseClick(Control<QToolButton>(dialog, "toParentButton"), Qt::LeftButton);
    QCOMPARE(where(), QStringLiteral(" back 1 forward 0"));
    go(-1);
    QCOMPARE(where(), QStringLiteral("a/ back 1 forward 1"));
    go(-1);
    QCOMPARE(where(), QStringLiteral(" back 0 forward 1"));
    // A folder gone meanwhile is told of, and the dialog stays where it is, Forward still
    // leading there.
    QVERIFY(ClickRow(dialog, "c", true));
    go(-1);
    QCOMPARE(where(), QStringLiteral(" back 0 forward 1"));
    // The folder is removed after it was visited, so Forward remembers a path that no longer
    // exists.
    QVERIFY(rmdir((top + "c").c_str()) == 0);
    testing::BoxCloser boxes;
    go(1);
    QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
    // A failed step must leave the position in the history where it was. If it moved before the
    // folder was read, the buttons would no longer agree with the folder shown.
    QCOMPARE(where(), QStringLiteral(" back 0 forward 1"));
  }

  void theDialogSpeaksTheUsersLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    // The type of a folder, a column's title, Back's and Forward's tips, the home's place,
    // and the label of the look-in list.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China)
                             << QStringList{"文件夹", "名称",     "后退",
                                            "前进",   "主文件夹", "查找范围："};
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringList{"Folder",  "Name", "Back",
                                            "Forward", "Home", "Look in:"};
  }

  void theDialogSpeaksTheUsersLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    const QString qt_chinese = "/usr/share/qt6/translations/qtbase_zh_CN.qm";
    // Some of the expected words come from Qt's own catalogue, so without it the Chinese row
    // cannot hold and is skipped.
    if (locale.language() == QLocale::Chinese && !QFile::exists(qt_chinese)) {
      QSKIP(qPrintable(qt_chinese + " is missing (package qt6-translations-l10n)"));
    }
    TempFolder folder;
    folder.AddFolder("sub");
    TempFolder home;
    const HomeScope scope(home.path());
    const auto seen = [](const OpenFileDialog& dialog) {
      // The fixture has a single entry, a folder, so the first row's type column gives the word
      // for a folder. value(0) yields an empty text when there is no row, and the comparison then
      // fails without a crash.
      return QStringList{ShownColumn(dialog, 2).value(0),
                         List(dialog)->model()->headerData(0, Qt::Horizontal).toString(),
                         Control<QToolButton>(dialog, "backButton")->toolTip(),
                         Control<QToolButton>(dialog, "forwardButton")->toolTip(),
                         PlaceLabels(dialog).value(0),
                         Control<QLabel>(dialog, "lookInLabel")->text()};
    };
    // Held by a pointer so that the translation can be dropped in the middle of the test, while
    // the dialog stays open.
    auto translation = std::make_unique<Translation>();
    translation->Load(locale);
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    QCOMPARE(seen(dialog), texts);
    // Without the translation the same dialog is in English again.
    translation.reset();
    // Dropping the translation reaches the open dialog as an event, so the texts are checked again
    // until they have changed. It covers texts drawn by the model as well as labels and tips.
    QTRY_COMPARE(seen(dialog),
                 (QStringList{"Folder", "Name", "Back", "Forward", "Home", "Look in:"}));
  }

  void theDialogIsWhollyOnTheScreen() {
    TempFolder folder;
    OpenFileDialog dialog(kUtf8);
    QVERIFY(ShowOpen(dialog, folder.path()));
    const QRect available = dialog.screen()->availableGeometry();
    // The frame around the window counts too, which is why frameGeometry is used. The window
    // system may place or size the window after it is shown, so the check waits for it to settle.
    QTRY_VERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("dialog %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(dialog.frameGeometry().x())
                                .arg(dialog.frameGeometry().y())
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
    // Every control lies inside it, the bottom row too, none squeezed away.
    for (const char* name :
         {"lookInCombo", "backButton", "forwardButton", "toParentButton", "placesList", "listView",
          "fileNameEdit", "openButton", "cancelButton", "fileTypeCombo", "showHiddenCheck"}) {
      const QWidget* control = Control<QWidget>(dialog, name);
      // A control's position is relative to its own parent, which need not be the dialog, so it is
      // converted to the dialog's coordinates before the two rectangles are compared.
      const QRect at(control->mapTo(&dialog, QPoint(0, 0)), control->size());
      QVERIFY2(
          dialog.rect().contains(at) && control->height() >= control->minimumSizeHint().height(),
          name);
    }
  }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  // Comes before anything of Qt is set up, since settings in the environment have to be in place
  // when the application object is created.
  tovrel::testing::PrepareQtTest();
  // A screen of a given size and frames round the windows, for the runs that check that the
  // dialog fits a small screen (tests/CMakeLists.txt).
  const QByteArray screen = qgetenv("TOVREL_TEST_SCREEN");
  // The platform plugin is chosen when QApplication is constructed; setting the variable after
  // that would have no effect. An unset or empty variable leaves the platform as it was.
  if (!screen.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen);
  // A home of its own, set before Qt first reads it, so that a test can see whether
  // browsing wrote anything there.
  tovrel::testing::TempFolder home;
  // The folder object is declared ahead of the application and so is removed after it is gone,
  // which leaves Qt a home to work with until its last step.
  tovrel::testing::UseHome(home.path());
  QApplication application(argc, argv);
  // Names sort in a language's order; the expectations are written in English's.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  tovrel::OpenFileDialogTest test;
  // The result is the number of failed tests, or nonzero for another failure, so the process
  // reports success to its caller only when it is 0.
  return QTest::qExec(&test, argc, argv);
}

#include "OpenFileDialogTest.moc"

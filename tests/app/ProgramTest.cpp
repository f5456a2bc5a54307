// What the program takes from outside: from its command line one file, the sample, and
// nothing else, even though Qt has options of its own that would change the window; and how
// a signal to end it (a shutdown, a logout, Ctrl+C) ends it, whatever is open.

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <vector>

#include "app/MainRequestWindow.h"
#include "app/MainWindow.h"
#include "app/TextBridge.h"
#include "app/TovrelApplication.h"
#include "platform/Locale.h"
#include "platform/PosixFileSystem.h"
#include "platform/StopSignals.h"
#include "tests/app/OpenDialogDriver.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/app/RecordingDialogs.h"
#include "tests/app/WindowControls.h"
#include "tests/support/TempFolder.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

// A home of its own for the test process, made before Qt starts, so that anything written
// under the user's home lands there and is seen.
testing::TempFolder* g_home = nullptr;

// Every path under `folder`, folders included.
QStringList EverythingUnder(const QString& folder) {
  QStringList found;
  QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
  while (walk.hasNext()) found << walk.next();
  return found;
}

// What is written on standard error while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : file_(std::tmpfile()), saved_(dup(2)) {
    std::fflush(stderr);
    dup2(fileno(file_), 2);
  }
  ~StandardErrorCapture() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::fclose(file_);
  }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  QByteArray Text() const {
    std::fflush(stderr);
    QByteArray text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t got = pread(fileno(file_), buffer, sizeof buffer, at);
      if (got <= 0) return text;
      text.append(buffer, got);
      at += got;
    }
  }

 private:
  std::FILE* file_;
  int saved_;
};

// Puts a recorder in the place of the program's end for as long as it lives, and forgets
// the signal afterwards.
class EndRecorder {
 public:
  explicit EndRecorder(const StandardErrorCapture* stderr_text = nullptr) {
    Application().SetEndProgram([this, stderr_text](int code) {
      codes.push_back(code);
      if (stderr_text != nullptr && codes.size() == 1) said_before_the_end = stderr_text->Text();
    });
  }
  ~EndRecorder() {
    StopSignals::Forget();
    Application().SetEndProgram([](int code) { QCoreApplication::exit(code); });
  }
  EndRecorder(const EndRecorder&) = delete;
  EndRecorder& operator=(const EndRecorder&) = delete;

  std::vector<int> codes;  // every end asked for
  QByteArray said_before_the_end;

 private:
  static TovrelApplication& Application() {
    return *static_cast<TovrelApplication*>(QCoreApplication::instance());
  }
};

// The files of `folder` whose names end in "_x.txt", the new names of the batches here.
int RenamedFiles(const testing::TempFolder& folder) {
  int renamed = 0;
  for (const auto& [name, content] : folder.Files()) {
    if (QByteArray::fromStdString(name).endsWith("_x.txt")) ++renamed;
  }
  return renamed;
}

// The environment in which the program is started and then driven from inside
// (tests/app/ProgramDriver.cpp) into `state`.
QProcessEnvironment DrivenEnvironment(const QByteArray& state) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TOVREL_DRIVER));
  // A sanitized build has the driver need the sanitizer's library, which then is not the
  // first library loaded.
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     environment.value(QStringLiteral("ASAN_OPTIONS")) +
                         QStringLiteral(":verify_asan_link_order=0"));
  environment.insert(QStringLiteral("TOVREL_DRIVE"), QString::fromLatin1(state));
  return environment;
}

// Starts the program in `program` with exactly the bytes of `arguments`, which QProcess
// would pass as UTF-8: the shell writes each byte from its octal escape and then becomes the
// program, with the same process id. The driver is loaded into the program alone: in a
// sanitized build it needs the sanitizer's library, which the shell does not have.
void StartWithArguments(QProcess& program, const QByteArrayList& arguments) {
  QProcessEnvironment environment = program.processEnvironment();
  environment.insert(QStringLiteral("TOVREL_TEST_PRELOAD"),
                     environment.value(QStringLiteral("LD_PRELOAD")));
  environment.remove(QStringLiteral("LD_PRELOAD"));
  program.setProcessEnvironment(environment);
  QString script = QStringLiteral(
      "export LD_PRELOAD=\"$TOVREL_TEST_PRELOAD\"; unset TOVREL_TEST_PRELOAD; exec \"$0\"");
  QStringList shell_arguments{QStringLiteral("-c"), QString(), QStringLiteral(TOVREL_PROGRAM)};
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    script += QStringLiteral(" \"$(printf %b \"$%1\")\"").arg(i + 1);
    QString escaped;
    for (const char byte : arguments[i]) {
      escaped +=
          QStringLiteral("\\0%1").arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
    }
    shell_arguments << escaped;
  }
  shell_arguments[1] = script;
  program.start(QStringLiteral("/bin/sh"), shell_arguments);
}

void AddNumberedFiles(testing::TempFolder& folder, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    folder.AddFile("f" + std::string(3 - number.size(), '0') + number + ".txt");
  }
}

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { start_directory_ = QDir::currentPath(); }
  // Browsing makes the chosen folder the current one.
  void cleanup() { QDir::setCurrent(start_directory_); }

  void qtIsGivenOnlyTheProgramsName() { QCOMPARE(QCoreApplication::arguments().size(), 1); }

  void qtsOwnOptionsChangeNothing() {
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    QCOMPARE(main_window.windowTitle(), QStringLiteral("Tovrel -- 批量改名软件"));
    QVERIFY(main_window.size() != QSize(120, 90));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) !=
            0);
  }

  // The one argument that a file manager's "Open With" passes (%f), or a person types, is the
  // sample, as if browsed; anything else is ignored and the window opens empty.
  void theOneArgumentIsTheSampleAsIfBrowsed_data() {
    // '@' stands for the test's folder, which is the program's current directory.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("sample");  // the exact bytes; empty when none is taken
    QTest::addColumn<QByteArray>("extension");
    // Whether the question about the files a killed batch left opened over the window.
    QTest::addColumn<bool>("offered");
    const QByteArray gbk = "@\xCF\xE0\xB2\xE1/\xC4\xE3 1.JPG";  // 相册/你 1.JPG in GBK
    QTest::newRow("an absolute path") << QByteArrayList{"@photos/a.txt"}
                                      << QByteArray("@photos/a.txt") << QByteArray(".txt") << false;
    QTest::newRow("a relative path, from the current directory, its dots resolved")
        << QByteArrayList{"photos/../photos/./a.txt"} << QByteArray("@photos/a.txt")
        << QByteArray(".txt") << false;
    QTest::newRow("a path whose bytes are not UTF-8")
        << QByteArrayList{gbk} << gbk << QByteArray(".jpg") << false;
    QTest::newRow("a file: URI whose escapes are bytes that are not UTF-8")
        << QByteArrayList{"file://@%CF%E0%B2%E1/%C4%E3%201.JPG"} << gbk << QByteArray(".jpg")
        << false;
    QTest::newRow("a file: URI of localhost, the scheme in capitals")
        << QByteArrayList{"FILE://localhost@photos/a.txt"} << QByteArray("@photos/a.txt")
        << QByteArray(".txt") << false;
    QTest::newRow("a folder where a killed batch left a file: its name is offered back")
        << QByteArrayList{"@left/a.txt"} << QByteArray("@left/a.txt") << QByteArray(".txt") << true;
    const auto ignored = [](const char* what, const QByteArrayList& arguments) {
      QTest::newRow(what) << arguments << QByteArray() << QByteArray() << false;
    };
    ignored("no argument", {});
    ignored("two files", {"@photos/a.txt", "@photos/b.txt"});
    ignored("Qt's option with its value, and a file", {"-style", "windows", "@photos/a.txt"});
    ignored("an option, even where a file has its name", {"-reverse"});
    ignored("a folder", {"@photos"});
    ignored("a missing file", {"@photos/c.txt"});
    ignored("a web address", {"https://example.com@photos/a.txt"});
    ignored("a file: URI of another machine", {"file://elsewhere.example@photos/a.txt"});
    // Cut at the NUL, the path would name photos/a.txt.
    ignored("a file: URI with an escaped NUL byte", {"file://@photos/a.txt%00.gz"});
  }

  void theOneArgumentIsTheSampleAsIfBrowsed() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, sample);
    QFETCH(QByteArray, extension);
    QFETCH(bool, offered);
    testing::TempFolder place;
    place.AddFolder("photos");
    place.AddFolder("\xCF\xE0\xB2\xE1");
    place.AddFolder("left");
    place.AddFiles({"photos/a.txt", "photos/b.txt", "\xCF\xE0\xB2\xE1/\xC4\xE3 1.JPG", "left/a.txt",
                    "left/b.txt.tovrel-999999999-0", "-reverse"});
    const QByteArray at = QByteArray::fromStdString(place.path());
    for (QByteArray& argument : arguments) argument.replace('@', at);
    sample.replace('@', at);
    const QByteArray folder = QByteArray::fromStdString(FolderOf(sample.toStdString()));

    QProcess program;
    program.setProcessEnvironment(DrivenEnvironment("given"));
    program.setWorkingDirectory(QString::fromUtf8(at));
    StartWithArguments(program, arguments);
    QVERIFY(program.waitForStarted(5000));
    QByteArray driven;
    QTRY_VERIFY2_WITH_TIMEOUT((driven += program.readAllStandardOutput()).contains("ready given\n"),
                              driven.constData(), 10000);
    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(5000));

    QByteArray fields;
    QByteArray current;
    for (const QByteArray& line : driven.split('\n')) {
      if (line.startsWith("fields ")) fields = line.mid(7);
      if (line.startsWith("cwd ")) current = QByteArray::fromHex(line.mid(4));
    }
    const auto shown = [](const QByteArray& bytes) {
      return Display(bytes.toStdString(), TCodePage::cpUtf8);
    };
    QCOMPARE(QString::fromUtf8(fields),
             QStringList({shown(sample), shown(folder), shown(extension)}).join('\t'));
    QCOMPARE(current, sample.isEmpty() ? at.chopped(1) : folder.chopped(1));
    QCOMPARE(driven.contains("shown QMessageBox"), offered);
    if (!offered) QVERIFY2(!driven.contains("shown "), driven.constData());
  }

  void browsingAndRenamingWriteNothingButTheRenames() {
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    testing::TempFolder folder;
    folder.AddFiles({"a.txt", "b.txt"});
    const testing::TWindowControls ui(main_window);
    for (int i = 0; i < 2; ++i) {  // the second browse step opens with the first one's choice
      const auto answer = testing::ChooseWhenOpen(folder.path() + "a.txt");
      QTest::mouseClick(ui.browseButton, Qt::LeftButton);
      QVERIFY2(answer->failure.isEmpty(), qPrintable(answer->failure));
    }
    ui.suffixRadio->setChecked(true);
    ui.suffixField->setText(QStringLiteral("_x"));
    QTest::mouseClick(ui.renameButton, Qt::LeftButton);
    main_window.close();
    QCOMPARE(folder.Files().count("a_x.txt"), 1u);
    QCOMPARE(EverythingUnder(QString::fromStdString(g_home->path())), QStringList());
  }

  void aSignalEndsTheProgramAtOnceWhateverIsOpen_data() {
    QTest::addColumn<QByteArray>("state");  // as tests/app/ProgramDriver.cpp names it
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("files");
    // The one line of standard error that tells of renames; empty when none may.
    QTest::addColumn<QString>("report");
    // How many files are left under their new names; -1: as many as the report's last
    // number says, more than none and fewer than all.
    QTest::addColumn<int>("renamed");
    const QString summary = QStringLiteral("^已经完成，共 ([0-9]+) 个文件被改名!$");
    QTest::newRow("the start-up warning open, a shutdown")
        << QByteArray("warning") << int(SIGTERM) << 3 << QString() << 0;
    QTest::newRow("the question open, a shutdown")
        << QByteArray("question") << int(SIGTERM) << 3 << QString() << 0;
    QTest::newRow("the question's details open, a logout")
        << QByteArray("details") << int(SIGHUP) << 3 << QString() << 0;
    QTest::newRow("the summary open, a shutdown")
        << QByteArray("summary") << int(SIGTERM) << 3 << summary << 3;
    QTest::newRow("the summary open, Ctrl+C")
        << QByteArray("summary") << int(SIGINT) << 3 << summary << 3;
    QTest::newRow("the file dialog open, a shutdown")
        << QByteArray("dialog") << int(SIGTERM) << 3 << QString() << 0;
    QTest::newRow("the message that no mode was chosen open, a logout")
        << QByteArray("message") << int(SIGHUP) << 3 << QString() << 0;
    QTest::newRow("a batch under way, a shutdown")
        << QByteArray("renaming") << int(SIGTERM) << 300
        << QStringLiteral(
               "^已经完成，共 ([0-9]+) 个文件被改名! 改名已停止，其余 [0-9]+ 个文件未改名。$")
        << -1;
    QTest::newRow("an undo under way, a logout")
        << QByteArray("undoing") << int(SIGHUP) << 300
        << QStringLiteral("^撤销已停止：[0-9]+ 个文件恢复了原名，([0-9]+) 个文件仍是新名。$") << -1;
  }

  void aSignalEndsTheProgramAtOnceWhateverIsOpen() {
    QFETCH(QByteArray, state);
    QFETCH(int, signal);
    QFETCH(int, files);
    QFETCH(QString, report);
    QFETCH(int, renamed);
    testing::TempFolder folder;
    AddNumberedFiles(folder, files);
    const QString path = QString::fromStdString(folder.path());
    QProcess program;
    QProcessEnvironment environment = DrivenEnvironment(state);
    environment.insert(QStringLiteral("TOVREL_DRIVE_FILE"), path + QStringLiteral("f001.txt"));
    environment.insert(QStringLiteral("TOVREL_DRIVE_SIGNAL"), QString::number(signal));
    program.setProcessEnvironment(environment);
    // The start-up warning is for a program whose folder has gone: a copy of its own, which
    // the driver removes.
    testing::TempFolder copy_folder;
    QString started = QStringLiteral(TOVREL_PROGRAM);
    if (state == "warning") {
      started = QString::fromStdString(copy_folder.path() + "tovrel");
      QVERIFY(QFile::copy(QStringLiteral(TOVREL_PROGRAM), started));
    }
    program.start(started, QStringList());
    QVERIFY(program.waitForStarted(5000));
    QByteArray driven;
    const QByteArray ready = "ready " + state + '\n';
    QTRY_VERIFY2_WITH_TIMEOUT((driven += program.readAllStandardOutput()).contains(ready),
                              driven.constData(), 10000);
    // In a batch or an undo the driver raised the signal itself, during a rename.
    if (state != "renaming" && state != "undoing") {
      kill(static_cast<pid_t>(program.processId()), signal);
    }
    QVERIFY2(program.state() == QProcess::NotRunning || program.waitForFinished(5000),
             "the program did not end");
    driven += program.readAllStandardOutput();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + signal);
    // Nothing opened after the signal.
    QCOMPARE(driven.mid(driven.indexOf(ready) + ready.size()), QByteArray());

    QStringList told;
    for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split('\n')) {
      if (line.contains(QStringLiteral("个文件"))) told << line;
    }
    if (report.isEmpty()) {
      QCOMPARE(told, QStringList());
      QCOMPARE(RenamedFiles(folder), renamed);
      return;
    }
    QCOMPARE(told.size(), 1);
    const QRegularExpressionMatch said = QRegularExpression(report).match(told.front());
    QVERIFY2(said.hasMatch(), qPrintable(told.front()));
    const int said_renamed = said.captured(said.lastCapturedIndex()).toInt();
    if (renamed >= 0) {
      QCOMPARE(said_renamed, renamed);
    } else {
      QVERIFY2(said_renamed > 0 && said_renamed < files, qPrintable(told.front()));
    }
    QCOMPARE(RenamedFiles(folder), said_renamed);
    QCOMPARE(folder.Files().size(), static_cast<std::size_t>(files));
  }

  // A box's own event loop handles the signal while the box is open: here the box handles
  // pending events as that loop would, and then gives the answer of its row.
  void aSignalWhileABoxIsOpenEndsTheRequestAndSaysOnlyWhatWasRenamed_data() {
    QTest::addColumn<bool>("mode_chosen");
    QTest::addColumn<QString>("signalled_box");  // the kind of box that is open
    QTest::addColumn<bool>("undo");              // the summary's answer
    QTest::addColumn<QStringList>("boxes");      // the kinds of the boxes that opened
    QTest::addColumn<QByteArray>("said");        // on standard error
    QTest::addColumn<int>("renamed");
    const QString undo_box = QStringLiteral("inform+撤销");
    QTest::newRow("the question, then answered Yes")
        << true << "ask" << false << QStringList{"ask"} << QByteArray() << 0;
    QTest::newRow("the summary, then undo pressed")
        << true << undo_box << true << QStringList{"ask", undo_box}
        << QByteArray("已经完成，共 3 个文件被改名!\n") << 3;
    QTest::newRow("the undo's report")
        << true << "inform" << true << QStringList{"ask", undo_box, "inform"}
        << QByteArray("已经撤销，共 3 个文件恢复了原名!\n") << 0;
    QTest::newRow("the message that no mode was chosen")
        << false << "inform" << false << QStringList{"inform"} << QByteArray() << 0;
  }

  void aSignalWhileABoxIsOpenEndsTheRequestAndSaysOnlyWhatWasRenamed() {
    QFETCH(bool, mode_chosen);
    QFETCH(QString, signalled_box);
    QFETCH(bool, undo);
    QFETCH(QStringList, boxes);
    QFETCH(QByteArray, said);
    QFETCH(int, renamed);
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    testing::TempFolder folder;
    folder.AddFiles({"a.txt", "b.txt", "c.txt"});
    const testing::TWindowControls ui(main_window);
    const auto answer = testing::ChooseWhenOpen(folder.path() + "a.txt");
    QTest::mouseClick(ui.browseButton, Qt::LeftButton);
    QVERIFY2(answer->failure.isEmpty(), qPrintable(answer->failure));
    if (mode_chosen) ui.suffixRadio->setChecked(true);
    ui.suffixField->setText(QStringLiteral("_x"));
    dialogs.answer_undo = undo;
    bool signalled = false;
    dialogs.during_box = [&](const QString& kind) {
      if (kind != signalled_box || signalled) return;
      signalled = true;
      raise(SIGTERM);
      QCoreApplication::processEvents();
    };
    StandardErrorCapture standard_error;
    {
      EndRecorder end(&standard_error);
      QTest::mouseClick(ui.renameButton, Qt::LeftButton);
      QVERIFY(signalled);
      QVERIFY(!end.codes.empty());
      QCOMPARE(end.codes.front(), 128 + SIGTERM);
      // Said before the program ended, inside the box.
      QCOMPARE(end.said_before_the_end, said);
    }
    QStringList opened;
    for (const QString& call : dialogs.calls) opened << call.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(opened, boxes);
    QCOMPARE(standard_error.Text(), said);
    QCOMPARE(RenamedFiles(folder), renamed);
  }

  void aSignalWhileFilesAreRenamedWaitsForTheRequestToSayItsReport() {
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
    StandardErrorCapture standard_error;
    EndRecorder end;
    {
      const TovrelApplication::RequestScope request;
      MainRequestWindow window(main_window, dialogs, QStringLiteral("tovrel"));
      window.SetRunning(true);
      raise(SIGTERM);
      // Between two files the request handles events, the signal's among them.
      window.ProcessMessages();
      QCoreApplication::processEvents();
      QCOMPARE(end.codes, std::vector<int>());
      window.SetRunning(false);
      window.ShowReport("已经完成，共 7 个文件被改名!", nullptr);
      QCOMPARE(dialogs.calls, QStringList());
      QCOMPARE(standard_error.Text(), QByteArray("已经完成，共 7 个文件被改名!\n"));
      QCOMPARE(end.codes, std::vector<int>());
    }
    // The program ends once the request has.
    QCOMPARE(end.codes, std::vector<int>{128 + SIGTERM});
  }

  void theReportAfterASignalIsOneLineAsTheWindowShowsIt_data() {
    QTest::addColumn<int>("cp");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<bool>("signal_while_it_opens");
    QTest::newRow("two lines") << int(TCodePage::cpUtf8) << QByteArray("撤销已停止：\r\n1 个文件")
                               << QByteArray("撤销已停止： 1 个文件\n") << false;
    const QByteArray gbk =
        QByteArray::fromStdString(FromUtf8("已经完成，共 7 个文件被改名!", TCodePage::cpGbk));
    QTest::newRow("GBK, the locale's characters") << int(TCodePage::cpGbk) << gbk << gbk + '\n'
                                                  << false;
    QTest::newRow("a byte that does not decode")
        << int(TCodePage::cpUtf8) << QByteArray("\xFF") + '7' << QByteArray("\\xFF7\n") << false;
    QTest::newRow("a signal while the box is about to open, said once")
        << int(TCodePage::cpUtf8) << QByteArray("已经完成，共 7 个文件被改名!")
        << QByteArray("已经完成，共 7 个文件被改名!\n") << true;
  }

  void theReportAfterASignalIsOneLineAsTheWindowShowsIt() {
    QFETCH(int, cp);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, said);
    QFETCH(bool, signal_while_it_opens);
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    MainWindow main_window(dialogs, file_system, nullptr, static_cast<TCodePage>(cp));
    StandardErrorCapture standard_error;
    EndRecorder end;
    MainRequestWindow window(main_window, dialogs, QStringLiteral("tovrel"));
    window.SetRunning(true);
    window.SetRunning(false);
    if (signal_while_it_opens) {
      // It comes among the events that are handled before the box opens.
      QTimer::singleShot(0, &main_window, [] { raise(SIGTERM); });
    } else {
      raise(SIGTERM);
    }
    window.ShowReport(text.toStdString(), nullptr);
    QCOMPARE(dialogs.calls, QStringList());
    QCOMPARE(standard_error.Text(), said);
    if (signal_while_it_opens) QCOMPARE(end.codes, std::vector<int>{128 + SIGTERM});
  }

  void aSignalToEndTheProgramEndsIt_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, a shutdown") << int(SIGTERM);
    QTest::newRow("SIGHUP, a logout") << int(SIGHUP);
    QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
  }

  void aSignalToEndTheProgramEndsIt() {
    QFETCH(int, signal);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOVREL_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted(5000));
    // Once the program catches the signal (/proc says which signals a process catches), it
    // is about to enter its event loop, where nothing polls.
    const auto catches = [&] {
      QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
      if (!status.open(QIODevice::ReadOnly)) return false;
      for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
          return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
        }
      }
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(catches(), 10000);
    QCOMPARE(program.state(), QProcess::Running);
    kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(5000));
    // It ended by itself, with the status a shell gives a program ended by the signal.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + signal);
  }

 private:
  QString start_directory_;
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  tovrel::testing::PrepareQtTest();
  tovrel::testing::TempFolder home;
  tovrel::g_home = &home;
  tovrel::testing::UseHome(home.path());
  // The program is started as a user might start it, with Qt's own options.
  char reverse[] = "-reverse";
  char style[] = "-style";
  char windows[] = "windows";
  char title[] = "-qwindowtitle";
  char x[] = "X";
  char geometry[] = "-qwindowgeometry";
  char size[] = "120x90+3+4";
  char folder[] = "/tmp";
  char* given[] = {argv[0], reverse, style, windows, title, x, geometry, size, folder, nullptr};
  tovrel::testing::RecordingDialogs dialogs;
  tovrel::TovrelApplication application(9, given, dialogs);
  tovrel::ProgramTest test;
  // The tests send themselves signals to end the program, which QtTest's crash handler
  // would take for a crash.
  std::vector<char*> arguments(argv, argv + argc);
  char no_crash_handler[] = "-nocrashhandler";
  arguments.push_back(no_crash_handler);
  return QTest::qExec(&test, static_cast<int>(arguments.size()), arguments.data());
}

#include "ProgramTest.moc"

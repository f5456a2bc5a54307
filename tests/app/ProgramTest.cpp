// What the program takes from outside: nothing from its command line, even though Qt has
// options of its own that would change the window.

#include <signal.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QtTest>
#include <clocale>

#include "app/TovrelApplication.h"
#include "app/Unit1.h"
#include "platform/PosixFileSystem.h"
#include "tests/app/OpenDialogDriver.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/app/RecordingDialogs.h"
#include "tests/app/WindowControls.h"
#include "tests/support/TempFolder.h"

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

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void qtIsGivenOnlyTheProgramsName() { QCOMPARE(QCoreApplication::arguments().size(), 1); }

  void qtsOwnOptionsChangeNothing() {
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    TForm1 form(dialogs, file_system, nullptr, TCodePage::cpUtf8);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tovrel -- 批量改名软件"));
    QVERIFY(form.size() != QSize(120, 90));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) !=
            0);
  }

  void browsingAndRenamingWriteNothingButTheRenames() {
    testing::RecordingDialogs dialogs;
    PosixFileSystem file_system;
    TForm1 form(dialogs, file_system, nullptr, TCodePage::cpUtf8);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    testing::TempFolder folder;
    folder.AddFiles({"a.txt", "b.txt"});
    const testing::TWindowControls ui(form);
    for (int i = 0; i < 2; ++i) {  // the second browse step opens with the first one's choice
      const auto answer = testing::ChooseWhenOpen(folder.path() + "a.txt");
      QTest::mouseClick(ui.Button2, Qt::LeftButton);
      QVERIFY2(answer->failure.isEmpty(), qPrintable(answer->failure));
    }
    ui.RadioButton2->setChecked(true);
    ui.edtTail->setText(QStringLiteral("_x"));
    QTest::mouseClick(ui.Button1, Qt::LeftButton);
    form.close();
    QCOMPARE(folder.Files().count("a_x.txt"), 1u);
    QCOMPARE(EverythingUnder(QString::fromStdString(g_home->path())), QStringList());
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
  return QTest::qExec(&test, argc, argv);
}

#include "ProgramTest.moc"

// What the program takes from outside: nothing from its command line, even though Qt has
// options of its own that would change the window.

#include <QApplication>
#include <QStyle>
#include <QtTest>
#include <clocale>

#include "app/TovrelApplication.h"
#include "app/Unit1.h"
#include "tests/app/RecordingDialogs.h"

namespace tovrel {
namespace {

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void qtIsGivenOnlyTheProgramsName() { QCOMPARE(QCoreApplication::arguments().size(), 1); }

  void qtsOwnOptionsChangeNothing() {
    testing::RecordingDialogs dialogs;
    TForm1 form(dialogs, nullptr);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tovrel -- 批量改名软件"));
    QVERIFY(form.size() != QSize(120, 90));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) !=
            0);
  }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  std::setlocale(LC_ALL, "");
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

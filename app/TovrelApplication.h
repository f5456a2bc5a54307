#pragma once

#include <QApplication>
#include <functional>

#include "app/Dialogs.h"

class QLocale;
class QTranslator;

namespace tovrel {

// What Qt is given of the command line: the program's name alone.
struct TProgramName {
  explicit TProgramName(char* program);
  int qt_argc = 1;
  char* qt_argv[2];
};

// The application object. The program reads no command line: Qt is given only the
// program's name, so that its own options (-title, -geometry, -style, -reverse, ...) change
// nothing; the environment still applies. Qt's own texts (dialog buttons and messages)
// follow the system's language. An error that escapes an event handler is shown in the
// error box, with the application title as its caption, and the program goes on.
class TovrelApplication : private TProgramName, public QApplication {
 public:
  TovrelApplication(int argc, char** argv, Dialogs& dialogs);

  bool notify(QObject* receiver, QEvent* event) override;

  // Translates Qt's own texts into the language of `locale`, in place of any language
  // before; false, and Qt's English, when Qt has no translation for it.
  bool TranslatePlatformTexts(const QLocale& locale);

  // A signal to end the program (SIGTERM, SIGHUP, SIGINT) ends it with 128 and the signal's
  // number. While a rename request runs, the program waits for it: the request stops
  // between two files by itself and shows its summary. Otherwise every event loop, a
  // dialog's included, ends at once.
  class RequestScope {
   public:
    RequestScope();
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;
  };

  // What ends the program: QCoreApplication::exit with the exit code, unless a test puts
  // something else in its place.
  void SetEndProgram(std::function<void(int code)> end) { end_program_ = std::move(end); }

 private:
  void EndOnStopSignal();

  Dialogs& dialogs_;
  QTranslator* translator_ = nullptr;
  std::function<void(int code)> end_program_ = [](int code) { QCoreApplication::exit(code); };
  int running_requests_ = 0;
};

}  // namespace tovrel

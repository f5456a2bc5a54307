#pragma once

#include <QApplication>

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

 private:
  Dialogs& dialogs_;
  QTranslator* translator_ = nullptr;
};

}  // namespace tovrel

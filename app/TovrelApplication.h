#pragma once

#include <QApplication>
#include <functional>
#include <string>

#include "app/Dialogs.h"
#include "app/Translation.h"

class QLocale;

namespace tovrel {

// What Qt is given of the command line: the program's name alone.
struct TProgramName {
  explicit TProgramName(char* program);
  int qt_argc = 1;
  char* qt_argv[2];
};

// The application object. Qt is given only the program's name, so that its own options
// (-title, -geometry, -style, -reverse, ...) change nothing; the environment still applies.
// The program's one argument, a file to open, is read apart (SampleFromCommandLine). Qt's own texts
// (dialog buttons and messages) follow the system's language. An error that escapes an event
// handler is shown in the error box, with the application title as its caption, and the program
// goes on.
class TovrelApplication : private TProgramName, public QApplication {
 public:
  TovrelApplication(int argc, char** argv, Dialogs& dialogs);

  bool notify(QObject* receiver, QEvent* event) override;

  // Translates Qt's own texts, and the open dialog's that Qt leaves out, into the language
  // of `locale`, in place of any language before; false, and Qt's English, when Qt has no
  // translation for it.
  bool TranslatePlatformTexts(const QLocale& locale);

  // A signal to end the program (SIGTERM, SIGHUP, SIGINT) ends it at once with 128 and the
  // signal's number, whatever box or dialog is open, and nothing more is shown or asked.
  // Only while files are renamed does it wait: the request stops after the file being
  // renamed (never inside a rename of two steps), says its report on standard error
  // instead of showing it, and the program ends when the request returns. A RequestScope
  // spans one rename request.
  class RequestScope {
   public:
    RequestScope();
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;
  };

  // Files are renamed (a batch or an undo) from SetRenaming(true) until SetRenaming(false).
  static void SetRenaming(bool renaming);

  // The report of a batch or an undo, from just before its box opens until the box has
  // closed: a signal that ends the program meanwhile says `line` on standard error first,
  // for a box that nobody will read.
  class ReportScope {
   public:
    // `line` is one line of text for standard error, without its line break; an empty one
    // says nothing.
    explicit ReportScope(std::string line);
    ~ReportScope();
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

    // Writes the line to standard error, unless it has been written.
    void Say();

   private:
    std::string line_;
    bool said_ = false;
  };

  // What ends the program: the process ends at once with the exit code, unless a test puts
  // something else in its place.
  void SetEndProgram(std::function<void(int code)> end) { end_program_ = std::move(end); }

 private:
  // Ends the process without returning: a box's event loop that was merely told to end
  // would go on to the code after it, which may open the next box, and the start-up
  // warning's would go on to open the window.
  [[noreturn]] static void EndProcess(int code);
  static TovrelApplication* Instance();
  void EndOnStopSignal();

  Dialogs& dialogs_;
  Translation translation_;
  std::function<void(int code)> end_program_ = EndProcess;
  bool renaming_ = false;
  ReportScope* report_ = nullptr;
};

}  // namespace tovrel

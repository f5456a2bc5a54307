#pragma once

#include <QApplication>

#include "app/Dialogs.h"

namespace tovrel {

// The application object. An error that escapes an event handler is shown in the error
// box, with the application title as its caption, and the program goes on.
class TovrelApplication : public QApplication {
 public:
  TovrelApplication(int& argc, char** argv, Dialogs& dialogs);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Dialogs& dialogs_;
};

}  // namespace tovrel

#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <string>

namespace tovrel::testing {

// What every Qt test program does before it makes its application object: the window runs
// on Qt's offscreen platform when there is no display, and the locale is the user's, as
// the program's own entry sets it.
inline void PrepareQtTest() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  std::setlocale(LC_ALL, "");
}

// Makes `home` (a folder ending in '/') the user's home and the home of every file Qt or
// a library might write for the user, so that a test can see whether anything was written.
inline void UseHome(const std::string& home) {
  for (const char* variable :
       {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    qputenv(variable, QByteArray::fromStdString(home));
  }
}

}  // namespace tovrel::testing

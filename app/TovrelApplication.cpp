#include "app/TovrelApplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "platform/Process.h"
#include "util/ShellText.h"

namespace tovrel {

TProgramName::TProgramName(char* program) : qt_argv{program, nullptr} {
  static char unnamed[] = "tovrel";
  if (qt_argv[0] == nullptr) qt_argv[0] = unnamed;
}

TovrelApplication::TovrelApplication(int argc, char** argv, Dialogs& dialogs)
    : TProgramName(argc > 0 ? argv[0] : nullptr),
      QApplication(TProgramName::qt_argc, TProgramName::qt_argv),
      dialogs_(dialogs) {
  setApplicationName(QString::fromStdString(ApplicationTitle(ModulePath())));
  TranslatePlatformTexts(QLocale::system());
}

bool TovrelApplication::TranslatePlatformTexts(const QLocale& locale) {
  if (translator_ != nullptr) {
    removeTranslator(translator_);
    delete translator_;
    translator_ = nullptr;
  }
  auto* translator = new QTranslator(this);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  installTranslator(translator);
  translator_ = translator;
  return true;
}

bool TovrelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    dialogs_.ShowError(applicationName(), QString::fromStdString(ErrorBoxText(error.what())));
  } catch (...) {
    dialogs_.ShowError(applicationName(), QString::fromStdString(ErrorBoxText("Unknown error")));
  }
  return false;
}

}  // namespace tovrel

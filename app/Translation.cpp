#include "app/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tovrel {

Translation::~Translation() {
  Unload();
}

bool Translation::Load(const QLocale& locale) {
  Unload();
  // The translator installed last is asked first: Qt's own, where it has a text, comes
  // before the supplement.
  own_installed_ = own_.load(locale, QStringLiteral("tovrel"), QStringLiteral("_"),
                             QStringLiteral(":/translations")) &&
                   QCoreApplication::installTranslator(&own_);
  qt_installed_ = qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                  QCoreApplication::installTranslator(&qt_);
  return qt_installed_;
}

void Translation::Unload() {
  if (qt_installed_) QCoreApplication::removeTranslator(&qt_);
  if (own_installed_) QCoreApplication::removeTranslator(&own_);
  qt_installed_ = false;
  own_installed_ = false;
}

}  // namespace tovrel

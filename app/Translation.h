#pragma once

#include <QTranslator>

class QLocale;

namespace tovrel {

// The program's translation into one language, installed while the object lives: Qt's own
// texts (qtbase: the dialogs' and the boxes' buttons, messages and column titles) and the
// program's own supplement of the open dialog's texts that Qt's translation of the language
// leaves in English (the type "Folder" in Chinese). Without one, the texts are English.
class Translation {
 public:
  Translation() = default;
  ~Translation();
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;

  // Installs the translation of `locale` in place of the one installed before; false, and
  // Qt's English, when Qt has no translation for the language.
  bool Load(const QLocale& locale);

 private:
  void Unload();

  QTranslator qt_;
  QTranslator own_;
  bool qt_installed_ = false;
  bool own_installed_ = false;
};

}  // namespace tovrel

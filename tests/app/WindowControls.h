#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QWidget>
#include <QtGlobal>

namespace tovrel::testing {

// The control of `window` with the object name `name`, as the window's layout names it.
template <typename T>
T* Control(const QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("the window has no %s", name);
  return control;
}

// The main window's controls, found by the object names of its layout, as a user's
// assistive technology finds them: a test reaches nothing else of the window.
struct TWindowControls {
  explicit TWindowControls(const QWidget& window)
      : sampleField(Control<QLineEdit>(window, "sampleField")),
        folderField(Control<QLineEdit>(window, "folderField")),
        extensionField(Control<QLineEdit>(window, "extensionField")),
        prefixField(Control<QLineEdit>(window, "prefixField")),
        suffixField(Control<QLineEdit>(window, "suffixField")),
        findField(Control<QLineEdit>(window, "findField")),
        replaceField(Control<QLineEdit>(window, "replaceField")),
        renameButton(Control<QPushButton>(window, "renameButton")),
        browseButton(Control<QPushButton>(window, "browseButton")),
        serialRadio(Control<QRadioButton>(window, "serialRadio")),
        suffixRadio(Control<QRadioButton>(window, "suffixRadio")),
        replaceRadio(Control<QRadioButton>(window, "replaceRadio")),
        modeHeading(Control<QLabel>(window, "modeHeading")),
        homepageLink(Control<QLabel>(window, "homepageLink")),
        statusLabel(Control<QLabel>(window, "statusLabel")),
        content(Control<QWidget>(window, "content")),
        scrollArea(Control<QScrollArea>(window, "scrollArea")) {}

  QLineEdit* sampleField;
  QLineEdit* folderField;
  QLineEdit* extensionField;
  QLineEdit* prefixField;
  QLineEdit* suffixField;
  QLineEdit* findField;
  QLineEdit* replaceField;
  QPushButton* renameButton;
  QPushButton* browseButton;
  QRadioButton* serialRadio;
  QRadioButton* suffixRadio;
  QRadioButton* replaceRadio;
  QLabel* modeHeading;
  QLabel* homepageLink;
  QLabel* statusLabel;
  QWidget* content;
  QScrollArea* scrollArea;
};

}  // namespace tovrel::testing

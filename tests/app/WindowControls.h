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
      : edtFile(Control<QLineEdit>(window, "edtFile")),
        Edit1(Control<QLineEdit>(window, "Edit1")),
        Edit2(Control<QLineEdit>(window, "Edit2")),
        edtHead(Control<QLineEdit>(window, "edtHead")),
        edtTail(Control<QLineEdit>(window, "edtTail")),
        edtFind(Control<QLineEdit>(window, "edtFind")),
        edtReplace(Control<QLineEdit>(window, "edtReplace")),
        Button1(Control<QPushButton>(window, "Button1")),
        Button2(Control<QPushButton>(window, "Button2")),
        RadioButton1(Control<QRadioButton>(window, "RadioButton1")),
        RadioButton2(Control<QRadioButton>(window, "RadioButton2")),
        RadioButton3(Control<QRadioButton>(window, "RadioButton3")),
        Label6(Control<QLabel>(window, "Label6")),
        Label9(Control<QLabel>(window, "Label9")),
        lblTips(Control<QLabel>(window, "lblTips")),
        content(Control<QWidget>(window, "content")),
        scrollArea(Control<QScrollArea>(window, "scrollArea")) {}

  QLineEdit* edtFile;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* edtHead;
  QLineEdit* edtTail;
  QLineEdit* edtFind;
  QLineEdit* edtReplace;
  QPushButton* Button1;
  QPushButton* Button2;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QLabel* Label6;
  QLabel* Label9;
  QLabel* lblTips;
  QWidget* content;
  QScrollArea* scrollArea;
};

}  // namespace tovrel::testing

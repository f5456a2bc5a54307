#include "app/Dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace tovrel {
namespace {

// A box with one OK button, which Enter and Esc both press.
void ShowOkBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
               const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace

void MessageBoxDialogs::Inform(QWidget* owner, const QString& caption, const QString& text) {
  ShowOkBox(owner, QMessageBox::NoIcon, caption, text);
}

bool MessageBoxDialogs::Ask(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::ShowError(const QString& caption, const QString& text) {
  ShowOkBox(nullptr, QMessageBox::Critical, caption, text);
}

void MessageBoxDialogs::Warn(const QString& caption, const QString& text) {
  ShowOkBox(nullptr, QMessageBox::Warning, caption, text);
}

}  // namespace tovrel

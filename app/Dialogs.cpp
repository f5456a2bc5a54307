#include "app/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <exception>

#include "app/BoxFont.h"
#include "app/DetailsBox.h"
#include "util/ShellText.h"

namespace tovrel {
namespace {

// A box with one OK button, which Enter and Esc both press. It stands in the middle of its
// owner's screen rather than over its owner, which it still keeps disabled.
class OkBox : public DetailsBox {
 public:
  OkBox(QWidget* owner, Icon icon, const QString& caption, const QString& text)
      : DetailsBox(owner, icon, caption, text, QMessageBox::Ok) {
    setFont(BoxFont(QApplication::font(this)));
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    // QMessageBox sizes itself here and centres itself over its owner.
    QMessageBox::showEvent(event);
    QRect placed = frameGeometry();
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
  }
};

}  // namespace

void ShowCaughtError(Dialogs& dialogs, const QString& caption) {
  try {
    throw;
  } catch (const std::exception& error) {
    dialogs.ShowError(caption, QString::fromStdString(ErrorBoxText(error.what())));
  } catch (...) {
    dialogs.ShowError(caption, QString::fromStdString(ErrorBoxText("Unknown error")));
  }
}

void MessageBoxDialogs::Inform(QWidget* owner, const QString& caption, const QString& text) {
  OkBox(owner, QMessageBox::NoIcon, caption, text).exec();
}

void MessageBoxDialogs::InformWithDetails(QWidget* owner, const QString& caption,
                                          const QString& text, DetailsModel& details) {
  OkBox box(owner, QMessageBox::NoIcon, caption, text);
  box.SetDetails(&details);
  box.exec();
}

bool MessageBoxDialogs::InformWithUndo(QWidget* owner, const QString& caption, const QString& text,
                                       const QString& undo, DetailsModel* details) {
  OkBox box(owner, QMessageBox::NoIcon, caption, text);
  // The details button comes first, so that it is told apart from the undo button.
  box.SetDetails(details);
  QPushButton* undo_button = box.addButton(undo, QMessageBox::ActionRole);
  undo_button->setObjectName(QStringLiteral("undoButton"));
  box.exec();
  return box.clickedButton() == undo_button;
}

bool MessageBoxDialogs::Ask(QWidget* owner, const QString& caption, const QString& text,
                            DetailsModel* details) {
  DetailsBox box(owner, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
  box.setFont(BoxFont(QApplication::font(&box)));
  box.setDefaultButton(QMessageBox::Yes);
  box.SetDetails(details);
  return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::ShowError(const QString& caption, const QString& text) {
  OkBox(nullptr, QMessageBox::Critical, caption, text).exec();
}

void MessageBoxDialogs::Warn(const QString& caption, const QString& text) {
  OkBox(nullptr, QMessageBox::Warning, caption, text).exec();
}

}  // namespace tovrel

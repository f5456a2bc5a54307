#include "app/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <exception>

#include "app/BoxFont.h"
#include "util/ShellText.h"

namespace tovrel {
namespace {

// A box with one OK button, which Enter and Esc both press. It stands in the middle of its
// owner's screen rather than over its owner, which it still keeps disabled.
class OkBox : public QMessageBox {
 public:
  OkBox(QWidget* owner, Icon icon, const QString& caption, const QString& text)
      : QMessageBox(icon, caption, text, QMessageBox::Ok, owner) {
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

// Gives `box` Qt's own "Show Details..." button, in the user's language, whose area shows
// what `details` makes. It is made when the button is first pressed (by mouse, key or
// assistive technology, all of which press it before they click it), before Qt shows the
// area. `made` outlives the box and the box's connections.
void AddDetails(QMessageBox& box, const std::function<QString()>& details, bool& made) {
  if (!details) return;
  box.setDetailedText(QStringLiteral(" "));
  for (QAbstractButton* button : box.buttons()) {
    if (box.buttonRole(button) != QMessageBox::ActionRole) continue;
    QObject::connect(button, &QAbstractButton::pressed, &box, [&box, &details, &made] {
      if (made) return;
      made = true;
      const QString shown = details();
      if (!shown.isEmpty()) box.setDetailedText(shown);
    });
  }
}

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
                                          const QString& text,
                                          const std::function<QString()>& details) {
  bool made = false;
  OkBox box(owner, QMessageBox::NoIcon, caption, text);
  AddDetails(box, details, made);
  box.exec();
}

bool MessageBoxDialogs::InformWithUndo(QWidget* owner, const QString& caption, const QString& text,
                                       const QString& undo,
                                       const std::function<QString()>& details) {
  bool made = false;
  OkBox box(owner, QMessageBox::NoIcon, caption, text);
  // The details button comes first, so that it is told apart from the undo button.
  AddDetails(box, details, made);
  QPushButton* undo_button = box.addButton(undo, QMessageBox::ActionRole);
  undo_button->setObjectName(QStringLiteral("undoButton"));
  box.exec();
  return box.clickedButton() == undo_button;
}

bool MessageBoxDialogs::Ask(QWidget* owner, const QString& caption, const QString& text,
                            const std::function<QString()>& details) {
  // Whether the details have been made: it outlives the box and the box's connections.
  bool made = false;
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
  box.setFont(BoxFont(QApplication::font(&box)));
  box.setDefaultButton(QMessageBox::Yes);
  AddDetails(box, details, made);
  return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::ShowError(const QString& caption, const QString& text) {
  OkBox(nullptr, QMessageBox::Critical, caption, text).exec();
}

void MessageBoxDialogs::Warn(const QString& caption, const QString& text) {
  OkBox(nullptr, QMessageBox::Warning, caption, text).exec();
}

}  // namespace tovrel

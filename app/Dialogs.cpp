#include "app/Dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace tovrel {
namespace {

// A box with one OK button, which Enter and Esc both press. It stands in the middle of its
// owner's screen rather than over its owner, which it still keeps disabled.
class OkBox : public QMessageBox {
 public:
  OkBox(QWidget* owner, Icon icon, const QString& caption, const QString& text)
      : QMessageBox(icon, caption, text, QMessageBox::Ok, owner) {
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

void MessageBoxDialogs::Inform(QWidget* owner, const QString& caption, const QString& text) {
  OkBox(owner, QMessageBox::NoIcon, caption, text).exec();
}

bool MessageBoxDialogs::InformWithUndo(QWidget* owner, const QString& caption, const QString& text,
                                       const QString& undo) {
  OkBox box(owner, QMessageBox::NoIcon, caption, text);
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
  box.setDefaultButton(QMessageBox::Yes);
  if (details) {
    // Qt's own "Show Details..." button, in the user's language, opens the list of new
    // names. The list is made when the button is first pressed (by mouse, key or assistive
    // technology, all of which press it before they click it), before Qt shows the area.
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
  return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::ShowError(const QString& caption, const QString& text) {
  OkBox(nullptr, QMessageBox::Critical, caption, text).exec();
}

void MessageBoxDialogs::Warn(const QString& caption, const QString& text) {
  OkBox(nullptr, QMessageBox::Warning, caption, text).exec();
}

}  // namespace tovrel

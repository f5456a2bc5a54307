#pragma once

#include <QString>

class QWidget;

namespace tovrel {

class DetailsModel;

// The program's modal boxes. The window and the program entry open them only through this
// class, so that tests can answer them without a person.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The information message: no icon, one OK button that Enter and Esc both press.
  virtual void Inform(QWidget* owner, const QString& caption, const QString& text) = 0;
  // The information message with Qt's "Show Details..." button, which opens a view of
  // `details`.
  virtual void InformWithDetails(QWidget* owner, const QString& caption, const QString& text,
                                 DetailsModel& details) = 0;
  // The information message with a second button `undo` beside OK, and details when
  // `details` is given; true when undo was pressed. OK stays the button that Enter and Esc
  // press.
  virtual bool InformWithUndo(QWidget* owner, const QString& caption, const QString& text,
                              const QString& undo, DetailsModel* details) = 0;
  // The yes/no question with the question icon, Yes the default; true for Yes. `details`,
  // when given, is what the box's details show when the user opens them; nothing is asked of
  // it before.
  virtual bool Ask(QWidget* owner, const QString& caption, const QString& text,
                   DetailsModel* details) = 0;
  // The box for an error that escaped an event handler: the critical icon, one OK button.
  virtual void ShowError(const QString& caption, const QString& text) = 0;
  // The start-up warning: the warning icon, one OK button, no owner.
  virtual void Warn(const QString& caption, const QString& text) = 0;
};

// Shows the exception being handled in the error box of `dialogs`, with `caption`: to be
// called from a catch block only.
void ShowCaughtError(Dialogs& dialogs, const QString& caption);

// The boxes as QMessageBoxes.
class MessageBoxDialogs : public Dialogs {
 public:
  void Inform(QWidget* owner, const QString& caption, const QString& text) override;
  void InformWithDetails(QWidget* owner, const QString& caption, const QString& text,
                         DetailsModel& details) override;
  bool InformWithUndo(QWidget* owner, const QString& caption, const QString& text,
                      const QString& undo, DetailsModel* details) override;
  bool Ask(QWidget* owner, const QString& caption, const QString& text,
           DetailsModel* details) override;
  void ShowError(const QString& caption, const QString& text) override;
  void Warn(const QString& caption, const QString& text) override;
};

}  // namespace tovrel

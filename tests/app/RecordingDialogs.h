#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/Dialogs.h"

namespace tovrel::testing {

// Boxes that open nothing: each call is recorded as "kind|caption|text", the question is
// answered with `answer_yes`, and `during_box` runs inside each box, as a person would act
// while it is open.
class RecordingDialogs : public Dialogs {
 public:
  QStringList calls;
  bool answer_yes = true;
  bool answer_undo = false;
  QStringList details_of_questions;
  QStringList details_of_reports;  // of each report that had details, and each summary
  std::function<void(const QString& kind)> during_box;

  void Inform(QWidget*, const QString& caption, const QString& text) override {
    Record("inform", caption, text);
  }
  void InformWithDetails(QWidget*, const QString& caption, const QString& text,
                         const std::function<QString()>& details) override {
    details_of_reports << details();
    Record("inform", caption, text);
  }
  bool InformWithUndo(QWidget*, const QString& caption, const QString& text, const QString& undo,
                      const std::function<QString()>& details) override {
    details_of_reports << (details ? details() : QString());
    Record("inform+" + undo, caption, text);
    return answer_undo;
  }
  bool Ask(QWidget*, const QString& caption, const QString& text,
           const std::function<QString()>& details) override {
    details_of_questions << (details ? details() : QString());
    Record("ask", caption, text);
    return answer_yes;
  }
  void ShowError(const QString& caption, const QString& text) override {
    Record("error", caption, text);
  }
  void Warn(const QString& caption, const QString& text) override { Record("warn", caption, text); }

 private:
  void Record(const QString& kind, const QString& caption, const QString& text) {
    calls << kind + "|" + caption + "|" + text;
    if (during_box) during_box(kind);
  }
};

}  // namespace tovrel::testing

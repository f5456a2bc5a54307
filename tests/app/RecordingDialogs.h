#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/DetailsModel.h"
#include "app/Dialogs.h"

namespace tovrel::testing {

// Boxes that open nothing: each call is recorded as "kind|caption|text", the question is
// answered with `answer_yes`, and `during_box` runs inside each box, as a person would act
// while it is open. With `real_boxes` the question and the reports open as those boxes do,
// for the test to answer; their details are then not recorded.
class RecordingDialogs : public Dialogs {
 public:
  QStringList calls;
  bool answer_yes = true;
  bool answer_undo = false;
  QStringList details_of_questions;
  QStringList details_of_reports;  // of each report that had details, and each summary
  std::function<void(const QString& kind)> during_box;
  Dialogs* real_boxes = nullptr;

  void Inform(QWidget*, const QString& caption, const QString& text) override {
    Record("inform", caption, text);
  }
  void InformWithDetails(QWidget* owner, const QString& caption, const QString& text,
                         DetailsModel& details) override {
    details_of_reports << Lines(real_boxes ? nullptr : &details);
    Record("inform", caption, text);
    if (real_boxes) real_boxes->InformWithDetails(owner, caption, text, details);
  }
  bool InformWithUndo(QWidget* owner, const QString& caption, const QString& text,
                      const QString& undo, DetailsModel* details) override {
    details_of_reports << Lines(real_boxes ? nullptr : details);
    Record("inform+" + undo, caption, text);
    if (real_boxes) return real_boxes->InformWithUndo(owner, caption, text, undo, details);
    return answer_undo;
  }
  bool Ask(QWidget* owner, const QString& caption, const QString& text,
           DetailsModel* details) override {
    details_of_questions << Lines(real_boxes ? nullptr : details);
    Record("ask", caption, text);
    if (real_boxes) return real_boxes->Ask(owner, caption, text, details);
    return answer_yes;
  }
  void ShowError(const QString& caption, const QString& text) override {
    Record("error", caption, text);
  }
  void Warn(const QString& caption, const QString& text) override { Record("warn", caption, text); }

  // Every row of `details` as the box's view shows it, one line a row: "old → new", or
  // "old（why）" for a file that keeps its name; "" for none.
  static QString Lines(DetailsModel* details) {
    QStringList lines;
    for (int row = 0; details != nullptr && row < details->rowCount(); ++row) {
      QString cells[3];
      for (int section = 0; section < details->columnCount(); ++section) {
        cells[details->column(section)] = details->index(row, section).data().toString();
      }
      lines << (cells[dcReason].isEmpty() ? cells[dcName] + " → " + cells[dcNewName]
                                          : cells[dcName] + "（" + cells[dcReason] + "）");
    }
    return lines.join('\n');
  }

 private:
  void Record(const QString& kind, const QString& caption, const QString& text) {
    calls << kind + "|" + caption + "|" + text;
    if (during_box) during_box(kind);
  }
};

}  // namespace tovrel::testing

#pragma once

// Answers an OpenFileDialog that the code under test opens with exec(), as a person would:
// by typing into its file-name box and pressing Enter. Arm the answer, then do what opens
// the dialog:
//
//   auto answer = testing::ChooseWhenOpen(folder.path() + "\xC4\xE3.txt");
//   QTest::mouseClick(ui().browseButton, Qt::LeftButton);
//   QVERIFY2(answer->failure.isEmpty(), qPrintable(answer->failure));
//
// Every answer ends the dialog: one that refuses what was typed is cancelled, and one that
// never opens is given up after a while, so that a failing test fails instead of hanging.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/OpenFileDialog.h"
#include "app/TextBridge.h"

namespace tovrel::testing {

struct TDialogAnswer {
  bool opened = false;
  // Empty when the dialog did what was asked; else what went wrong, for the test's message.
  QString failure;
};

// The OpenFileDialog that is open now, or null.
inline OpenFileDialog* OpenDialogNow() {
  if (auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget())) {
    if (dialog->isVisible()) return dialog;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<OpenFileDialog*>(window);
    if (dialog != nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

inline QLineEdit* FileNameBox(const OpenFileDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// What the file-name box shows.
inline QString FileNameText(const OpenFileDialog& dialog) {
  const QLineEdit* box = FileNameBox(dialog);
  return box != nullptr ? box->text() : QString();
}

// The warning box that the dialog showed for what was typed.
struct TWarning {
  bool shown = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
};

inline TWarning WarningOf(const QMessageBox& box) {
  return {true, box.icon(), box.windowTitle(), box.text()};
}

// Types `text` into the file-name box in place of what it held, a key for each character,
// as a person types it.
inline void TypeIntoBox(QLineEdit& box, const QString& text) {
  box.setFocus();
  box.selectAll();
  if (text.isEmpty()) QTest::keyClick(&box, Qt::Key_Delete);
  // One key event for each character: QTest::keyClicks cannot type Chinese characters.
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString character(text[i]);
    if (text[i].isHighSurrogate() && i + 1 < text.size()) character += text[++i];
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, character, Qt::NoModifier);
  }
}

// Types `text` into the file-name box and presses Enter. A warning box that the dialog
// shows for it is closed, and what it said returned.
inline TWarning TypeAndEnter(OpenFileDialog& dialog, const QString& text) {
  auto warning = std::make_shared<TWarning>();
  QLineEdit* box = FileNameBox(dialog);
  if (box == nullptr) return *warning;
  // The warning box runs its own event loop inside the key press; this timer fires there.
  auto pending = std::make_shared<bool>(true);
  QTimer::singleShot(0, &dialog, [pending, warning] {
    if (!*pending) return;
    if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *warning = WarningOf(*shown);
      shown->done(QMessageBox::Ok);
    }
  });
  TypeIntoBox(*box, text);
  QTest::keyClick(box, Qt::Key_Return);
  *pending = false;
  return *warning;
}

// Closes every message box that opens while it lives, whenever and from wherever it opens
// (a box the dialog shows on its own once it is up, or one inside a click), and keeps what
// each said.
class BoxCloser {
 public:
  BoxCloser() {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen_.push_back(WarningOf(*box));
        box->done(QMessageBox::Ok);
      }
    });
    timer_.start(10);
  }
  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;

  const std::vector<TWarning>& seen() const { return seen_; }

 private:
  QTimer timer_;
  std::vector<TWarning> seen_;
};

// Waits until an OpenFileDialog is open, then does `act` to it; a dialog still open
// afterwards is cancelled. Gives up after `timeout_ms` when no dialog opens.
inline std::shared_ptr<TDialogAnswer> WhenOpen(
    std::function<void(OpenFileDialog&, TDialogAnswer&)> act, int timeout_ms = 5000) {
  auto answer = std::make_shared<TDialogAnswer>();
  auto* timer = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    OpenFileDialog* dialog = OpenDialogNow();
    if (dialog == nullptr) {
      if (clock->elapsed() < timeout_ms) return;
      answer->failure = QStringLiteral("the dialog never opened");
    }
    timer->stop();
    timer->deleteLater();
    if (dialog == nullptr) return;
    answer->opened = true;
    act(*dialog, *answer);
    if (dialog->isVisible()) {
      if (answer->failure.isEmpty()) answer->failure = QStringLiteral("the dialog stayed open");
      dialog->reject();
    }
  });
  timer->start(10);
  return answer;
}

// Chooses exactly the file `path_bytes` (an absolute path of bytes): enters its folder as
// far as it can be typed as text, then each further folder and at last the file by the
// text the dialog shows for it (which picks another entry only when that text, read as
// typed bytes, is the other entry's name).
inline std::shared_ptr<TDialogAnswer> ChooseWhenOpen(const std::string& path_bytes) {
  return WhenOpen([path_bytes](OpenFileDialog& dialog, TDialogAnswer& answer) {
    const TCodePage cp = dialog.code_page();
    std::vector<std::string> parts;
    for (std::size_t start = 1; start <= path_bytes.size();) {
      std::size_t end = path_bytes.find('/', start);
      if (end == std::string::npos) end = path_bytes.size();
      if (end > start) parts.push_back(path_bytes.substr(start, end - start));
      start = end + 1;
    }
    if (path_bytes.empty() || path_bytes.front() != '/' || parts.empty()) {
      answer.failure = QStringLiteral("not an absolute path of a file");
      return;
    }
    // The longest leading run of folders whose text turns back into the same bytes is
    // typed as one absolute path; the rest is entered one shown name at a time.
    std::string typed_folder = "/";
    std::size_t next = 0;
    for (; next + 1 < parts.size(); ++next) {
      const std::string longer = typed_folder + parts[next] + "/";
      if (Bytes(OpenFileDialog::ShownName(longer, cp), cp) != longer) break;
      typed_folder = longer;
    }
    struct Step {
      QString text;
      std::string leads_to;  // the folder it enters; empty for the file itself
    };
    std::vector<Step> steps = {{OpenFileDialog::ShownName(typed_folder, cp), typed_folder}};
    std::string folder = typed_folder;
    for (; next + 1 < parts.size(); ++next) {
      folder += parts[next] + "/";
      steps.push_back({OpenFileDialog::ShownName(parts[next], cp), folder});
    }
    steps.push_back({OpenFileDialog::ShownName(parts.back(), cp), std::string()});
    for (const Step& step : steps) {
      const TWarning warning = TypeAndEnter(dialog, step.text);
      if (warning.shown) {
        answer.failure = QStringLiteral("refused %1: %2").arg(step.text, warning.text);
        return;
      }
      if (!step.leads_to.empty() && dialog.Folder() != step.leads_to) {
        answer.failure = QStringLiteral("%1 did not lead to %2")
                             .arg(step.text, OpenFileDialog::ShownName(step.leads_to, cp));
        return;
      }
    }
    if (dialog.isVisible()) {
      answer.failure = QStringLiteral("the dialog did not take %1").arg(steps.back().text);
    } else if (dialog.ChosenPath() != path_bytes) {
      answer.failure = QStringLiteral("the dialog chose %1")
                           .arg(OpenFileDialog::ShownName(dialog.ChosenPath(), cp));
    }
  });
}

// Cancels the dialog once it is open.
inline std::shared_ptr<TDialogAnswer> CancelWhenOpen() {
  return WhenOpen([](OpenFileDialog& dialog, TDialogAnswer&) { dialog.reject(); });
}

}  // namespace tovrel::testing

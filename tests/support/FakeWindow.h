#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rename/DetailRows.h"
#include "rename/RequestWindow.h"
#include "rename/Texts.h"

namespace tovrel::testing {

// A window without a screen: fields and the selected mode are set by the test, the
// question is answered by `answer_yes`, and everything the request does to the window is
// recorded in the order it happens.
class FakeWindow : public RequestWindow {
 public:
  // An input without a value is one whose typed text the code page cannot hold.
  std::map<TRequestInput, std::optional<std::string>> fields;
  std::optional<TRenameMode> selected;
  bool answer_yes = true;
  // Whether the user opens the question's details, which makes them.
  bool open_details = true;
  // Whether the summary's undo button is pressed, and what happens while it is shown.
  bool answer_undo = false;
  std::function<void()> on_offer_undo;
  // Runs on every pump, after it is recorded; a test may throw from it.
  std::function<void()> on_pump;
  // What StopRequested answers: the program has been asked to end.
  bool stop_requested = false;
  // What CancelRequested answers: the user asked the running batch or undo to stop.
  bool cancel_requested = false;

  std::vector<std::string> messages;
  std::vector<std::string> status_texts;
  std::vector<std::string> questions;
  std::vector<std::string> captions;
  std::vector<std::string> details;      // of each question, "" when not opened
  std::vector<std::string> undo_offers;  // the summaries that offered an undo
  // The details of each report and summary, "" where it had none.
  std::vector<std::string> report_details;
  bool running = false;
  bool status_visible = false;
  int times_shown = 0;
  int pumps = 0;
  // "show", "hide", "status", "message", "ask", "undo?", "run", "ran" and "pump", in order.
  std::vector<std::string> events;

  // Fills the window as a user would for a batch of `mode` in `folder` over `extension`:
  // `typed` is the prefix, the suffix or the find text, as the mode asks.
  void Fill(TRenameMode mode, const std::string& folder, const std::string& extension,
            const std::string& typed, const std::string& replacement = "") {
    selected = mode;
    fields = {{riFolder, folder}, {riExtension, extension}, {riReplaceText, replacement}};
    fields[mode == rmSerialNumber ? riPrefix : mode == rmAddSuffix ? riSuffix : riFindText] = typed;
  }

  std::optional<std::string> InputText(TRequestInput input) override {
    const auto found = fields.find(input);
    return found == fields.end() ? std::string() : found->second;
  }
  std::optional<TRenameMode> ChosenMode() override { return selected; }
  void SetStatusText(const std::string& text) override {
    events.push_back("status");
    status_texts.push_back(text);
  }
  void SetStatusVisible(bool visible) override {
    events.push_back(visible ? "show" : "hide");
    if (visible) ++times_shown;
    status_visible = visible;
  }
  void ShowMessage(const std::string& text) override {
    events.push_back("message");
    messages.push_back(text);
  }
  bool AskYesNo(const std::string& text, const std::string& caption,
                TDetailRows* question_details) override {
    events.push_back("ask");
    questions.push_back(text);
    captions.push_back(caption);
    details.push_back(open_details ? Text(question_details) : "");
    return answer_yes;
  }
  void ShowReport(const std::string& text, TDetailRows* rows) override {
    events.push_back("message");
    messages.push_back(text);
    report_details.push_back(Text(rows));
  }
  bool OfferUndo(const std::string& text, const std::string& undo, TDetailRows* rows) override {
    events.push_back("undo?");
    undo_offers.push_back(text + "|" + undo);
    messages.push_back(text);
    report_details.push_back(Text(rows));
    if (on_offer_undo) on_offer_undo();
    return answer_undo;
  }
  void SetRunning(bool is_running) override {
    events.push_back(is_running ? "run" : "ran");
    running = is_running;
    // A stop asked of one run is not asked of the next, as in the real window.
    cancel_requested = false;
  }
  void ProcessMessages() override {
    events.push_back("pump");
    ++pumps;
    if (on_pump) on_pump();
  }
  bool StopRequested() override { return stop_requested; }
  bool CancelRequested() override { return cancel_requested; }

  // Every row of `rows` as a line, "old → new" or "old（why）", the lines separated by CR LF;
  // "" for none.
  static std::string Text(TDetailRows* rows) {
    std::string text;
    for (std::size_t i = 0; rows != nullptr && i < rows->size(); ++i) {
      if (i > 0) text += kLineBreak;
      text += DetailLine(rows->Row(i), TTexts());
    }
    return text;
  }
};

}  // namespace tovrel::testing

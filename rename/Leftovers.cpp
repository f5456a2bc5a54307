#include "rename/Leftovers.h"

#include <memory>
#include <optional>
#include <utility>

#include "rename/BatchRecord.h"
#include "rename/FailureRows.h"
#include "util/TemporaryName.h"

namespace tovrel {
namespace {

// Gives the leftover its old name or, where that is taken, a recovery name of its own.
TRenameOutcome PutBack(Folder& folder, const TLeftover& leftover) {
  TRenameOutcome outcome = folder.RenameFile(leftover.name, leftover.old_name, kAnyFile);
  for (unsigned number = 1;
       (outcome.result == rrNameTaken || outcome.result == rrCaseTwin) && number < 100; ++number) {
    const std::string other = RecoveryName(leftover.old_name, number);
    outcome = folder.RenameFile(leftover.name, other, kAnyFile);
    if (outcome.result == rrRenamed) {
      outcome.result = rrRecoveryName;
      outcome.recovery_name = other;
    }
  }
  return outcome;
}

// The question's details: each leftover under its temporary name, and the name it gets back.
class TLeftoverRows : public TDetailRows {
 public:
  explicit TLeftoverRows(const std::vector<TLeftover>& leftovers) : leftovers_(leftovers) {}

  std::vector<TDetailColumn> Columns() const override { return {dcName, dcNewName}; }
  std::size_t size() const override { return leftovers_.size(); }
  TDetailRow Row(std::size_t i) override {
    return {leftovers_[i].name, leftovers_[i].old_name, std::string()};
  }

 private:
  const std::vector<TLeftover>& leftovers_;
};

}  // namespace

std::vector<TLeftover> FindLeftovers(Folder& folder, FileSystem& file_system) {
  std::vector<TLeftover> leftovers;
  TFolderEntry entry;
  while (folder.Next(entry)) {
    if (entry.is_directory) continue;
    std::optional<TTemporaryName> parsed = ParseTemporaryName(entry.name);
    if (!parsed || file_system.IsProcessRunning(parsed->pid)) continue;
    leftovers.push_back({std::string(entry.name), std::move(parsed->old_name)});
  }
  return leftovers;
}

void RunLeftoverCheck(const std::string& folder_path, RequestWindow& window,
                      FileSystem& file_system, const TTexts& texts) {
  const std::unique_ptr<Folder> folder = file_system.OpenFolder(folder_path);
  if (!folder) return;
  const std::vector<TLeftover> leftovers = FindLeftovers(*folder, file_system);
  if (leftovers.empty()) return;
  TLeftoverRows listed(leftovers);
  const std::string question =
      Fill<TTextId::kLeftoversQuestion>(texts, folder_path, std::to_string(leftovers.size()));
  if (!window.AskYesNo(question, texts[TTextId::kQuestionCaption], &listed)) return;

  TBatchRecord record;  // the leftovers that did not get their old names back
  std::size_t restored = 0;
  for (std::size_t i = 0; i < leftovers.size() && !window.StopRequested(); ++i) {
    const TRenameOutcome outcome = PutBack(*folder, leftovers[i]);
    if (outcome.result == rrRenamed) {
      ++restored;
    } else {
      record.AddFailure(i, outcome);
    }
  }
  if (record.failures().empty()) {
    window.ShowReport(Fill<TTextId::kLeftoversRestored>(texts, std::to_string(restored)), nullptr);
    return;
  }
  TFailureRows failures(
      record, [&](std::size_t i) { return leftovers[i].name; }, texts);
  window.ShowReport(Fill<TTextId::kLeftoversPartly>(texts, std::to_string(restored),
                                                    std::to_string(leftovers.size() - restored)),
                    &failures);
}

}  // namespace tovrel

#include "bench/Measurements.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DetailsModel.h"
#include "app/DetailsView.h"
#include "app/MainWindow.h"
#include "platform/PosixFileSystem.h"
#include "rename/ListFilesByExt.h"
#include "rename/RenamePreview.h"
#include "rename/RenameRequest.h"
#include "util/NameOrder.h"

namespace tovrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A window without a screen that answers Yes.
class HeadlessWindow : public RequestWindow {
 public:
  HeadlessWindow(TBenchMode mode, const std::string& folder, Clock::time_point start)
      : mode_(mode), folder_(folder), start_(start) {}
  double listing_seconds = 0;

  std::optional<std::string> InputText(TRequestInput field) override {
    return BenchInput(field, folder_);
  }
  std::optional<TRenameMode> ChosenMode() override { return RenameModeOf(mode_); }
  void SetStatusText(const std::string& text) override { status_ = text; }
  void SetStatusVisible(bool) override {}
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&, TDetailRows*) override {
    listing_seconds = Since(start_);
    return true;
  }
  void ShowReport(const std::string&, TDetailRows*) override {}
  bool OfferUndo(const std::string&, const std::string&, TDetailRows*) override { return false; }
  void ProcessMessages() override {}
  bool StopRequested() override { return false; }

 private:
  TBenchMode mode_;
  std::string folder_;
  Clock::time_point start_;
  std::string status_;
};

// Boxes that answer at once: Yes to the question, OK to every message.
class AnsweringDialogs : public Dialogs {
 public:
  explicit AnsweringDialogs(Clock::time_point* start) : start_(start) {}
  double listing_seconds = 0;

  void Inform(QWidget*, const QString&, const QString&) override {}
  void InformWithDetails(QWidget*, const QString&, const QString&, DetailsModel&) override {}
  bool InformWithUndo(QWidget*, const QString&, const QString&, const QString&,
                      DetailsModel*) override {
    return false;
  }
  bool Ask(QWidget*, const QString&, const QString&, DetailsModel*) override {
    listing_seconds = Since(*start_);
    return true;
  }
  void ShowError(const QString&, const QString& text) override {
    throw std::runtime_error(text.toStdString());
  }
  void Warn(const QString&, const QString&) override {}

 private:
  Clock::time_point* start_;
};

void ShowAndSettle(QWidget& window) {
  window.show();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

namespace {

// The batch as the kernel delivers it and nothing more: readdir, the folder test where the
// entry does not say, the extension test letter case aside, and the sort into name order.
std::vector<std::string> ReadBatch(DIR* dir) {
  const int dir_fd = dirfd(dir);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    struct stat info;
    const bool folder_entry =
        entry->d_type == DT_DIR ||
        (entry->d_type == DT_UNKNOWN && fstatat(dir_fd, entry->d_name, &info, 0) == 0 &&
         S_ISDIR(info.st_mode));
    const char* dot = std::strrchr(entry->d_name, '.');
    if (!folder_entry && dot != nullptr && strcasecmp(dot, kExtension) == 0)
      names.emplace_back(entry->d_name);
  }
  // The sort of the batch's listing, on the names as they lie here.
  std::vector<std::uint32_t> places(names.size());
  std::iota(places.begin(), places.end(), std::uint32_t{0});
  NameOrderSort(
      places, [&names](std::uint32_t place) { return std::string_view(names[place]); },
      TCodePage::cpUtf8);
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const std::uint32_t place : places) sorted.push_back(std::move(names[place]));
  return sorted;
}

}  // namespace

TMeasurement RunFloor(TBenchMode mode, const std::string& folder) {
  const Clock::time_point start = Clock::now();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) throw std::runtime_error("cannot open " + folder);
  const int dir_fd = dirfd(dir);
  const std::vector<std::string> names = ReadBatch(dir);
  TMeasurement result;
  result.listing_seconds = Since(start);
  const int width = static_cast<int>(std::to_string(names.size()).size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string new_name = FloorNewName(mode, names[i], static_cast<int>(i + 1), width);
    // The entry is still a file, not a folder or a link put in its place since the listing:
    // a safe rename asks the kernel that much before each one.
    struct stat info;
    if (fstatat(dir_fd, names[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      renameat2(dir_fd, names[i].c_str(), dir_fd, new_name.c_str(), RENAME_NOREPLACE);
  }
  closedir(dir);
  result.seconds = Since(start);
  return result;
}

TMeasurement RunReaddir(const std::string& folder) {
  const Clock::time_point start = Clock::now();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) throw std::runtime_error("cannot open " + folder);
  ReadBatch(dir);
  closedir(dir);
  TMeasurement result;
  result.seconds = result.listing_seconds = Since(start);
  return result;
}

TMeasurement RunEngine(TBenchMode mode, const std::string& folder) {
  PosixFileSystem file_system;
  const TTexts texts;
  const Clock::time_point start = Clock::now();
  HeadlessWindow window(mode, folder, start);
  RunRenameRequest(window, file_system, texts, TCodePage::cpUtf8);
  TMeasurement result;
  result.seconds = Since(start);
  result.listing_seconds = window.listing_seconds;
  return result;
}

TMeasurement RunWindow(TBenchMode mode, const std::string& folder) {
  Clock::time_point start;
  AnsweringDialogs dialogs(&start);
  PosixFileSystem file_system;
  MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
  ShowAndSettle(main_window);
  main_window.ChooseSample(folder + "dsc_000001.jpg");
  const auto control = [&main_window](const char* name) {
    return main_window.findChild<QWidget*>(QString::fromLatin1(name));
  };
  const char* buttons[] = {"serialRadio", "suffixRadio", "replaceRadio"};
  static_cast<QRadioButton*>(control(buttons[static_cast<int>(mode)]))->setChecked(true);
  static_cast<QLineEdit*>(control("prefixField"))->setText(kPrefix);
  static_cast<QLineEdit*>(control("suffixField"))->setText(kSuffix);
  static_cast<QLineEdit*>(control("findField"))->setText(kFind);
  static_cast<QLineEdit*>(control("replaceField"))->setText(kReplacement);
  start = Clock::now();
  static_cast<QPushButton*>(control("renameButton"))->click();
  TMeasurement result;
  result.seconds = Since(start);
  result.listing_seconds = dialogs.listing_seconds;
  return result;
}

TMeasurement RunPreview(TBenchMode mode, const std::string& folder) {
  PosixFileSystem file_system;
  const TTexts texts;
  // The question opens over the main window, which has its fonts and its style already.
  Clock::time_point unused;
  AnsweringDialogs dialogs(&unused);
  MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
  ShowAndSettle(main_window);
  HeadlessWindow window(mode, folder, Clock::now());
  TRenameInputs inputs;
  inputs.folder = folder;
  inputs.extension = kExtension;
  inputs.prefix = kPrefix;
  inputs.suffix = kSuffix;
  inputs.find_text = kFind;
  inputs.replace_text = kReplacement;
  const Clock::time_point start = Clock::now();
  TFileNameList list;
  const std::unique_ptr<Folder> listed =
      ListFilesByExt(folder, kExtension, list, file_system, window, TCodePage::cpUtf8);
  if (!listed || list.empty()) throw std::runtime_error("no batch in " + folder);
  TMeasurement result;
  result.listing_seconds = Since(start);
  const TBatchPlan plan(RenameModeOf(mode), inputs, list, file_system.NameRules(),
                        TCodePage::cpUtf8);
  TRenamePreview preview(plan, *listed, texts);
  // The view as the question shows it when its details are opened: made, laid out and
  // painted, which asks the rows it shows for their cells.
  DetailsModel model(preview, texts, TCodePage::cpUtf8);
  DetailsView view(model);
  view.resize(view.sizeHint());
  view.show();
  view.grab();
  result.seconds = Since(start);
  // Scrolled to its last row, which finds every file's fate with one reading of the folder.
  const Clock::time_point scrolling = Clock::now();
  auto* table = view.findChild<QTableView*>();
  table->scrollTo(model.index(model.rowCount() - 1, 0));
  view.grab();
  result.end_seconds = Since(scrolling);
  if (model.rowCount() != static_cast<int>(list.size()))
    throw std::runtime_error("the details of " + folder + " do not show the batch");
  // The sorts that need every row: by the new names, which are planned for it, and by the
  // reasons. Their mean.
  const Clock::time_point sorting = Clock::now();
  for (const int column : {1, 2}) {
    model.sort(column, Qt::AscendingOrder);
    view.grab();
  }
  result.sort_seconds = Since(sorting) / 2;
  return result;
}

TMeasurement RunEmptyWindow() {
  Clock::time_point start;
  AnsweringDialogs dialogs(&start);
  PosixFileSystem file_system;
  MainWindow main_window(dialogs, file_system, nullptr, TCodePage::cpUtf8);
  ShowAndSettle(main_window);
  return TMeasurement();
}

}  // namespace tovrel::bench

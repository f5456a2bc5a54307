#include "bench/CaseOnly.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseInsensitiveCalls.h"

namespace tovrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::string Photo(const char* start, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "%s_%06d.jpg", start, number);
  return name;
}

// A window without a screen that answers Yes and keeps the summary.
class SummaryWindow : public RequestWindow {
 public:
  SummaryWindow(const std::string& folder, const char* replacement) {
    fields_[riFolder] = folder;
    fields_[riExtension] = ".jpg";
    fields_[riFindText] = "DSC";
    fields_[riReplaceText] = replacement;
  }
  std::string summary;

  std::optional<std::string> InputText(TRequestInput field) override { return fields_[field]; }
  std::optional<TRenameMode> ChosenMode() override { return rmReplaceText; }
  void SetStatusText(const std::string& text) override { status_ = text; }
  void SetStatusVisible(bool) override {}
  void ShowMessage(const std::string& text) override { summary = text; }
  bool AskYesNo(const std::string&, const std::string&, TDetailRows*) override { return true; }
  void ShowReport(const std::string& text, TDetailRows*) override { summary = text; }
  bool OfferUndo(const std::string& text, const std::string&, TDetailRows*) override {
    summary = text;
    return false;
  }
  void ProcessMessages() override {}
  bool StopRequested() override { return false; }

 private:
  std::map<TRequestInput, std::string> fields_;
  std::string status_;
};

// A fresh folder of `files` empty photos, removed with them when the object goes.
class PhotoFolder {
 public:
  PhotoFolder(const std::string& parent, int files) {
    std::string pattern = parent + "/tovrel-case-only-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a folder in " + parent);
    }
    path_ = pattern + "/";
    const int dir_fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 1; i <= files; ++i) {
      const int fd = openat(dir_fd, Photo("DSC", i).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
      if (fd < 0) throw std::runtime_error("cannot create a photo in " + path_);
      close(fd);
    }
    close(dir_fd);
  }
  ~PhotoFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PhotoFolder(const PhotoFolder&) = delete;
  PhotoFolder& operator=(const PhotoFolder&) = delete;

  const std::string& path() const { return path_; }

  // Whether every photo, and nothing else, is under its new name.
  bool AllNamed(const char* start, int files) const {
    int found = 0;
    DIR* dir = opendir(path_.c_str());
    if (dir == nullptr) return false;
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const int number = std::atoi(name.c_str() + 4);
      if (number < 1 || number > files || name != Photo(start, number)) break;
      ++found;
    }
    closedir(dir);
    return found == files;
  }

 private:
  std::string path_;
};

double TimeBatch(const std::string& parent, int files, const char* replacement) {
  PhotoFolder folder(parent, files);
  testing::CaseInsensitiveCalls calls(folder.path(), {});
  PosixFileSystem file_system(calls);
  SummaryWindow window(folder.path(), replacement);
  const Clock::time_point start = Clock::now();
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string expected =
      TTexts()[TTextId::kSummaryBefore] + std::to_string(files) + TTexts()[TTextId::kSummaryAfter];
  if (window.summary != expected || !folder.AllNamed(replacement, files)) {
    throw std::runtime_error(std::string("the batch to \"") + replacement +
                             "\" did not rename every photo: " + window.summary);
  }
  return seconds;
}

}  // namespace

TCaseOnlyTimes TimeCaseOnlyBatch(const std::string& parent, int files) {
  TCaseOnlyTimes times;
  times.case_only_seconds = TimeBatch(parent, files, "dsc");
  times.ordinary_seconds = TimeBatch(parent, files, "img");
  return times;
}

}  // namespace tovrel::bench

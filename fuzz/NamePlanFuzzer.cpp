// Fuzzes the rename request's plan of new names: whatever the listed names and the typed
// texts, every rename it asks of the file system stays in the batch folder, and where the
// names and texts are valid GBK or UTF-8, no new name splits a character.
//
// Input: one byte for the mode and code page, then the typed text, the replacement and
// the listed names, separated by 0xFF 0xFF.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/ReferenceText.h"
#include "rename/RenameRequest.h"

namespace {

using namespace tovrel;

const std::string kFolder = "/batch/";

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

// Valid: every byte belongs to a character of more than one byte or is ASCII.
bool Valid(std::string_view text, TCodePage cp) {
  for (const std::string& character : reference::Characters(text, cp)) {
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80) return false;
  }
  return true;
}

// The listed names, and a check of every rename the batch asks for.
class ListedFolder : public Folder {
 public:
  ListedFolder(const std::vector<std::string>& names, TCodePage cp, bool valid)
      : names_(names), cp_(cp), valid_(valid) {}
  bool Next(TFolderEntry& entry) override {
    if (next_ == names_.size()) return false;
    entry.name = names_[next_++];
    entry.is_directory = false;
    return true;
  }
  TRenameOutcome RenameFile(const std::string& name, const std::string& new_name,
                            TFileStamp) override {
    Require(std::find(names_.begin(), names_.end(), name) != names_.end(), "a name not listed");
    Require(!new_name.empty() && new_name != "." && new_name != ".." &&
                new_name.find('/') == std::string::npos && new_name.find('\0') == std::string::npos,
            "a new name that is not a plain name in the folder");
    if (valid_) Require(Valid(new_name, cp_), "a new name splits a character");
    return {};
  }
  bool Holds(const std::string& name) override {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
  }

 private:
  const std::vector<std::string>& names_;
  TCodePage cp_;
  bool valid_;
  std::size_t next_ = 0;
};

class PlanningFileSystem : public FileSystem {
 public:
  PlanningFileSystem(std::vector<std::string> names, TCodePage cp, bool valid)
      : names_(std::move(names)), cp_(cp), valid_(valid) {}
  // The folder is a POSIX path, and every new name is checked against the POSIX rules.
  const TNameRules& NameRules() const override { return kPosixNameRules; }
  bool IsDirectory(const std::string& path) override { return path == kFolder; }
  std::unique_ptr<Folder> OpenFolder(const std::string& path) override {
    Require(path == kFolder, "another folder opened");
    return std::make_unique<ListedFolder>(names_, cp_, valid_);
  }
  bool IsHidden(const std::string&) override { return false; }
  bool IsProcessRunning(long) override { return false; }

 private:
  std::vector<std::string> names_;
  TCodePage cp_;
  bool valid_;
};

// Asks `rows` for each of their rows, the last first, as a view scrolled to its end would.
void MakeEveryRow(TDetailRows* rows) {
  for (std::size_t i = rows == nullptr ? 0 : rows->size(); i > 0; --i) rows->Row(i - 1);
}

class AnsweringWindow : public RequestWindow {
 public:
  AnsweringWindow(TRenameMode mode, std::string typed, std::string replacement)
      : mode_(mode), typed_(std::move(typed)), replacement_(std::move(replacement)) {}
  std::optional<std::string> InputText(TRequestInput field) override {
    switch (field) {
      case riFolder:
        return kFolder;
      case riExtension:
        return ".txt";
      case riReplaceText:
        return replacement_;
      default:
        return typed_;
    }
  }
  std::optional<TRenameMode> ChosenMode() override { return mode_; }
  void SetStatusText(const std::string&) override {}
  void SetStatusVisible(bool) override {}
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&, TDetailRows* details) override {
    // The question's details are planned by the same code as the batch: made here too.
    MakeEveryRow(details);
    return true;
  }
  void ShowReport(const std::string&, TDetailRows* details) override { MakeEveryRow(details); }
  bool OfferUndo(const std::string&, const std::string&, TDetailRows* details) override {
    MakeEveryRow(details);
    return false;
  }
  void ProcessMessages() override {}
  bool StopRequested() override { return false; }

 private:
  TRenameMode mode_;
  std::string typed_;
  std::string replacement_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 1) return 0;
  const auto mode = static_cast<TRenameMode>(bytes[0] % 3);
  const TCodePage cp = (bytes[0] / 3) % 2 == 0 ? TCodePage::cpGbk : TCodePage::cpUtf8;
  std::vector<std::string> fields(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (i + 1 < size && bytes[i] == 0xFF && bytes[i + 1] == 0xFF) {
      fields.emplace_back();
      ++i;
    } else {
      fields.back() += static_cast<char>(bytes[i]);
    }
  }
  if (fields.size() < 3) return 0;
  std::vector<std::string> names;
  bool valid = Valid(fields[0], cp) && Valid(fields[1], cp);
  for (std::size_t i = 2; i < fields.size(); ++i) {
    // Names as a folder can hold them, in the batch: no '/' or NUL, ending in ".txt".
    std::string name = fields[i];
    for (char& c : name) {
      if (c == '/' || c == '\0') c = '_';
    }
    name += ".txt";
    valid = valid && Valid(name, cp);
    names.push_back(name);
  }
  PlanningFileSystem file_system(names, cp, valid);
  AnsweringWindow window(mode, fields[0], fields[1]);
  RunRenameRequest(window, file_system, TTexts(), cp);
  return 0;
}

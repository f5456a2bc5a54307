#include "rename/RenamePreview.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "util/NameIndex.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

TTextId ReasonText(TSkipReason reason) {
  switch (reason) {
    case srHasPrefix:
      return TTextId::kKeptHasPrefix;
    case srHasSuffix:
      return TTextId::kKeptHasSuffix;
    case srNameTaken:
      return TTextId::kKeptNameTaken;
    case srCaseTwin:
      return TTextId::kKeptCaseTwin;
    case srNotAllowed:
      return TTextId::kKeptNotAllowed;
    case srNone:
    case srUnchanged:
      break;
  }
  return TTextId::kKeptUnchanged;
}

// Whether a folder that ignores letter case may find `name` under an entry that differs
// from it by more than the letter case of ASCII letters: vfat and exFAT also fold the
// letters of other scripts, find a file by its 8.3 alias (which holds a '~'), and drop a
// name's trailing dots. Only a lookup of such a name tells.
bool OnlyALookupTells(std::string_view name) {
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return true;
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return c == '~' || static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

// What the batch will find under each name as it goes through the files: a name that a file
// before gives up or takes, or that the folder holds, as a lookup tells or, once the folder
// has been read, as that reading tells (a lookup of each new name took a batch of 100,000
// files about a second on ext4, one reading 45 ms). Names are compared as the batch compares
// them: where the folder ignores letter case, a name is taken whatever the letter case of
// the name that takes it.
class TRenamePreview::TNameFates {
 public:
  // `files`: how many files the batch has, each with a name and a new one.
  TNameFates(Folder& folder, TCodePage cp, std::size_t files)
      : folder_(folder), cp_(cp), ignores_case_(folder.IgnoresLetterCase()) {
    names_.Reserve(2 * files);
    fates_.reserve(2 * files);
  }

  // Reads every name the folder holds, once; from then on a lookup is made only for what the
  // reading cannot tell. A name a file before gave up or took keeps that fate.
  void ReadFolder() {
    if (tried_) return;
    tried_ = true;
    read_ = folder_.ReadNames([this](std::string_view name) {
      TFate& fate = fates_[Number(name)];
      if (fate == kUnknown) fate = kHeld;
    });
  }

  // Renames the file `name` to `new_name` as the batch will, unless that name is taken then:
  // srNone when it is renamed, else why not.
  TSkipReason Rename(std::string_view name, const std::string& new_name) {
    const std::uint32_t from = Number(name);
    const std::uint32_t to = Number(new_name);
    if (Taken(from, to, new_name)) return srNameTaken;
    if (CaseTwin(name, new_name)) return srCaseTwin;
    fates_[from] = kGivenUp;
    fates_[to] = kTaken;
    if (!ignores_case_) {
      lower_fates_[LowerCase(name, cp_)] = kGivenUp;
      lower_fates_[LowerCase(new_name, cp_)] = kTaken;
    }
    return srNone;
  }

 private:
  enum TFate : std::uint8_t { kUnknown, kHeld, kGivenUp, kTaken };

  std::uint32_t Number(std::string_view name) {
    const std::uint32_t number =
        ignores_case_ ? names_.Add(LowerCase(name, cp_)) : names_.Add(name);
    if (number == fates_.size()) fates_.push_back(kUnknown);
    return number;
  }

  bool Taken(std::uint32_t from, std::uint32_t to, const std::string& new_name) {
    if (fates_[to] == kTaken || fates_[to] == kGivenUp) return fates_[to] == kTaken;
    // Where the folder ignores letter case, a name that differs from the file's own only in
    // letter case finds the file itself.
    if (from == to) return false;
    // Folders and links take a name as files do.
    if (fates_[to] == kHeld) return true;
    if (read_ && !(ignores_case_ && OnlyALookupTells(new_name))) return false;
    return folder_.Holds(new_name);
  }

  // Where the folder keeps letter case: whether another entry has `new_name` in other letters
  // once the files before have been renamed, as the batch finds it.
  bool CaseTwin(std::string_view name, const std::string& new_name) {
    if (ignores_case_) return false;
    const auto found = lower_fates_.find(LowerCase(new_name, cp_));
    if (found != lower_fates_.end()) return found->second == kTaken;
    return folder_.HasCaseTwin(std::string(name), new_name);
  }

  Folder& folder_;
  TCodePage cp_;
  bool ignores_case_;
  // Where the folder keeps letter case, the fates of names in lower case that the files
  // before gave up or took.
  std::unordered_map<std::string, TFate> lower_fates_;
  bool tried_ = false;  // whether the folder has been read
  bool read_ = false;   // and read to its end
  TNameIndex names_;
  std::vector<TFate> fates_;  // of each name, by its number
};

TRenamePreview::TRenamePreview(const TBatchPlan& plan, Folder& folder, const TTexts& texts,
                               std::size_t looked_up_rows)
    : plan_(plan), folder_(folder), texts_(texts), looked_up_rows_(looked_up_rows) {}

TRenamePreview::~TRenamePreview() = default;

std::vector<TDetailColumn> TRenamePreview::Columns() const {
  return {dcName, dcNewName, dcReason};
}

TDetailRow TRenamePreview::Row(std::size_t i) {
  FindReasonsUpTo(i);
  TPlannedFile planned = plan_.At(i);
  TDetailRow row{std::string(plan_.name(i)), std::move(planned.new_name), std::string()};
  const auto reason = static_cast<TSkipReason>(reasons_[i]);
  if (reason != srNone) row.reason = texts_[ReasonText(reason)];
  return row;
}

void TRenamePreview::FindReasonsUpTo(std::size_t i) {
  if (i < reasons_.size()) return;
  if (!fates_) fates_ = std::make_unique<TNameFates>(folder_, plan_.code_page(), plan_.size());
  // Past the first rows the folder is read, and then every file is found at once.
  std::size_t last = i;
  if (i >= looked_up_rows_) {
    fates_->ReadFolder();
    last = plan_.size() - 1;
  }
  for (std::size_t row = reasons_.size(); row <= last; ++row) {
    const TPlannedFile planned = plan_.At(row);
    TSkipReason reason = planned.reason;
    if (reason == srNone) reason = fates_->Rename(plan_.name(row), planned.new_name);
    reasons_.push_back(static_cast<std::uint8_t>(reason));
  }
  if (reasons_.size() == plan_.size()) fates_.reset();
}

}  // namespace tovrel

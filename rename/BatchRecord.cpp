#include "rename/BatchRecord.h"

#include <algorithm>
#include <unordered_set>

namespace tovrel {

void TBatchRecord::Reserve(std::size_t count) {
  // Reserved memory that is never written costs no memory of the process.
  indices_.reserve(count);
  stamps_.reserve(count);
  name_ends_.reserve(count);
  // Room for names of a camera's length; longer ones make it grow.
  names_.reserve(count * 16);
}

void TBatchRecord::AddRenamed(std::size_t index, std::string_view new_name, TFileStamp stamp) {
  indices_.push_back(static_cast<std::uint32_t>(index));
  stamps_.push_back(stamp);
  names_.append(new_name);
  name_ends_.push_back(static_cast<std::uint32_t>(names_.size()));
}

void TBatchRecord::AddFailure(std::size_t index, const TRenameOutcome& outcome) {
  const auto place = static_cast<std::uint32_t>(index);
  failures_.push_back({place, outcome.result});
  if (outcome.result == rrRecoveryName) recovery_names_[place] = outcome.recovery_name;
}

std::string_view TBatchRecord::new_name(std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : name_ends_[i - 1];
  return std::string_view(names_).substr(begin, name_ends_[i] - begin);
}

const std::string& TBatchRecord::recovery_name(std::size_t index) const {
  static const std::string none;
  const auto found = recovery_names_.find(static_cast<std::uint32_t>(index));
  return found == recovery_names_.end() ? none : found->second;
}

void TBatchRecord::Unconfirm(const std::vector<std::string>& new_names) {
  if (new_names.empty()) return;
  const std::unordered_set<std::string_view> gone(new_names.begin(), new_names.end());
  TBatchRecord kept;
  for (std::size_t i = 0; i < renamed(); ++i) {
    if (gone.count(new_name(i)) != 0) {
      failures_.push_back({indices_[i], rrNameRefused});
    } else {
      kept.AddRenamed(indices_[i], new_name(i), stamps_[i]);
    }
  }
  indices_ = std::move(kept.indices_);
  stamps_ = std::move(kept.stamps_);
  name_ends_ = std::move(kept.name_ends_);
  names_ = std::move(kept.names_);
  std::stable_sort(failures_.begin(), failures_.end(),
                   [](const TFailure& a, const TFailure& b) { return a.index < b.index; });
}

}  // namespace tovrel

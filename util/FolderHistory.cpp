#include "util/FolderHistory.h"

namespace tovrel {

void TFolderHistory::Visit(const std::string& folder) {
  if (!folders_.empty() && folders_[current_] == folder) return;
  if (!folders_.empty()) folders_.resize(current_ + 1);
  folders_.push_back(folder);
  current_ = folders_.size() - 1;
}

const std::string& TFolderHistory::At(int step) const {
  return folders_[step < 0 ? current_ - 1 : current_ + 1];
}

void TFolderHistory::Go(int step) {
  if (step < 0 && CanGoBack()) --current_;
  if (step > 0 && CanGoForward()) ++current_;
}

}  // namespace tovrel

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tovrel {

// The folders a file dialog has shown, in the order they were visited, for its Back and
// Forward buttons, as a web browser keeps its pages: visiting a folder after going back
// drops the folders that lay ahead.
class TFolderHistory {
 public:
  // Records `folder` as the one shown now. The folder shown already is not recorded twice.
  void Visit(const std::string& folder);

  bool CanGoBack() const { return current_ > 0; }
  bool CanGoForward() const { return current_ + 1 < folders_.size(); }
  // The folder one step back (`step` -1) or forward (+1); only when it can go there.
  const std::string& At(int step) const;
  // Makes the folder one step back or forward the one shown now.
  void Go(int step);

 private:
  std::vector<std::string> folders_;
  std::size_t current_ = 0;  // the shown folder's place in folders_, while it holds any
};

}  // namespace tovrel

#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "util/CodePage.h"

namespace tovrel {

// The names of a batch, compactly: each name's bytes lie in blocks of 1 MiB with its length
// in front, and the list holds where each begins, 4 bytes a name. A million photo names take
// about 18 MiB, where a container of strings takes 32 bytes a name and, while it grows,
// holds its old and its new memory at once. Names are added, sorted, and read by place.
class TNameList {
 public:
  TNameList() = default;
  TNameList(std::initializer_list<std::string_view> names);

  void clear();
  // Adds `name` at the end. Names longer than 65,535 bytes, or more than 4 GiB of them in
  // all, throw std::length_error: no file system gives such names.
  void emplace_back(std::string_view name);
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  std::string_view operator[](std::size_t i) const;
  // Puts the names in name order (NameOrder), their characters read in the code page `cp`.
  void SortInNameOrder(TCodePage cp);

 private:
  static constexpr std::size_t kBlockBits = 20;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

  const char* At(std::uint32_t start) const;
  std::string_view View(std::uint32_t start) const;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlockSize;  // bytes used of the last block; full while there is none
  std::vector<std::uint32_t> starts_;
};

}  // namespace tovrel

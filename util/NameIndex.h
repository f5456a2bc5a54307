#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/NameList.h"

namespace tovrel {

// Numbers distinct names 0, 1, 2, ... in the order they are first given, and finds a name's
// number again in constant time. The names lie in one TNameList and the numbers in one open
// table of slots: a few allocations for 100,000 names, where a map of strings makes one for
// each name and took the question's details about 0.3 s at 100,000 files.
class TNameIndex {
 public:
  // The number of `name`; a name not given before gets the next number.
  std::uint32_t Add(std::string_view name);
  std::size_t size() const { return names_.size(); }
  // Room for `count` names, so that the table is not made anew as they come.
  void Reserve(std::size_t count);

 private:
  // The slot that holds `name`, whose hash is `hash`, or the free slot where it goes.
  std::size_t SlotOf(std::string_view name, std::size_t hash) const;
  // Makes the table anew with `count` slots, a power of two.
  void Rehash(std::size_t count);

  TNameList names_;
  std::vector<std::size_t> hashes_;   // of the name of each number
  std::vector<std::uint32_t> slots_;  // the number of a slot's name plus one; 0 when free
};

}  // namespace tovrel

/*
 * Stores names back to back in fixed blocks and finds each by a 32-bit start that packs block
 * number and offset. emplace_back writes a name's length, bytes and start, and View decodes them
 * again. Blocks are not moved as the list grows, so a view stays good while its block lives.
 */
#include "util/NameList.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "util/NameOrder.h"

namespace tovrel {
namespace {

constexpr std::size_t kLengthBytes = 2;

}  // namespace

TNameList::TNameList(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) emplace_back(name);
}

void TNameList::clear() {
  blocks_.clear();
  // Zero here would let the next emplace_back skip the allocation and call back() on an empty
  // vector.
  used_ = kBlockSize;
  starts_.clear();
}

void TNameList::emplace_back(std::string_view name) {
  if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw std::length_error("file name too long");
  }
  const std::size_t needed = kLengthBytes + name.size();
  if (used_ + needed > kBlockSize) {
    if (blocks_.size() >= (std::size_t{1} << (32 - kBlockBits))) {
      throw std::length_error("too many file names");
    }
    // A name never spans two blocks.
    blocks_.emplace_back(new char[kBlockSize]);
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  at[0] = static_cast<char>(name.size() & 0xFF);
  at[1] = static_cast<char>(name.size() >> 8);
  std::memcpy(at + kLengthBytes, name.data(), name.size());
  // Offset 5 in the third block gives (2 << 20) + 5 = 2097157; At shifts that to get 2 and masks
  // it to get 5.
  starts_.push_back(static_cast<std::uint32_t>(((blocks_.size() - 1) << kBlockBits) + used_));
  used_ += needed;
}

const char* TNameList::At(std::uint32_t start) const {
  return blocks_[start >> kBlockBits].get() + (start & (kBlockSize - 1));
}

std::string_view TNameList::View(std::uint32_t start) const {
  const auto* at = reinterpret_cast<const unsigned char*>(At(start));
  const std::size_t length = at[0] | static_cast<std::size_t>(at[1]) << 8;
  return std::string_view(At(start) + kLengthBytes, length);
}

std::string_view TNameList::operator[](std::size_t i) const {
  return View(starts_[i]);
}

void TNameList::SortInNameOrder(TCodePage cp) {
  // Only the starts change places; the bytes stay where they are.
  NameOrderSort(
      starts_, [this](std::uint32_t start) { return View(start); }, cp);
}

}  // namespace tovrel

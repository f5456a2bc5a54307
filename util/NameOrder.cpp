#include "util/NameOrder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace tovrel {
namespace {

// Digit runs of up to this many digits (leading zeros aside) tell their length in the one
// byte '0' + length; longer ones have '9' and the length after it.
constexpr std::size_t kShortRunDigits = 8;

// A key is never longer than three times its name: a digit run of L digits takes at most
// L + 2 bytes while it has at most 8 digits and fewer than 255 leading zeros, and at most
// L + 20 bytes otherwise, where L is 9 or more.
constexpr std::size_t kKeyBytesPerNameByte = 3;

bool IsDigit(unsigned char byte) {
  return byte >= '0' && byte <= '9';
}

// A count in bytes whose plain order is that of the counts: one byte below 0xFF, else 0xFF
// and the count in eight bytes, the highest first.
char* WriteCount(std::size_t count, char* out) {
  if (count < 0xFF) {
    *out++ = static_cast<char>(count);
    return out;
  }
  *out++ = static_cast<char>(0xFF);
  for (int shift = 56; shift >= 0; shift -= 8) {
    *out++ = static_cast<char>((static_cast<std::uint64_t>(count) >> shift) & 0xFF);
  }
  return out;
}

// Writes the key of the digit run that begins at `pos` of `name` and moves `pos` to its end.
// A longer number (leading zeros aside) is a larger one, and numbers of one length compare
// digit by digit, so the key holds the length first, then the digits; the number of leading
// zeros comes last, so that it counts only between equal values.
char* WriteDigitRun(std::string_view name, std::size_t& pos, char* out) {
  std::size_t first = pos;
  while (first < name.size() && name[first] == '0') ++first;
  std::size_t end = first;
  while (end < name.size() && IsDigit(static_cast<unsigned char>(name[end]))) ++end;
  const std::size_t digits = end - first;
  if (digits <= kShortRunDigits) {
    *out++ = static_cast<char>('0' + digits);
  } else {
    *out++ = '9';
    out = WriteCount(digits - kShortRunDigits - 1, out);
  }
  std::memcpy(out, name.data() + first, digits);
  out = WriteCount(first - pos, out + digits);
  pos = end;
  return out;
}

// Writes the key of `name` at `out`, which has room for kKeyBytesPerNameByte bytes a byte
// of the name, and returns its end.
char* WriteKey(std::string_view name, TCodePage cp, char* out) {
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // An ASCII byte is a character of its own in every code page, and `i` is always at the
    // start of a character, so a digit byte here is a digit of the name.
    if (IsDigit(byte)) {
      out = WriteDigitRun(name, i, out);
    } else if (byte < 0x80 || cp == TCodePage::cpSingleByte) {
      *out++ = static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte);
      ++i;
    } else {
      const std::size_t length = LongCharLength(cp, name, i);
      std::memcpy(out, name.data() + i, length);
      out += length;
      i += length;
    }
  }
  return out;
}

// Makes keys of names one at a time in one buffer.
class KeyMaker {
 public:
  std::string_view Make(std::string_view name, TCodePage cp) {
    const std::size_t room = name.size() * kKeyBytesPerNameByte;
    if (room > room_) {
      room_ = std::max(room, 2 * room_);
      buffer_.reset(new char[room_]);
    }
    return std::string_view(
        buffer_.get(), static_cast<std::size_t>(WriteKey(name, cp, buffer_.get()) - buffer_.get()));
  }

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t room_ = 0;
};

// The first eight bytes of `key` from `from` on, the first the highest, zeros past its end:
// two heads compare as the keys' bytes there do, but for keys that end within them.
std::uint64_t HeadOf(std::string_view key, std::size_t from) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t at = from + i;
    head = head << 8 | (at < key.size() ? static_cast<unsigned char>(key[at]) : 0);
  }
  return head;
}

// What the sort moves about: a handle's position and the head of its key, so that most
// comparisons are one of two integers, without a look at the keys. Packed to 12 bytes, not
// the 16 that the head's alignment would give: a million of them are 4 MiB less at the
// batch's peak, and x86-64, which both programs are built for, reads a head at any address
// at the same cost.
#pragma pack(push, 4)
struct SortEntry {
  std::uint64_t head;
  std::uint32_t position;
};
#pragma pack(pop)
static_assert(sizeof(SortEntry) == 12);

}  // namespace

void AppendNameOrderKey(std::string_view name, TCodePage cp, std::string& key) {
  const std::size_t old_size = key.size();
  key.resize(old_size + name.size() * kKeyBytesPerNameByte);
  char* const start = key.data() + old_size;
  key.resize(old_size + static_cast<std::size_t>(WriteKey(name, cp, start) - start));
}

bool NameOrderLess(std::string_view a, std::string_view b, TCodePage cp) {
  std::string a_key;
  std::string b_key;
  AppendNameOrderKey(a, cp, a_key);
  AppendNameOrderKey(b, cp, b_key);
  const int order = a_key.compare(b_key);
  // string_view compares its bytes as unsigned char.
  return order != 0 ? order < 0 : a < b;
}

void NameOrderSort(std::vector<std::uint32_t>& handles,
                   const std::function<std::string_view(std::uint32_t)>& name_of, TCodePage cp) {
  const std::size_t count = handles.size();
  // All keys lie in one buffer, which a batch's keys seldom outgrow (a key is no longer than
  // its name but for a byte or two a number): one block that goes back to the system whole
  // once the sort is done, where many small ones could stay with the allocator and add to
  // the memory that the batch's renames then take.
  std::size_t name_bytes = 0;
  for (const std::uint32_t handle : handles) name_bytes += name_of(handle).size();
  std::string keys;
  keys.reserve(name_bytes + 2 * count);
  std::vector<std::uint32_t> key_ends(count);
  KeyMaker maker;
  for (std::size_t i = 0; i < count; ++i) {
    keys.append(maker.Make(name_of(handles[i]), cp));
    if (keys.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("too many names to sort");
    }
    key_ends[i] = static_cast<std::uint32_t>(keys.size());
  }
  const auto key_of = [&](std::size_t i) {
    const std::size_t start = i == 0 ? 0 : key_ends[i - 1];
    return std::string_view(keys).substr(start, key_ends[i] - start);
  };
  // The bytes that every key begins with (a camera's "DSC_" and more) tell no two names
  // apart; the heads are taken after them.
  std::size_t common = count == 0 ? 0 : key_of(0).size();
  for (std::size_t i = 1; i < count && common > 0; ++i) {
    const std::string_view first = key_of(0);
    const std::string_view key = key_of(i);
    common = static_cast<std::size_t>(
        std::mismatch(first.begin(), first.begin() + std::min(common, key.size()), key.begin())
            .first -
        first.begin());
  }
  std::vector<SortEntry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    entries[i] = {HeadOf(key_of(i), common), static_cast<std::uint32_t>(i)};
  }
  std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
    if (a.head != b.head) return a.head < b.head;
    const int order = key_of(a.position).substr(common).compare(key_of(b.position).substr(common));
    if (order != 0) return order < 0;
    return name_of(handles[a.position]) < name_of(handles[b.position]);
  });
  // Each entry takes its handle, then the handles take their new places: no second vector of
  // handles is needed.
  for (SortEntry& entry : entries) entry.position = handles[entry.position];
  for (std::size_t i = 0; i < count; ++i) handles[i] = entries[i].position;
}

}  // namespace tovrel

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/CaseName.h"
#include "util/NameOrder.h"

namespace tovrel {
namespace {

constexpr TCodePage kUtf8 = TCodePage::cpUtf8;
constexpr TCodePage kGbk = TCodePage::cpGbk;

// 图 in UTF-8, 你 in GBK.
const std::string kTu = "\xE5\x9B\xBE";
const std::string kGbkNi = "\xC4\xE3";
// GB18030 characters of four bytes, whose second and fourth bytes are digit bytes, and GBK
// characters of two bytes whose second byte is a letter byte; a GBK lead byte alone.
const std::string kFourBytes1 = "\x81\x30\x81\x31";
const std::string kFourBytes9 = "\x81\x30\x81\x39";
const std::string kTwoBytes41 = "\x81\x41";
const std::string kTwoBytes61 = "\x81\x61";
const std::string kLead = "\x81";

// Digit runs longer than any 64-bit number.
const std::string kTwentyNines(20, '9');
const std::string kOneAndTwentyZeros = "1" + std::string(20, '0');

struct OrderCase {
  const char* what;
  std::string before;
  std::string after;
  TCodePage cp;
  // Test listings name the row by its text.
  friend void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.what; }
};

class NameOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NameOrderTest, PutsTheFirstNameBeforeTheSecond) {
  const OrderCase& c = GetParam();
  EXPECT_TRUE(NameOrderLess(c.before, c.after, c.cp)) << c.what;
  EXPECT_FALSE(NameOrderLess(c.after, c.before, c.cp)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    LettersAndOtherCharacters, NameOrderTest,
    ::testing::Values(
        // Every letter, a and z included, sorts before the bytes between 'Z' and 'a'
        // whatever its letter case.
        OrderCase{"a before _", "a.jpg", "_.jpg", kUtf8},
        OrderCase{"z before _", "z.jpg", "_.jpg", kUtf8},
        OrderCase{"Z before _", "Z.jpg", "_.jpg", kUtf8},
        OrderCase{"z before `", "z.jpg", "`.jpg", kUtf8},
        OrderCase{"A before b", "A.jpg", "b.jpg", kUtf8},
        OrderCase{"a before B", "a.jpg", "B.jpg", kUtf8},
        OrderCase{"y before Z", "y.jpg", "Z.jpg", kUtf8},
        OrderCase{"names equal but for letter case: capitals first", "IMG.jpg", "img.jpg", kUtf8},
        OrderCase{"a name before its longer self", "img", "img.jpg", kUtf8},
        OrderCase{"bytes above ASCII by their value", "\x7F", "\x80", kUtf8},
        OrderCase{"a UTF-8 character before itself and more", "\xC3\xA9", "\xC3\xA9z", kUtf8},
        OrderCase{"UTF-8 characters by their bytes: 国 before 图", "\xE5\x9B\xBD", "\xE5\x9B\xBE",
                  kUtf8},
        OrderCase{"ASCII before UTF-8: z before é", "z", "\xC3\xA9", kUtf8}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    DigitRuns, NameOrderTest,
    ::testing::Values(OrderCase{"IMG_1 before IMG_2", "IMG_1.jpg", "IMG_2.jpg", kUtf8},
                      OrderCase{"IMG_2 before IMG_10", "IMG_2.jpg", "IMG_10.jpg", kUtf8},
                      OrderCase{"img_2 before IMG_10: letter case only breaks ties", "img_2.jpg",
                                "IMG_10.jpg", kUtf8},
                      OrderCase{"IMG_9 before img_10", "IMG_9.jpg", "img_10.jpg", kUtf8},
                      OrderCase{"DSC_1 before DSC_001: fewer leading zeros first", "DSC_1.jpg",
                                "DSC_001.jpg", kUtf8},
                      OrderCase{"DSC_001 before DSC_0001", "DSC_001.jpg", "DSC_0001.jpg", kUtf8},
                      OrderCase{"DSC_0001 before DSC_2: the value before the zeros", "DSC_0001.jpg",
                                "DSC_2.jpg", kUtf8},
                      OrderCase{"DSC_0009 before DSC_010", "DSC_0009.jpg", "DSC_010.jpg", kUtf8},
                      OrderCase{"the zeros count where the values are equal, before what follows",
                                "a1c", "a01b", kUtf8},
                      OrderCase{"0 before 00", "x0", "x00", kUtf8},
                      OrderCase{"00 before 1", "x00", "x1", kUtf8},
                      OrderCase{"a number before more of the name", "x1", "x1a", kUtf8},
                      OrderCase{"digits of one length digit by digit", "x1234", "x1243", kUtf8},
                      OrderCase{"8 digits before 9", "x99999999", "x100000000", kUtf8},
                      OrderCase{"9 digits by their value", "x100000000", "x100000001", kUtf8},
                      OrderCase{"20 nines before 1 and 20 zeros, both beyond 64 bits",
                                "x" + kTwentyNines, "x" + kOneAndTwentyZeros, kUtf8},
                      OrderCase{"beyond 64 bits the last digit counts", "x" + kOneAndTwentyZeros,
                                "x" + kOneAndTwentyZeros.substr(0, 20) + "1", kUtf8},
                      OrderCase{"263 digits before 264", "x" + std::string(263, '7'),
                                "x1" + std::string(263, '0'), kUtf8},
                      OrderCase{"254 leading zeros before 255", std::string(254, '0') + "1",
                                std::string(255, '0') + "1", kUtf8},
                      OrderCase{"a number before a letter", "IMG_9", "IMG_A", kUtf8},
                      OrderCase{"a number before a small letter", "IMG_10", "IMG_a", kUtf8},
                      OrderCase{"a number before _", "IMG_99", "IMG__", kUtf8},
                      OrderCase{"a dot before a number", "IMG.jpg", "IMG1.jpg", kUtf8},
                      OrderCase{"a space before a number", "IMG 2", "IMG1", kUtf8},
                      OrderCase{"a number before ':'", "x9", "x:", kUtf8},
                      OrderCase{"a number after a UTF-8 character by its value", kTu + "2",
                                kTu + "10", kUtf8},
                      OrderCase{"a number after a GBK character by its value", kGbkNi + "2",
                                kGbkNi + "10", kGbk}),
    testing::CaseName());

// GB18030's characters of four bytes hold digit bytes, and GBK's characters of two bytes
// may end in a letter byte; read byte by byte, as in UTF-8 where these bytes are no
// characters, those would be numbers and letters.
INSTANTIATE_TEST_SUITE_P(
    CodePages, NameOrderTest,
    ::testing::Values(
        OrderCase{"GBK: a character of four bytes is no number (81 30 81 31 before 81 30 81 39)",
                  kFourBytes1 + "50", kFourBytes9 + "5", kGbk},
        OrderCase{"UTF-8: those bytes are stray bytes and digits: 95 before 150", kFourBytes9 + "5",
                  kFourBytes1 + "50", kUtf8},
        OrderCase{"GBK: a second byte 0x41 is no letter A (81 41 before 81 61)", kTwoBytes41 + "b",
                  kTwoBytes61 + "a", kGbk},
        OrderCase{"UTF-8: a stray byte and a letter, a taken as A", kTwoBytes61 + "a",
                  kTwoBytes41 + "b", kUtf8},
        OrderCase{"GBK: a lead byte without its second is a character, the digits a number",
                  kLead + "5", kLead + "10", kGbk}),
    testing::CaseName());

// Random names of the characters the order treats differently, duplicates, case twins and
// broken characters included.
std::vector<std::string> RandomNames(std::size_t count, unsigned seed) {
  static const std::vector<std::string> kPieces = {"0",        "00",       "1",
                                                   "9",        "10",       "a",
                                                   "A",        "z",        "Z",
                                                   "_",        ".",        " ",
                                                   "\x81",     "\x30",     "\x81\x30\x81\x30",
                                                   "\x81\x41", "\xC4\xE3", "\xE5\x9B\xBE",
                                                   "\xC3",     "~"};
  std::mt19937 random(seed);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    std::string name;
    const std::size_t pieces = random() % 7;
    for (std::size_t j = 0; j < pieces; ++j) name += kPieces[random() % kPieces.size()];
    names.push_back(name);
  }
  return names;
}

struct SampleCase {
  const char* what;
  TCodePage cp;
  std::string prefix;  // of every name
  friend void PrintTo(const SampleCase& row, std::ostream* out) { *out << row.what; }
};

class NameOrderSampleTest : public ::testing::TestWithParam<SampleCase> {};

// Sorted, a sample is in an order where each name goes before every later one and after
// none, but for equal names, which are equivalent: the order is total and transitive.
TEST_P(NameOrderSampleTest, IsTotalAndTransitiveAndTheSortAgrees) {
  const TCodePage cp = GetParam().cp;
  std::vector<std::string> names = RandomNames(400, 20240611);
  for (std::string& name : names) name.insert(0, GetParam().prefix);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end(),
            [cp](const std::string& a, const std::string& b) { return NameOrderLess(a, b, cp); });
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    ASSERT_FALSE(NameOrderLess(sorted[i], sorted[i], cp)) << i;
    for (std::size_t j = i + 1; j < sorted.size(); ++j) {
      const bool equal = sorted[i] == sorted[j];
      ASSERT_EQ(NameOrderLess(sorted[i], sorted[j], cp), !equal) << i << " " << j;
      ASSERT_FALSE(NameOrderLess(sorted[j], sorted[i], cp)) << i << " " << j;
    }
  }
  // Handles are any numbers, here the places in the sample counted down from 1000.
  std::vector<std::uint32_t> handles(names.size());
  for (std::size_t i = 0; i < handles.size(); ++i) {
    handles[i] = static_cast<std::uint32_t>(1000 - i);
  }
  const auto name_of = [&names](std::uint32_t handle) {
    return std::string_view(names[1000 - handle]);
  };
  NameOrderSort(handles, name_of, cp);
  std::vector<std::uint32_t> each_handle = handles;
  std::sort(each_handle.begin(), each_handle.end());
  ASSERT_EQ(std::adjacent_find(each_handle.begin(), each_handle.end()), each_handle.end());
  ASSERT_EQ(each_handle.front(), 1000 - names.size() + 1);
  ASSERT_EQ(each_handle.back(), 1000u);
  for (std::size_t i = 0; i < handles.size(); ++i) ASSERT_EQ(name_of(handles[i]), sorted[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, NameOrderSampleTest,
    ::testing::Values(SampleCase{"UTF-8", kUtf8, ""}, SampleCase{"GBK", kGbk, ""},
                      SampleCase{"single byte", TCodePage::cpSingleByte, ""},
                      // The sort compares the first bytes after what all names share before
                      // the rest; here the rest decides.
                      SampleCase{"names alike for longer than a sort's first look", kUtf8,
                                 "DSC_12345678901234567890"}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel

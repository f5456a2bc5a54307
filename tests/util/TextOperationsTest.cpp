/*
 * Checks the byte-string operations that searching, replacing, lower-casing, trimming and path
 * splitting rest on, mostly through tables with one row per case. Most rows carry a code page,
 * because the same bytes give different results depending on where characters begin and end. Many
 * rows therefore come in pairs: read byte by byte, a match or a separator is found inside a
 * character, and read as GBK or UTF-8 it is not. Positions and lengths are in bytes throughout.
 * Several tests also hold two functions against each other, so a change to one of them can fail in
 * the other's table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/CaseName.h"
#include "util/CodePage.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"
#include "util/TextSearch.h"

namespace tovrel {
namespace {

// In the single-byte code page a search that ignores case folds Cyrillic letters as well as ASCII
// ones, so 0xE0 matches 0xC0. In GBK and UTF-8 only ASCII letters fold, and the bytes of other
// characters must be equal.
constexpr TCodePage kSingle = TCodePage::cpSingleByte;
constexpr TCodePage kGbk = TCodePage::cpGbk;
constexpr TCodePage kUtf8 = TCodePage::cpUtf8;

// GBK characters.
const std::string kNi = "\xC4\xE3";     // 你
// Differs from 你 only in its second byte, 0xC3 for 0xE3. These are the capital and small form of
// one Windows-1251 letter, so the two characters match when folded byte by byte.
const std::string kNa = "\xC4\xC3";     // 拿
// Here the first byte is the other letter case of 你's, 0xE4 for 0xC4, so folding is tested on a
// lead byte too.
const std::string kHun = "\xE4\xE3";    // 溷
const std::string kZhuo = "\xE4\xC3";   // 涿
const std::string kZhong = "\xD6\xD0";  // 中
// Both bytes are the small forms of 中's: 0xF6 for 0xD6 and 0xF0 for 0xD0.
const std::string kChang = "\xF6\xF0";  // 鲳
const std::string kWen = "\xCE\xC4";    // 文
const std::string kDian = "\xEE\xE4";   // 钿
// Made of 中's second byte and 文's first. In 中文, the bytes D6 D0 CE C4, it turns up at offset 1,
// across the border of two characters.
const std::string kXing = "\xD0\xCE";   // 形
const std::string kHao = "\xBA\xC3";    // 好
const std::string kKao = "\x81\x41";    // 丂, whose second byte is 'A'
// A four-byte GB18030 character (U+0080): lead, digit, lead, digit.
const std::string kFour = "\x81\x30\x81\x30";
// UTF-8 characters.
const std::string kTu8 = "\xE5\x9B\xBE";   // 图
// The last bytes of 国 and 图, 0xBD and 0xBE, are a capital and small pair in Windows-1251, so these
// two fold alike byte by byte. In 你 and 侠 the same pair stands in the middle byte.
const std::string kGuo8 = "\xE5\x9B\xBD";  // 国
const std::string kNi8 = "\xE4\xBD\xA0";   // 你
const std::string kXia8 = "\xE4\xBE\xA0";  // 侠

// What the searches return when there is no occurrence.
constexpr std::size_t kNone = std::string_view::npos;

// One search. Both `start` and `expected` are byte offsets from the beginning of `text`: a search
// of "xAbyab" for "ab" from byte 2 expects 4, not 2. `start` may lie past the end or inside a
// character.
struct FindCase {
  const char* what;
  std::string sub;
  std::string text;
  std::size_t start;
  TCodePage cp;
  std::size_t expected;
  // Test listings name the row by its text.
  friend void PrintTo(const FindCase& row, std::ostream* out) { *out << row.what; }
};

class FindIgnoringCaseTest : public ::testing::TestWithParam<FindCase> {};

// The second check ignores the row's `start` and searches from 0, so it holds for any row added to
// the table. An empty sub-text is never found, and so must not count as a start either.
TEST_P(FindIgnoringCaseTest, FindsTheFirstOccurrenceUnderFolding) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindIgnoringCase(c.sub, c.text, c.start, c.cp), c.expected) << c.what;
  // The start test of the serial mode must agree with a search of the whole text.
  EXPECT_EQ(StartsWithIgnoringCase(c.sub, c.text, c.cp),
            FindIgnoringCase(c.sub, c.text, 0, c.cp) == 0)
      << c.what;
}

// The rows on starting inside a character guard against a search that resumes in the middle of
// one. In the row with 81 30 81 30 81 30, a search from byte 1 would find the four-byte character
// at offset 2 if it went by bytes alone. Read as GB18030, the first character ends at offset 4 and
// the two bytes left are not that character, so nothing is found. A lead byte that cannot form a
// character counts as one by itself, which is why the digit in 81 39 is found at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, FindIgnoringCaseTest,
    ::testing::Values(
        FindCase{"letter case ignored", "ab", "xAbyab", 0, kSingle, 1},
        FindCase{"search from byte 2", "ab", "xAbyab", 2, kSingle, 4},
        FindCase{"match at the start position", "ab", "xxab", 2, kSingle, 2},
        FindCase{"start past the last candidate", "ab", "xxab", 3, kSingle, kNone},
        FindCase{"occurrence would run past the end", "ab", "xab", 2, kSingle, kNone},
        FindCase{"whole text", "abc", "ABC", 0, kSingle, 0},
        FindCase{"sub-text longer than text", "abc", "ab", 0, kSingle, kNone},
        FindCase{"empty sub-text", "", "abc", 0, kSingle, kNone},
        FindCase{"empty text", "a", "", 0, kSingle, kNone},
        FindCase{"start beyond the end", "a", "abc", 8, kSingle, kNone},
        FindCase{"Cyrillic folds", "\xE0\xB8", "x\xC0\xA8", 0, kSingle, 1},
        FindCase{"byte-wise: 拿 matches 你", kNa, kNi, 0, kSingle, 0},
        FindCase{"byte-wise: 溷 matches 你", kHun, kNi, 0, kSingle, 0},
        FindCase{"byte-wise: 涿 matches 拿", kZhuo, kNa, 0, kSingle, 0},
        FindCase{"byte-wise: 鲳 matches 中", kChang, kZhong, 0, kSingle, 0},
        FindCase{"byte-wise: 钿 matches 文", kDian, kWen, 0, kSingle, 0},
        FindCase{"byte-wise: 形 inside 中文", kXing, kZhong + kWen, 0, kSingle, 1},
        FindCase{"byte-wise: trail byte folds", "a", kKao, 0, kSingle, 1},
        FindCase{"GBK: 拿 is not 你", kNa, kNi, 0, kGbk, kNone},
        FindCase{"GBK: 鲳 is not 中", kChang, kZhong, 0, kGbk, kNone},
        FindCase{"GBK: 形 not found in 中文", kXing, kZhong + kWen, 0, kGbk, kNone},
        FindCase{"GBK: a character found whole", kWen, kZhong + kWen, 0, kGbk, 2},
        FindCase{"GBK: ASCII still folds", "img", kNi + "IMG", 0, kGbk, 2},
        FindCase{"GBK: a trail byte is no letter", "a", kKao, 0, kGbk, kNone},
        FindCase{"GBK: start inside a character moves to the next one", "a", kNi + "a", 1, kGbk, 2},
        FindCase{"GBK: a lead byte alone matches no character", "\xC4", kNi, 0, kGbk, kNone},
        FindCase{"byte-wise: 国 matches 图 in UTF-8 bytes", kGuo8, kTu8, 0, kSingle, 0},
        FindCase{"byte-wise: 侠 matches 你 in UTF-8 bytes", kXia8, kNi8, 0, kSingle, 0},
        FindCase{"UTF-8: 国 is not 图", kGuo8, kTu8, 0, kUtf8, kNone},
        FindCase{"UTF-8: 侠 is not 你", kXia8, kNi8, 0, kUtf8, kNone},
        FindCase{"UTF-8: no match inside a character", "\x9B\xBE", kTu8, 0, kUtf8, kNone},
        FindCase{"UTF-8: ASCII folds after a character", "_BAK", kTu8 + "_bak.txt", 0, kUtf8, 3},
        FindCase{"UTF-8: invalid bytes compare exactly", "\xE0", "\xC0", 0, kUtf8, kNone},
        FindCase{"UTF-8: a mark after characters", "_EDIT", kTu8 + kNi8 + "_edit.jpg", 0, kUtf8, 6},
        FindCase{"UTF-8: a mark that would run past the end", "_edit", "a_edi", 0, kUtf8, kNone},
        FindCase{"UTF-8: the second mark when the first differs", "_x", "a_b_X", 0, kUtf8, 3},
        FindCase{"UTF-8: start inside a character moves to the next one", "a", kTu8 + "A", 1, kUtf8,
                 3},
        FindCase{"UTF-8: '@' and '`' are no letters", "@", "`@", 0, kUtf8, 1},
        FindCase{"UTF-8: '[' and '{' are no letters", "{", "[{", 0, kUtf8, 1},
        FindCase{"single byte: a Cyrillic capital is no ASCII letter", "a",
                 "\xC0\xE0"
                 "a",
                 0, kSingle, 2},
        FindCase{"prefix in other letters at the start", "img", "IMG_0001.jpg", 0, kUtf8, 0},
        FindCase{"prefix only further on", "img", "x_img.jpg", 0, kUtf8, 2},
        FindCase{"GBK: prefix after a character", "img", kNi + "img", 0, kGbk, 2},
        FindCase{"UTF-8: a stray continuation byte is found whole", "\xBE", "a\xBE" + kTu8, 0,
                 kUtf8, 1},
        FindCase{"UTF-8: a character's last byte is not found", "\xBE", kTu8, 0, kUtf8, kNone},
        FindCase{"GBK: 0x7F after a lead byte is a character of its own", "\x7F", "\x81\x7F", 0,
                 kGbk, 1},
        FindCase{"GBK: 0x80 leads no character", kNi, "\x80" + kNi, 0, kGbk, 1},
        FindCase{"GBK: a lead byte and a digit are two characters", "9", "\x81\x39", 0, kGbk, 1},
        FindCase{"GBK: no match inside a four-byte character", "0", kFour, 0, kGbk, kNone},
        FindCase{"GBK: no match ends inside a four-byte character", "\x81\x30", kFour, 0, kGbk,
                 kNone},
        FindCase{"GBK: a four-byte character found whole", kFour, "a" + kFour, 0, kGbk, 1},
        FindCase{"GBK: start inside a four-byte character moves past it", kFour, kFour + "\x81\x30",
                 1, kGbk, kNone},
        FindCase{"GBK: a lead byte that starts no four-byte character stands alone", kKao,
                 "\x81\x30" + kKao, 0, kGbk, 2}),
    testing::CaseName());

// One backward search. `end` limits where an occurrence may end, not where it may begin: the
// position plus the length of `sub` must not exceed it.
struct FindLastCase {
  const char* what;
  std::string sub;
  std::string text;
  // In "a.b.c" the dot at 3 ends at 4, so an end of 4 finds it, while an end of 3 falls back to
  // the dot at 1.
  std::size_t end;
  TCodePage cp;
  std::size_t expected;
  // Test listings name the row by its text.
  friend void PrintTo(const FindLastCase& row, std::ostream* out) { *out << row.what; }
};

class FindLastTest : public ::testing::TestWithParam<FindLastCase> {};

// Unlike FindIgnoringCase, this search compares letters exactly: "A" is not found in "abc".
TEST_P(FindLastTest, FindsTheLastExactOccurrenceThatEndsByTheEnd) {
  const FindLastCase& c = GetParam();
  EXPECT_EQ(FindLast(c.sub, c.text, c.end, c.cp), c.expected) << c.what;
}

// The same value as kNone in another role: as an `end` it lies past any text and so sets no limit.
// An end of 99 on a text of five bytes acts alike.
constexpr std::size_t kWhole = std::string_view::npos;

// Occurrences may overlap, so "aa" in "aaa" is found at 1. In the GBK row without a match, the
// sub-text C4 D0 does occur as bytes at offset 3 of the text, but it is the second half of 文 and
// the first half of 形. The row with 0x7F shows the opposite: that byte cannot complete a
// character, so the lead byte at 2 stands alone and is found.
INSTANTIATE_TEST_SUITE_P(
    Table, FindLastTest,
    ::testing::Values(
        FindLastCase{"last dot", ".", "a.b.txt", kWhole, kSingle, 3},
        FindLastCase{"dot first", ".", ".txt", kWhole, kSingle, 0},
        FindLastCase{"no dot", ".", "readme", kWhole, kSingle, kNone},
        FindLastCase{"exact comparison", "A", "abc", kWhole, kSingle, kNone},
        FindLastCase{"overlapping occurrences", "aa", "aaa", kWhole, kSingle, 1},
        FindLastCase{"a dot that ends at the end counts", ".", "a.b.c", 4, kSingle, 3},
        FindLastCase{"end 3", ".", "a.b.c", 3, kSingle, 1},
        FindLastCase{"end 1", ".", "a.b.c", 1, kSingle, kNone},
        FindLastCase{"end 0", ".", "a.b.c", 0, kSingle, kNone},
        FindLastCase{"end past the text", ".", "a.b.c", 99, kSingle, 3},
        FindLastCase{"longer sub-text", "b.c", "a.b.c", kWhole, kSingle, 2},
        FindLastCase{"occurrence ends past the end", "b.c", "a.b.c", 4, kSingle, kNone},
        FindLastCase{"empty sub-text", "", "abc", kWhole, kSingle, kNone},
        FindLastCase{"empty text", ".", "", kWhole, kSingle, kNone},
        FindLastCase{"GBK: dot after characters", ".", kZhong + kWen + ".txt", kWhole, kGbk, 4},
        FindLastCase{"GBK: no match inside a character", kWen.substr(1) + kXing.substr(0, 1),
                     kZhong + kWen + kXing, kWhole, kGbk, kNone},
        FindLastCase{"UTF-8: dot after characters", ".", kTu8 + ".a.jpg", kWhole, kUtf8, 5},
        FindLastCase{"UTF-8: an occurrence that ends at the end counts", "ab", "abxab", 5, kUtf8,
                     3},
        FindLastCase{"UTF-8: one that ends past the end does not", "ab", "abxab", 4, kUtf8, 0},
        FindLastCase{"GBK: a lead byte before 0x7F is found", "\x81", "\x81\x7F\x81\x7F", kWhole,
                     kGbk, 2},
        FindLastCase{"GBK: no digit inside a four-byte character", "0", "0" + kFour, kWhole, kGbk,
                     0}),
    testing::CaseName());

// One replacement. `expected` is the whole resulting text, so the bytes around and between the
// occurrences are checked as well.
struct ReplaceCase {
  const char* what;
  std::string source;
  std::string find;
  std::string replacement;
  TReplaceOptions options;
  TCodePage cp;
  std::string expected;
  // Test listings name the row by its text.
  friend void PrintTo(const ReplaceCase& row, std::ostream* out) { *out << row.what; }
};

class ReplaceWithOptionsTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceWithOptionsTest, ReplacesOccurrences) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(ReplaceWithOptions(c.source, c.find, c.replacement, c.options, c.cp), c.expected)
      << c.what;
}

constexpr TReplaceOptions kAll = roReplaceAll;
constexpr TReplaceOptions kAllFolded = roReplaceAll | roIgnoreCase;

// Occurrences are taken from the left, and the search goes on after each one: "aaa" with "aa"
// replaced by "b" gives "ba". Text put in is not searched again, otherwise replacing "a" by "aa"
// would not end. Byte by byte, 形 is cut out of the middle of 中文 and leaves D6 2D C4, half of each
// character; in GBK the text stays whole.
INSTANTIATE_TEST_SUITE_P(
    All, ReplaceWithOptionsTest,
    ::testing::Values(
        ReplaceCase{"no overlap", "aaaa", "aa", "b", kAll, kSingle, "bb"},
        ReplaceCase{"rest copied", "aaa", "aa", "b", kAll, kSingle, "ba"},
        ReplaceCase{"replacement not searched", "aa", "a", "aa", kAll, kSingle, "aaaa"},
        ReplaceCase{"longer replacement", "a.b", ".", "...", kAll, kSingle, "a...b"},
        ReplaceCase{"empty replacement", "a-b-c", "-", "", kAll, kSingle, "abc"},
        ReplaceCase{"everything removed", "aa", "a", "", kAll, kSingle, ""},
        ReplaceCase{"exact match only", "abcABC", "abc", "x", kAll, kSingle, "xABC"},
        ReplaceCase{"find equals replacement", "ABC", "b", "b", kAll, kSingle, "ABC"},
        ReplaceCase{"folded", "abcABC", "abc", "x", kAllFolded, kSingle, "xx"},
        ReplaceCase{"folded takes the replacement's case", "ABC", "b", "b", kAllFolded, kSingle,
                    "AbC"},
        ReplaceCase{"folded: OLD-old", "OLD-old.txt", "old", "new", kAllFolded, kSingle,
                    "new-new.txt"},
        ReplaceCase{"byte-wise: 拿 replaces 你", kNi + kHao, kNa, "X", kAllFolded, kSingle,
                    "X" + kHao},
        ReplaceCase{"byte-wise: 形 splits 中文", kZhong + kWen, kXing, "-", kAllFolded, kSingle,
                    "\xD6\x2D\xC4"},
        ReplaceCase{"GBK: 拿 leaves 你好 alone", kNi + kHao, kNa, "X", kAllFolded, kGbk,
                    kNi + kHao},
        ReplaceCase{"GBK: 形 leaves 中文 whole", kZhong + kWen, kXing, "-", kAllFolded, kGbk,
                    kZhong + kWen},
        ReplaceCase{"GBK: whole characters replaced", kZhong + kWen + kZhong, kZhong, "z",
                    kAllFolded, kGbk, "z" + kWen + "z"},
        ReplaceCase{"GBK: ASCII folded between characters", kNi + "OLD" + kHao, "old", "new",
                    kAllFolded, kGbk, kNi + "new" + kHao},
        ReplaceCase{"GBK: a trail byte is not replaced", kKao, "a", "b", kAllFolded, kGbk, kKao},
        ReplaceCase{"GBK: a lead byte alone is not a character's half", kKao + "A", "\x81", "b",
                    kAllFolded, kGbk, kKao + "A"},
        ReplaceCase{"GBK: digits inside a four-byte character are kept", kFour + "_0", "0", "1",
                    kAllFolded, kGbk, kFour + "_1"},
        ReplaceCase{"UTF-8: 国 leaves 图 alone", kTu8 + ".jpg", kGuo8, "x", kAllFolded, kUtf8,
                    kTu8 + ".jpg"},
        ReplaceCase{"UTF-8: characters replaced whole", kNi8 + kTu8 + ".JPG", kTu8 + ".jpg", ".png",
                    kAllFolded, kUtf8, kNi8 + ".png"}),
    testing::CaseName());

// Without roReplaceAll just one occurrence changes, and folding decides which: in "xAxa" an exact
// "a" is the last byte, a folded one the capital at 1. In the last row `find` equals the
// replacement and the text still changes, from "ABC" to "AbC", so that equality is no reason to
// return early when case is ignored.
INSTANTIATE_TEST_SUITE_P(
    First, ReplaceWithOptionsTest,
    ::testing::Values(ReplaceCase{"first only", "a-b-c", "-", "+", roNone, kSingle, "a+b-c"},
                      ReplaceCase{"first exact", "xAxa", "a", "b", roNone, kSingle, "xAxb"},
                      ReplaceCase{"first folded", "xAxa", "a", "b", roIgnoreCase, kSingle, "xbxa"},
                      ReplaceCase{"find equals replacement", "ABC", "b", "b", roIgnoreCase, kSingle,
                                  "AbC"}),
    testing::CaseName());

// For every option combination, a replace that can find nothing gives the source.
class ReplaceFindsNothingTest : public ::testing::TestWithParam<int> {};

// The four calls fail to match for different reasons: an empty `find`, an empty source, a `find`
// longer than the source, and one that does not occur. An empty `find` in particular must neither
// match at each position nor loop.
TEST_P(ReplaceFindsNothingTest, GivesTheSource) {
  const auto options = static_cast<TReplaceOptions>(GetParam());
  for (const TCodePage cp : {kSingle, kGbk, kUtf8}) {
    EXPECT_EQ(ReplaceWithOptions("abc", "", "x", options, cp), "abc");
    EXPECT_EQ(ReplaceWithOptions("", "a", "x", options, cp), "");
    EXPECT_EQ(ReplaceWithOptions("ab", "abc", "x", options, cp), "ab");
    EXPECT_EQ(ReplaceWithOptions("abc", "z", "x", options, cp), "abc");
  }
}

// The numbers are cast straight to TReplaceOptions, so the list has to grow when an option is
// added.
INSTANTIATE_TEST_SUITE_P(EveryCombination, ReplaceFindsNothingTest, ::testing::Values(0, 1, 2, 3));

// Shared by the lower-casing and trimming tables. Trim takes no code page, so `cp` has no effect
// in the trimming rows.
struct TransformCase {
  const char* what;
  std::string input;
  TCodePage cp;
  std::string expected;
  // Test listings name the row by its text.
  friend void PrintTo(const TransformCase& row, std::ostream* out) { *out << row.what; }
};

class LowerCaseTest : public ::testing::TestWithParam<TransformCase> {};

// Each row needs an expected text that is not empty, because its last byte is altered below.
TEST_P(LowerCaseTest, LowersAsciiCapitals) {
  const TransformCase& c = GetParam();
  EXPECT_EQ(LowerCase(c.input, c.cp), c.expected) << c.what;
  // The comparison the listing uses agrees with lower-casing, and tells a text from one
  // that differs in a single byte.
  EXPECT_TRUE(LowerCaseEquals(c.input, c.expected, c.cp)) << c.what;
  std::string other = c.expected;
  // Flipping the lowest bit always gives another byte, for instance 'g' (0x67) becomes 'f' (0x66),
  // so the texts have equal length and differ in just one place.
  other.back() = static_cast<char>(other.back() ^ 0x01);
  EXPECT_FALSE(LowerCaseEquals(c.input, other, c.cp)) << c.what;
  // One byte more at the end must count, so comparing only as far as the shorter text reaches
  // would fail here.
  EXPECT_FALSE(LowerCaseEquals(c.input, c.expected + "x", c.cp)) << c.what;
  // A byte lower-cased in the single-byte code page is part of a character in GBK.
  if (c.cp == kSingle && c.input != c.expected) {
    // The two sides need to agree, not to be true. For 81 41 against 81 61 both are false, since
    // GBK keeps the second byte; for "IMG_0001.JPG" both are true.
    EXPECT_EQ(LowerCaseEquals(c.input, c.expected, kGbk), LowerCase(c.input, kGbk) == c.expected)
        << c.what;
  }
}

// Only ASCII capitals change, even in the single-byte code page, where the searches also fold
// Cyrillic: 0xC0 stays. In GBK the 'Z' after 0x80 is lowered because 0x80 leads no character,
// while the 0x41 after 0x81 belongs to one and is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, LowerCaseTest,
    ::testing::Values(TransformCase{"ASCII", "IMG_0001.JPG", kSingle, "img_0001.jpg"},
                      TransformCase{"Cyrillic is no ASCII capital", "\xC0", kSingle, "\xC0"},
                      TransformCase{"GB2312 characters unchanged", kZhong + kWen + ".TXT", kSingle,
                                    kZhong + kWen + ".txt"},
                      TransformCase{"byte-wise: trail byte lowered", kKao, kSingle, "\x81\x61"},
                      TransformCase{"GBK: trail byte kept", kKao + "A", kGbk, kKao + "a"},
                      TransformCase{"GBK: 0x80 and 0xFF lead no character", "\x80Z\xFFY", kGbk,
                                    "\x80z\xFFy"},
                      TransformCase{"UTF-8: characters kept", kTu8 + "X", kUtf8, kTu8 + "x"}),
    testing::CaseName());

class TrimTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TrimTest, RemovesControlBytesAndSpacesAtBothEnds) {
  const TransformCase& c = GetParam();
  EXPECT_EQ(Trim(c.input), c.expected) << c.what;
}

// Bytes from 0x00 to 0x20 go from the ends, and the space inside "a b" stays. The row with 0xA1
// matters where char is signed: those bytes are negative there, and a plain comparison with ' '
// would strip them.
INSTANTIATE_TEST_SUITE_P(
    Table, TrimTest,
    ::testing::Values(TransformCase{"spaces and tabs", "  a b \t\n", kSingle, "a b"},
                      TransformCase{"control bytes", "\x01x\x20", kSingle, "x"},
                      TransformCase{"only spaces", "   ", kSingle, ""},
                      TransformCase{"high bytes kept", "\xA1\xA1 ", kSingle, "\xA1\xA1"}),
    testing::CaseName());

// One path and its parts. `folder` keeps its final separator, so `folder` and `name` joined give
// the path again, and `extension` repeats the tail of `name` with its dot. `separators` is a view,
// so it must point at characters that outlive the table.
struct SplitCase {
  const char* what;
  std::string path;
  std::string_view separators;
  TCodePage cp;
  std::string folder;
  std::string name;
  std::string extension;
  // Test listings name the row by its text.
  friend void PrintTo(const SplitCase& row, std::ostream* out) { *out << row.what; }
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsFolderNameAndExtension) {
  const SplitCase& c = GetParam();
  const TPathParts parts = SplitPath(c.path, c.separators, c.cp);
  EXPECT_EQ(parts.folder, c.folder) << c.what;
  EXPECT_EQ(parts.name, c.name) << c.what;
  EXPECT_EQ(parts.extension, c.extension) << c.what;
}

// The path with 0x81 before a backslash appears twice. In the single-byte code page the backslash
// separates and the name is "a.txt"; in GBK both bytes are one character, so the folder ends at
// "C:\" and the name begins with that character. The extension is looked for in the name alone,
// which is why "Photos.2012\readme" has none. A colon separates under the Windows rules and stays
// in the folder.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitPathTest,
    ::testing::Values(
        SplitCase{"Windows", "D:\\Photos\\IMG_0001.JPG", kWindowsSeparators, kSingle,
                  "D:\\Photos\\", "IMG_0001.JPG", ".JPG"},
        SplitCase{"drive root", "C:\\a.txt", kWindowsSeparators, kSingle, "C:\\", "a.txt", ".txt"},
        SplitCase{"colon", "C:a.txt", kWindowsSeparators, kSingle, "C:", "a.txt", ".txt"},
        SplitCase{"no extension", "C:\\data\\readme", kWindowsSeparators, kSingle, "C:\\data\\",
                  "readme", ""},
        SplitCase{"several dots", "report.2012.doc", kWindowsSeparators, kSingle, "",
                  "report.2012.doc", ".doc"},
        SplitCase{"dot only in the folder", "D:\\Photos.2012\\readme", kWindowsSeparators, kSingle,
                  "D:\\Photos.2012\\", "readme", ""},
        SplitCase{"byte-wise: trail byte 0x5C separates", "C:\\" + kKao.substr(0, 1) + "\\a.txt",
                  kWindowsSeparators, kSingle, "C:\\\x81\\", "a.txt", ".txt"},
        SplitCase{"GBK: 0x80 leads no character, so a backslash after it separates",
                  "C:\\\x80\\a.txt", kWindowsSeparators, kGbk, "C:\\\x80\\", "a.txt", ".txt"},
        SplitCase{"GBK: trail byte 0x5C is no separator", "C:\\\x81\\a.txt", kWindowsSeparators,
                  kGbk, "C:\\", "\x81\\a.txt", ".txt"},
        SplitCase{"POSIX", "/home/u/Photos/IMG.JPG", kPosixSeparators, kUtf8, "/home/u/Photos/",
                  "IMG.JPG", ".JPG"},
        SplitCase{"POSIX root", "/a.txt", kPosixSeparators, kUtf8, "/", "a.txt", ".txt"},
        SplitCase{"backslash is a name byte on POSIX", "/x/a\\b.txt", kPosixSeparators, kUtf8,
                  "/x/", "a\\b.txt", ".txt"},
        SplitCase{"name that is only an extension", "/x/.txt", kPosixSeparators, kUtf8, "/x/",
                  ".txt", ".txt"}),
    testing::CaseName());

// `expected` is a count of bytes. Bytes that form no character of the code page count as 1, so a
// scan that steps by this length always moves on and reads the next byte afresh.
struct CharLengthCase {
  const char* what;
  std::string text;
  TCodePage cp;
  std::size_t expected;
  // Test listings name the row by its text.
  friend void PrintTo(const CharLengthCase& row, std::ostream* out) { *out << row.what; }
};

class CharLengthTest : public ::testing::TestWithParam<CharLengthCase> {};

TEST_P(CharLengthTest, MeasuresTheCharacterAtTheStart) {
  const CharLengthCase& c = GetParam();
  EXPECT_EQ(CharLength(c.cp, c.text, 0), c.expected) << c.what;
}

// The rows stand on both sides of each limit. For UTF-8, E0 9F BF would be U+07FF, which fits in
// two bytes, and so counts as 1, while E0 A0 80 is U+0800 and counts as 3. ED A0 80 would be the
// surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last code point. In GBK a lead
// byte followed by a digit needs another lead byte and digit after it; 81 30 81 41 fails on its
// last byte and gives 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Table, CharLengthTest,
    ::testing::Values(
        CharLengthCase{"single byte: every byte alone", kNi, kSingle, 1},
        CharLengthCase{"GBK: lowest lead and second byte", "\x81\x40", kGbk, 2},
        CharLengthCase{"GBK: highest lead and second byte", "\xFE\xFE", kGbk, 2},
        CharLengthCase{"GBK: 0x7F is no second byte", "\x81\x7F", kGbk, 1},
        CharLengthCase{"GBK: 0xFF is no second byte", "\x81\xFF", kGbk, 1},
        CharLengthCase{"GBK: 0x80 is no lead", "\x80\x40", kGbk, 1},
        CharLengthCase{"GBK: 0xFF is no lead", "\xFF\x40", kGbk, 1},
        CharLengthCase{"GBK: a lead at the end", "\x81", kGbk, 1},
        CharLengthCase{"GBK: a lead and a digit alone", "\x81\x39", kGbk, 1},
        CharLengthCase{"GBK: four bytes", kFour, kGbk, 4},
        CharLengthCase{"GBK: highest four bytes", "\xFE\x39\xFE\x39", kGbk, 4},
        CharLengthCase{"GBK: four bytes need a digit last", "\x81\x30\x81\x41", kGbk, 1},
        CharLengthCase{"GBK: four bytes need a lead third", "\x81\x30\x30\x30", kGbk, 1},
        CharLengthCase{"GBK: four bytes cut short", "\x81\x30\x81", kGbk, 1},
        CharLengthCase{"UTF-8: ASCII", "a", kUtf8, 1},
        CharLengthCase{"UTF-8: 0xC1 leads an overlong form", "\xC1\xBF", kUtf8, 1},
        CharLengthCase{"UTF-8: 0xC2 leads two bytes", "\xC2\x80", kUtf8, 2},
        CharLengthCase{"UTF-8: overlong three bytes", "\xE0\x9F\xBF", kUtf8, 1},
        CharLengthCase{"UTF-8: lowest three bytes", "\xE0\xA0\x80", kUtf8, 3},
        CharLengthCase{"UTF-8: last before the surrogates", "\xED\x9F\xBF", kUtf8, 3},
        CharLengthCase{"UTF-8: a surrogate", "\xED\xA0\x80", kUtf8, 1},
        CharLengthCase{"UTF-8: overlong four bytes", "\xF0\x8F\xBF\xBF", kUtf8, 1},
        CharLengthCase{"UTF-8: lowest four bytes", "\xF0\x90\x80\x80", kUtf8, 4},
        CharLengthCase{"UTF-8: highest code point", "\xF4\x8F\xBF\xBF", kUtf8, 4},
        CharLengthCase{"UTF-8: past the highest code point", "\xF4\x90\x80\x80", kUtf8, 1},
        CharLengthCase{"UTF-8: 0xF5 leads nothing", "\xF5\x80\x80\x80", kUtf8, 1},
        CharLengthCase{"UTF-8: a continuation byte alone", "\x80", kUtf8, 1},
        CharLengthCase{"UTF-8: cut short", kTu8.substr(0, 2), kUtf8, 1},
        CharLengthCase{"UTF-8: a bad last byte", kTu8.substr(0, 2) + "a", kUtf8, 1}),
    testing::CaseName());

// ExtensionOf takes no code page and can do without one: the dot, 0x2E, is below the second bytes
// of GBK, which start at 0x40, below the digits in four-byte characters and below UTF-8's
// continuation bytes. A dot byte is therefore always a dot.
TEST(ExtensionOfTest, IsFromTheLastDotAsSplitPathFindsItInEveryCodePage) {
  const struct {
    const char* what;
    std::string name;
    std::string expected;
  } cases[] = {
      {"the last of several dots", "a.b.txt", ".txt"},
      {"no dot", "README", ""},
      {"a name that is all extension", ".hidden", ".hidden"},
      {"a dot at the end", "a.", "."},
      {"乗, whose second GBK byte is that of a backslash", "\x81\x5C.jpg", ".jpg"},
      {"a GBK character with a digit for its second byte", "\x81\x30.jpg", ".jpg"},
      {"a four-byte GB18030 character", "\x81\x30\x81\x30.txt", ".txt"},
      {"UTF-8 letters", "\xE4\xBD\xA0.\xE5\xA5\xBD", ".\xE5\xA5\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionOf(c.name), c.expected) << c.what;
    for (const TCodePage cp : {kGbk, kUtf8, kSingle}) {
      // The POSIX separators are needed here: with the Windows ones, the 0x5C in a name would
      // split it in the single-byte code page. None of the names holds a '/'.
      EXPECT_EQ(SplitPath(c.name, kPosixSeparators, cp).extension, ExtensionOf(c.name))
          << c.what << " in code page " << static_cast<int>(cp);
    }
  }
}

// A separator is added only where the folder does not end in one by its own rules and code page.
// "C:" stays as it is, because the colon already separates under Windows rules, while "/photos:"
// gets its '/'. The bytes 81 5C end in a backslash when read singly but are one character in GBK,
// so only there is another added.
TEST(WithFolderSeparatorTest, EndsAFolderInOneSeparatorOfItsRules) {
  const struct {
    const char* what;
    // Held by reference, not copied, because the failure message tells the rule sets apart by
    // their address.
    const TNameRules& rules;
    std::string folder;
    TCodePage cp;
    std::string expected;
  } cases[] = {
      {"a folder", kWindowsNameRules, "C:\\photos", kGbk, "C:\\photos\\"},
      {"a folder ending in a separator", kWindowsNameRules, "C:\\photos\\", kGbk, "C:\\photos\\"},
      {"a drive", kWindowsNameRules, "C:", kGbk, "C:"},
      {"乗, whose second GBK byte is that of a backslash", kWindowsNameRules, "C:\\\x81\x5C", kGbk,
       "C:\\\x81\x5C\\"},
      {"the same bytes read one by one", kWindowsNameRules, "C:\\\x81\x5C", kSingle,
       "C:\\\x81\x5C"},
      {"a folder", kPosixNameRules, "/photos", kUtf8, "/photos/"},
      {"a folder ending in a separator", kPosixNameRules, "/photos/", kUtf8, "/photos/"},
      {"the root", kPosixNameRules, "/", kUtf8, "/"},
      {"a backslash is a name's byte", kPosixNameRules, "/photos\\", kUtf8, "/photos\\/"},
      {"a colon is a name's byte", kPosixNameRules, "/photos:", kUtf8, "/photos:/"},
      {"乗 in GBK, an ordinary name", kPosixNameRules, "/\x81\x5C", kGbk, "/\x81\x5C/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithFolderSeparator(c.folder, c.rules, c.cp), c.expected)
        << c.what << (&c.rules == &kPosixNameRules ? ", POSIX rules" : ", Windows rules");
  }
}

// Letter case does not matter, and EUC-CN is known with a hyphen or an underscore. Everything else
// in the table gives UTF-8, including an empty name, "ANSI_X3.4-1968" (glibc's name for plain
// ASCII) and BIG5, which is a Chinese charset but not of the GB family.
TEST(CodePageFromCharsetTest, ChoosesGbkForTheGbFamilyAndUtf8ForTheRest) {
  for (const char* name : {"GBK", "gbk", "GB2312", "GB18030", "CP936", "EUC-CN", "euc_cn"}) {
    EXPECT_EQ(CodePageFromCharset(name), kGbk) << name;
  }
  for (const char* name : {"UTF-8", "utf8", "ANSI_X3.4-1968", "ISO-8859-1", "", "BIG5"}) {
    EXPECT_EQ(CodePageFromCharset(name), kUtf8) << name;
  }
}

}  // namespace
}  // namespace tovrel

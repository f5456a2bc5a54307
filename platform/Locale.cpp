#include "platform/Locale.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

namespace tovrel {
namespace {

// Converts with glibc's iconv. A character that `to` cannot hold, or a byte that starts no
// character of `from`, is skipped and `substitute(byte)` is written in its place: the whole
// character where the source is UTF-8, else the one byte. With `double_backslashes`, each
// backslash that the conversion writes is written twice (a substitute is written as it is);
// only for a target in which a 0x5C byte is always a backslash, as in UTF-8.
template <typename Substitute>
std::string Convert(std::string_view text, const char* to, const char* from,
                    const Substitute& substitute, bool double_backslashes = false) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  const bool from_utf8 = std::string_view(from) == "UTF-8";
  std::string result;
  char buffer[1024];
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t done = iconv(converter, &in, &in_left, &out, &out_left);
    const std::string_view converted(buffer, static_cast<std::size_t>(out - buffer));
    if (double_backslashes) {
      for (const char c : converted) {
        if (c == '\\') result += '\\';
        result += c;
      }
    } else {
      result.append(converted);
    }
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: a character the target lacks, or bytes that are none.
      const std::string_view rest(in, in_left);
      const std::size_t skip = from_utf8 ? CharLength(TCodePage::cpUtf8, rest, 0) : 1;
      result.append(substitute(static_cast<unsigned char>(*in)));
      in += skip;
      in_left -= skip;
    }
  }
  iconv_close(converter);
  return result;
}

// The value of a hex digit of either letter case, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The name iconv knows the code page by. A Chinese locale is converted with its own code
// set: GB18030 holds characters of four bytes that GBK lacks, GB2312 lacks some of GBK's.
// Without such a locale (a test that asks for the Chinese code page) it is GBK.
const char* IconvName(TCodePage cp) {
  if (cp != TCodePage::cpGbk) return "UTF-8";
  const char* code_set = nl_langinfo(CODESET);
  return CodePageFromCharset(code_set) == TCodePage::cpGbk ? code_set : "GBK";
}

}  // namespace

TCodePage ActiveCodePage() {
  return CodePageFromCharset(nl_langinfo(CODESET));
}

std::string FromUtf8(std::string_view utf8, TCodePage cp) {
  if (cp != TCodePage::cpGbk) return std::string(utf8);
  return Convert(utf8, IconvName(cp), "UTF-8", [](unsigned char) { return std::string("?"); });
}

std::optional<std::string> FromUtf8Exactly(std::string_view utf8, TCodePage cp) {
  if (cp != TCodePage::cpGbk) return std::string(utf8);
  bool held = true;
  std::string text = Convert(utf8, IconvName(cp), "UTF-8", [&](unsigned char) {
    held = false;
    return std::string();
  });
  if (!held) return std::nullopt;
  return text;
}

std::string ToUtf8(std::string_view text, TCodePage cp) {
  // A name that does not decode must still be told apart from its neighbours and read
  // out by a person, so each of its bytes is shown as it would be written in C.
  return Convert(text, "UTF-8", IconvName(cp), HexEscape);
}

std::string ToUtf8Escaped(std::string_view text, TCodePage cp) {
  // The backslashes are doubled after decoding, not in the bytes: in GBK a 0x5C byte may be
  // the second byte of a character (乗 is 0x81 0x5C), which is no backslash.
  return Convert(text, "UTF-8", IconvName(cp), HexEscape, true);
}

std::optional<std::string> FromUtf8Escaped(std::string_view escaped, TCodePage cp) {
  // A 0x5C byte is a backslash wherever it stands in UTF-8: no byte of a longer character
  // is below 0x80. The plain runs between escapes are converted one at a time.
  std::string bytes;
  std::size_t run = 0;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') continue;
    bytes += FromUtf8(escaped.substr(run, i - run), cp);
    if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
      bytes += '\\';
      i += 1;
    } else if (i + 3 < escaped.size() && escaped[i + 1] == 'x' && HexDigit(escaped[i + 2]) >= 0 &&
               HexDigit(escaped[i + 3]) >= 0) {
      bytes += static_cast<char>(HexDigit(escaped[i + 2]) * 16 + HexDigit(escaped[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
    run = i + 1;
  }
  bytes += FromUtf8(escaped.substr(run), cp);
  return bytes;
}

}  // namespace tovrel

#include "platform/Locale.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

namespace tovrel {
namespace {

// Converts with glibc's iconv; an input byte sequence that the source code page does not
// hold is skipped one byte at a time and `substitute(byte)` is written in its place.
template <typename Substitute>
std::string Convert(std::string_view text, const char* to, const char* from,
                    const Substitute& substitute) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string result;
  char buffer[1024];
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t done = iconv(converter, &in, &in_left, &out, &out_left);
    result.append(buffer, static_cast<std::size_t>(out - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: a byte that starts no character of the source code page.
      result.append(substitute(static_cast<unsigned char>(*in)));
      ++in;
      --in_left;
    }
  }
  iconv_close(converter);
  return result;
}

const char* IconvName(TCodePage cp) {
  return cp == TCodePage::cpGbk ? "GBK" : "UTF-8";
}

}  // namespace

TCodePage ActiveCodePage() {
  return CodePageFromCharset(nl_langinfo(CODESET));
}

std::string FromUtf8(std::string_view utf8, TCodePage cp) {
  if (cp != TCodePage::cpGbk) return std::string(utf8);
  return Convert(utf8, IconvName(cp), "UTF-8", [](unsigned char) { return std::string("?"); });
}

std::string ToUtf8(std::string_view text, TCodePage cp) {
  // A name that does not decode must still be told apart from its neighbours and read
  // out by a person, so each of its bytes is shown as it would be written in C.
  return Convert(text, "UTF-8", IconvName(cp), [](unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  });
}

}  // namespace tovrel

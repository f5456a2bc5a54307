#include "platform-win/Locale.h"

#include <climits>

namespace tovrel {
namespace {

// The sizes the conversions take are ints; texts of the program are far shorter.
int SizeOf(std::size_t size) {
  return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

std::wstring Widen(UINT code_page, DWORD flags, std::string_view text, Win32Calls& calls) {
  if (text.empty()) return std::wstring();
  const int size = SizeOf(text.size());
  const int wide_size = calls.MultiByteToWideChar(code_page, flags, text.data(), size, nullptr, 0);
  if (wide_size <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  calls.MultiByteToWideChar(code_page, flags, text.data(), size, wide.data(), wide_size);
  return wide;
}

// `wide` in `code_page` with the conversion's `flags`; `lost`, when given, tells whether a
// character had no form of its own there.
std::string Convert(UINT code_page, DWORD flags, std::wstring_view wide, BOOL* lost,
                    Win32Calls& calls) {
  if (wide.empty()) return std::string();
  const int wide_size = SizeOf(wide.size());
  const int size = calls.WideCharToMultiByte(code_page, flags, wide.data(), wide_size, nullptr, 0,
                                             nullptr, lost);
  if (size <= 0) return std::string();
  std::string text(static_cast<std::size_t>(size), '\0');
  calls.WideCharToMultiByte(code_page, flags, wide.data(), wide_size, text.data(), size, nullptr,
                            nullptr);
  return text;
}

// Best-fit mapping would turn characters the code page lacks into look-alikes: a full-width
// backslash into '\', which would then be read as a separator. UTF-8 holds every character
// and takes no such flag.
DWORD NoBestFit(UINT code_page) {
  return code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
}

// The longest character of the code pages Windows uses as ANSI code pages: four bytes of
// UTF-8.
constexpr std::size_t kLongestCharacter = 4;

}  // namespace

TCodePage ActiveCodePage(Win32Calls& calls) {
  switch (calls.GetACP()) {
    case 936:
      return TCodePage::cpGbk;
    case CP_UTF8:
      return TCodePage::cpUtf8;
    default:
      return TCodePage::cpSingleByte;
  }
}

std::string AnsiFromUtf8(std::string_view utf8, Win32Calls& calls) {
  const UINT code_page = calls.GetACP();
  return Convert(code_page, NoBestFit(code_page), Widen(CP_UTF8, 0, utf8, calls), nullptr, calls);
}

std::optional<std::string> AnsiFromWide(std::wstring_view wide, Win32Calls& calls) {
  if (wide.empty()) return std::string();
  const UINT code_page = calls.GetACP();
  // UTF-8 takes no default character: what it cannot hold, a lone half of a surrogate pair,
  // makes the conversion fail when it is told to refuse it.
  if (code_page == CP_UTF8) {
    std::string text = Convert(code_page, WC_ERR_INVALID_CHARS, wide, nullptr, calls);
    if (text.empty()) return std::nullopt;
    return text;
  }
  BOOL lost = FALSE;
  std::string text = Convert(code_page, NoBestFit(code_page), wide, &lost, calls);
  if (text.empty() || lost) return std::nullopt;
  return text;
}

std::wstring WideFromAnsi(std::string_view ansi, Win32Calls& calls) {
  // The conversion is told the code page by its number, not CP_ACP, so that a test can ask
  // for another one through the gate.
  const UINT code_page = calls.GetACP();
  std::wstring wide = Widen(code_page, MB_ERR_INVALID_CHARS, ansi, calls);
  if (!wide.empty() || ansi.empty()) return wide;
  // Some byte does not decode, and the conversion does not say which. A name that does not
  // decode must still be told apart from its neighbours and read out by a person, so the
  // text is decoded one character at a time: the shortest run of bytes that decodes is a
  // character, and a byte that starts none is shown as it would be written in C.
  for (std::size_t i = 0; i < ansi.size();) {
    std::wstring character;
    std::size_t length = 1;
    for (; length <= kLongestCharacter && i + length <= ansi.size(); ++length) {
      character = Widen(code_page, MB_ERR_INVALID_CHARS, ansi.substr(i, length), calls);
      if (!character.empty()) break;
    }
    if (character.empty()) {
      for (const char c : HexEscape(static_cast<unsigned char>(ansi[i])))
        wide += static_cast<wchar_t>(c);
      length = 1;
    }
    wide += character;
    i += length;
  }
  return wide;
}

}  // namespace tovrel

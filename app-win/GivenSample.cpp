#include "app-win/GivenSample.h"

#include <climits>
#include <vector>

#include "platform-win/Locale.h"

namespace tovrel {
namespace {

int SizeOf(std::size_t size) {
  return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const wchar_t c = text[i] >= L'A' && text[i] <= L'Z' ? text[i] - L'A' + L'a' : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// `encoded` with every escape decoded to its byte; nothing when an escape is not '%' and two
// hex digits.
std::optional<std::string> Unescaped(std::string_view encoded) {
  std::string bytes;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      bytes += encoded[i];
      continue;
    }
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = HexValue(encoded[i + 1]);
    const int low = HexValue(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

std::optional<std::string> Utf8FromWide(std::wstring_view wide, Win32Calls& calls) {
  if (wide.empty()) return std::string();
  const int wide_size = SizeOf(wide.size());
  const int size = calls.WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wide_size,
                                             nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  calls.WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wide_size, text.data(),
                            size, nullptr, nullptr);
  return text;
}

std::optional<std::wstring> Widened(UINT code_page, DWORD flags, std::string_view text,
                                    Win32Calls& calls) {
  if (text.empty()) return std::wstring();
  const int size = SizeOf(text.size());
  const int wide_size = calls.MultiByteToWideChar(code_page, flags, text.data(), size, nullptr, 0);
  if (wide_size <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  calls.MultiByteToWideChar(code_page, flags, text.data(), size, wide.data(), wide_size);
  return wide;
}

std::wstring FullPath(std::wstring_view path, Win32Calls& calls) {
  const std::wstring given(path);
  const DWORD size = calls.GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::wstring();
  std::wstring full(size, L'\0');
  const DWORD length = calls.GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::wstring();
  full.resize(length);
  return full;
}

// The path of what follows "file:" in a URI, when it names a file of this machine: after an
// empty host or "localhost", or with no host at all.
std::optional<std::string_view> PathOnThisMachine(std::string_view rest) {
  if (rest.substr(0, 2) != "//") return rest;
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> host = Unescaped(rest.substr(0, slash));
  if (!host) return std::nullopt;
  std::string lower = *host;
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (!lower.empty() && lower != "localhost") return std::nullopt;
  return rest.substr(slash);
}

// The bytes of the Windows path that a URI's path "/C:/dir/name" (or "C:/dir/name", as some
// programs write it) names, with '\' between its names and each name's escapes decoded.
std::optional<std::string> DrivePath(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (path.size() < 3 || !is_letter(path[0]) || path[1] != ':' || path[2] != '/') {
    return std::nullopt;
  }
  std::string bytes(path.substr(0, 2));
  path.remove_prefix(3);
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::optional<std::string> name = Unescaped(path.substr(start, end - start));
    // A name holds no separator, no ':' (which would name a stream of the file) and no NUL.
    if (!name || name->find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) {
      return std::nullopt;
    }
    bytes += '\\';
    bytes += *name;
    start = end + 1;
  }
  return bytes;
}

}  // namespace

std::optional<std::wstring> FileUriPath(std::wstring_view uri, Win32Calls& calls) {
  if (!StartsWithIgnoringCase(uri, L"file:")) return std::nullopt;
  const std::optional<std::string> utf8 = Utf8FromWide(uri.substr(5), calls);
  if (!utf8 || utf8->find_first_of("?#") != std::string::npos) return std::nullopt;
  const std::optional<std::string_view> path = PathOnThisMachine(*utf8);
  if (!path) return std::nullopt;
  const std::optional<std::string> bytes = DrivePath(*path);
  if (!bytes) return std::nullopt;
  return Widened(CP_UTF8, MB_ERR_INVALID_CHARS, *bytes, calls);
}

TGivenSample SampleFromPath(std::wstring_view path, Win32Calls& calls) {
  // A path that ends in a separator names a folder, whatever its last name is.
  if (path.empty() || path.back() == L'\\' || path.back() == L'/') return {};
  const std::wstring full = FullPath(path, calls);
  if (full.empty()) return {};
  const DWORD attributes = calls.GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {};
  }
  std::optional<std::string> ansi = AnsiFromWide(full, calls);
  if (!ansi) return {TGivenSample::TKind::kNotHeld, std::string()};
  return {TGivenSample::TKind::kPath, std::move(*ansi)};
}

TGivenSample SampleFromCommandLine(const wchar_t* command_line, Win32Calls& calls) {
  // CommandLineToArgvW reads an empty command line as the program's path alone.
  if (command_line == nullptr || *command_line == L'\0') return {};
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(command_line, &count);
  if (arguments == nullptr) return {};
  const std::wstring argument = count == 2 ? arguments[1] : L"";
  LocalFree(arguments);
  if (argument.empty() || argument.front() == L'-' || argument.front() == L'/') return {};
  if (!StartsWithIgnoringCase(argument, L"file:")) return SampleFromPath(argument, calls);
  const std::optional<std::wstring> path = FileUriPath(argument, calls);
  if (!path) return {};
  return SampleFromPath(*path, calls);
}

TGivenSample SampleFromDrop(HDROP drop, Win32Calls& calls) {
  // The batch is the sample's whole folder: of several dropped entries no one is surely the
  // file that was meant, and a drop of more than one changes nothing.
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return {};
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  if (length == 0) return {};
  std::wstring path(length + 1, L'\0');
  path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
  return SampleFromPath(path, calls);
}

}  // namespace tovrel

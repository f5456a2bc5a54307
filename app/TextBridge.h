#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Locale.h"

namespace tovrel {

// What a widget shows of a byte string of the active code page. The decoding is for the
// eye only: bytes that do not decode are shown as \xHH escapes, and the shown
// text is never read back as the bytes.
inline QString Display(std::string_view bytes, TCodePage cp) {
  const std::string utf8 = ToUtf8(bytes, cp);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// What the user typed, as bytes of the active code page; nothing when it holds a character
// that the code page cannot.
inline std::optional<std::string> Bytes(const QString& typed, TCodePage cp) {
  return FromUtf8Exactly(typed.toStdString(), cp);
}

}  // namespace tovrel

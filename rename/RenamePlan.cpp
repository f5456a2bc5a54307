#include "rename/RenamePlan.h"

#include <algorithm>
#include <optional>

#include "util/PathSplit.h"
#include "util/TextCase.h"
#include "util/TextSearch.h"

namespace tovrel {

int SerialWidth(std::size_t count) {
  int width = 1;
  for (std::size_t rest = count / 10; rest > 0; rest /= 10) ++width;
  return width;
}

namespace {

std::optional<std::string> PlanByMode(TRenameMode mode, const TRenameInputs& inputs,
                                      std::string_view name, int serial, int width, TCodePage cp) {
  switch (mode) {
    case rmSerialNumber: {
      if (StartsWithIgnoringCase(inputs.prefix, name, cp)) return std::nullopt;
      const std::string number = std::to_string(serial);
      const std::size_t zeros = static_cast<std::size_t>(width) -
                                std::min(number.size(), static_cast<std::size_t>(width));
      std::string planned;
      planned.reserve(inputs.prefix.size() + zeros + number.size() + inputs.extension.size());
      planned.append(inputs.prefix).append(zeros, '0').append(number).append(inputs.extension);
      return planned;
    }
    case rmAddSuffix: {
      constexpr std::size_t kNone = std::string_view::npos;
      if (FindIgnoringCase(inputs.suffix, name, 0, cp) != kNone) return std::nullopt;
      const std::size_t dot = FindLast(".", name, kNone, cp);
      if (dot == kNone) return std::nullopt;
      std::string planned;
      planned.reserve(name.size() + inputs.suffix.size());
      planned.append(name, 0, dot).append(inputs.suffix).append(name, dot);
      return planned;
    }
    case rmReplaceText:
      return ReplaceWithOptions(name, inputs.find_text, inputs.replace_text,
                                roReplaceAll | roIgnoreCase, cp);
  }
  return std::nullopt;
}

}  // namespace

TPlannedFile PlanFile(TRenameMode mode, const TRenameInputs& inputs, std::string_view name,
                      int serial, int width, const TNameRules& rules, TCodePage cp) {
  std::optional<std::string> planned = PlanByMode(mode, inputs, name, serial, width, cp);
  if (!planned) {
    const TSkipReason kept = mode == rmSerialNumber ? srHasPrefix
                             : mode == rmAddSuffix  ? srHasSuffix
                                                    : srUnchanged;
    return {std::string(), kept};
  }
  // A file that already has its new name needs no rename.
  if (*planned == name) return {std::string(), srUnchanged};
  // Typed texts can put '/' or ".." into a name; such a name never reaches the folder.
  if (!IsPlainFileName(*planned, rules, cp)) return {std::move(*planned), srNotAllowed};
  return {std::move(*planned), srNone};
}

namespace {

// Whether Windows opens a device for the name: CON, PRN, AUX, NUL, the console's CONIN$ and
// CONOUT$, and the ports COM1 to COM9 and LPT1 to LPT9, in any letter case, also with an
// extension ("NUL.txt" is NUL) and with spaces before it.
bool IsDeviceName(std::string_view name, TCodePage cp) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (EqualIgnoringAsciiCase(base, device)) return true;
  }
  if (base.size() < 4) return false;
  if (!EqualIgnoringAsciiCase(base.substr(0, 3), "COM") &&
      !EqualIgnoringAsciiCase(base.substr(0, 3), "LPT")) {
    return false;
  }
  const std::string_view number = base.substr(3);
  if (number.size() == 1 && number[0] >= '1' && number[0] <= '9') return true;
  // Windows takes the superscript digits ¹, ² and ³ of Latin-1 for port numbers too. GBK
  // has no such characters; a single-byte code page other than Windows-1252 merely loses
  // three names.
  switch (cp) {
    case TCodePage::cpUtf8:
      return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
    case TCodePage::cpSingleByte:
      return number == "\xB9" || number == "\xB2" || number == "\xB3";
    case TCodePage::cpGbk:
      break;
  }
  return false;
}

}  // namespace

bool IsPlainFileName(std::string_view name, const TNameRules& rules, TCodePage cp) {
  if (name.empty() || name == "." || name == "..") return false;
  // A byte inside a double-byte character is no character of its own: the second byte of
  // 乗 in GBK is the byte of '\'.
  for (std::size_t i = 0, length = 1; i < name.size(); i += length) {
    length = CharLength(cp, name, i);
    if (length > 1) continue;
    if (rules.forbidden_bytes.Holds(name[i])) return false;
  }
  // Windows drops a trailing space or dot, so that the name would become another one.
  if (rules.forbids_trailing_space_or_dot && (name.back() == ' ' || name.back() == '.')) {
    return false;
  }
  return !(rules.forbids_device_names && IsDeviceName(name, cp));
}

}  // namespace tovrel

#include "app/BoxFont.h"

#include <fontconfig/fontconfig.h>

#include <QFontMetrics>
#include <QRect>
#include <QStringList>
#include <memory>

namespace tovrel {
namespace {

// Whether every printable ASCII character of `font` lies within the height of its line, where
// a label, which clips to its lines, shows it whole.
bool HoldsEveryCharacter(const QFont& font) {
  const QFontMetrics metrics(font);
  for (char16_t code = 0x21; code < 0x7F; ++code) {
    const QRect ink = metrics.boundingRect(QChar(code));
    if (ink.top() < -metrics.ascent() || ink.bottom() >= metrics.descent()) return false;
  }
  return true;
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig's sans serif for English text, as the system configures it (DejaVu Sans on
// Debian); empty when fontconfig has none. Asked without a language, fontconfig takes the
// locale's, and under a Chinese locale it answers a Chinese face.
QString LatinSansSerif() {
  const Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=en")));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

}  // namespace

QFont BoxFont(const QFont& platform) {
  if (HoldsEveryCharacter(platform)) return platform;
  const QString latin = LatinSansSerif();
  if (latin.isEmpty()) return platform;
  // The platform's families stay behind it, for the characters it does not have.
  QStringList families = platform.families();
  if (families.isEmpty()) families << platform.family();
  families.prepend(latin);
  QFont font = platform;
  font.setFamilies(families);
  return font;
}

}  // namespace tovrel

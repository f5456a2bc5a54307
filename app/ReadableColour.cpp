#include "app/ReadableColour.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/PaletteFollower.h"

namespace tovrel {
namespace {

constexpr double kReadableContrast = 4.5;

double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double x = Luminance(a);
  const double y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

bool ReadsWell(const QColor& text, const QColor& background) {
  return ContrastRatio(text, background) >= kReadableContrast;
}

QColor ReadableLinkColour(const QColor& background) {
  const QColor blue(0, 0, 255);
  // A link stays as blue as the background lets it: the first mix towards white, or else
  // towards black, that reads well enough.
  for (const QColor& towards : {QColor(Qt::white), QColor(Qt::black)}) {
    for (int step = 0; step <= 20; ++step) {
      const QColor candidate = Mix(blue, towards, step / 20.0);
      if (ReadsWell(candidate, background)) return candidate;
    }
  }
  // No blue reads on this background; the text colour of most palettes does.
  return Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

void KeepDesignedColourReadable(QWidget& widget, QPalette::ColorRole text,
                                QPalette::ColorRole background) {
  static constexpr std::array<QPalette::ColorGroup, 2> kGroups = {QPalette::Active,
                                                                  QPalette::Inactive};
  std::array<QColor, kGroups.size()> designed;
  for (std::size_t i = 0; i < kGroups.size(); ++i) {
    designed[i] = widget.palette().color(kGroups[i], text);
  }
  new PaletteFollower(widget, [=](QPalette& own, const QPalette& inherited) {
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
      const QPalette::ColorGroup group = kGroups[i];
      own.setColor(group, text,
                   ReadsWell(designed[i], own.color(group, background))
                       ? designed[i]
                       : inherited.color(group, text));
    }
  });
}

}  // namespace tovrel

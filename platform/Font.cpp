#include "platform/Font.h"

#include <QFontMetrics>
#include <array>
#include <cmath>

#include "platform/Colors.h"

TFont::TFont() : Color(clWindowText) {}

int TFont::Size() const {
  // Size = -Height * 72 / ppi, rounded.
  return static_cast<int>(std::lround(-static_cast<double>(Height) * 72.0 / kScreenPixelsPerInch));
}

void TFont::SetSize(int points) {
  Height = -static_cast<int32_t>(std::lround(static_cast<double>(points) * kScreenPixelsPerInch / 72.0));
}

namespace {
QString Family(const QString& name) {
  // Old bitmap faces are mapped to metric-compatible outline faces present here.
  if (name.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
      name.compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) == 0 ||
      name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  return name;
}
}  // namespace

QFont TFont::ToQFont() const {
  // The same few fonts (captions, labels, buttons, tabs) are made again at every paint, and a
  // positive Height costs a metrics lookup: the fonts made last are kept, the oldest replaced
  // first (GUI thread only).
  // (Never freed: a font must not outlive the application object in a static's destructor.)
  struct Made {
    QString name;
    int32_t height = 0;
    TFontStyles style = 0;
    QFont font;
    bool valid = false;
  };
  constexpr size_t kKept = 16;
  static auto* made = new std::array<Made, kKept>;
  static size_t next = 0;
  for (const Made& m : *made)
    if (m.valid && Height == m.height && Style == m.style && Name == m.name) return m.font;
  QFont f(Family(Name));
  f.setStyleStrategy(QFont::PreferDefault);
  f.setHintingPreference(QFont::PreferFullHinting);
  int px = Height < 0 ? -Height : Height;
  if (Height > 0) {
    // Cell height: take the em size that gives this cell height.
    f.setPixelSize(std::max(1, px));
    QFontMetrics fm(f);
    const int cell = fm.ascent() + fm.descent();
    if (cell > 0) px = std::max(1, static_cast<int>(std::lround(static_cast<double>(px) * px / cell)));
  }
  f.setPixelSize(std::max(1, px));
  f.setBold(Style & fsBold);
  f.setItalic(Style & fsItalic);
  f.setUnderline(Style & fsUnderline);
  f.setStrikeOut(Style & fsStrikeOut);
  (*made)[next] = Made{Name, Height, Style, f, true};
  next = (next + 1) % kKept;
  return f;
}

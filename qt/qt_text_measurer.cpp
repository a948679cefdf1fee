/*
 * Measures text with Qt's font metrics and gives the result in whole twips: the width is that of
 * the widest line, the height that of all lines together.
 */
#include "qt/qt_text_measurer.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QString>
#include <cmath>

#include "qt/qt_convert.h"

namespace propsheet {

namespace {

QStringList LinesOf(std::string_view text) {
  // The pair stands first so that it counts as one break: "a\r\nb" is two lines. Empty text is
  // still one line.
  static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(kBreak);
}

}  // namespace

double QtTextMeasurer::TextWidth(std::string_view text, const Font& font) const {
  const QFontMetricsF metrics(ToQFont(font));
  qreal widest = 0;
  for (const QString& line : LinesOf(text)) widest = std::max(widest, metrics.horizontalAdvance(line));
  return std::round(widest * twipsPerPixelX_);
}

double QtTextMeasurer::TextHeight(std::string_view text, const Font& font) const {
  const QFontMetricsF metrics(ToQFont(font));
  return std::round(metrics.height() * LinesOf(text).size() * twipsPerPixelY_);
}

}  // namespace propsheet

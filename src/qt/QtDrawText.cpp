/*
 * Turns a font description into a QFont, and measures and paints UTF-8 text with it through
 * QPainter. Measuring and painting both build their font in QFontFor, so a measured width matches
 * what is drawn. The painting overloads form a chain: the first builds font and metrics, the
 * second sets up and restores the painter, and the last moves the transform and draws. System
 * colours take a separate path, through a hook that reads the application palette.
 */
#include "qt/QtDrawText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "platform/draw/FontFaces.h"

namespace zelk::qt {

QString FontFamilyFor(std::string_view face) { return QString::fromStdString(platform::FontFamilyOf(face)); }

QFont QFontFor(const draw::FontSpec& fontSpec) {
  QFont font(FontFamilyFor(fontSpec.face));
  // The sign of the height is dropped, so -16 and 16 both give 16 pixels. Zero becomes 12, which
  // also keeps px usable as the divisor below.
  const int px = std::abs(fontSpec.height) > 0 ? std::abs(fontSpec.height) : 12;
  font.setPixelSize(px);
  // Thin (100) has no CJK face; anything below bold draws normal.
  font.setWeight(fontSpec.weight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(fontSpec.italic);
  font.setUnderline(fontSpec.underline);
  font.setStrikeOut(fontSpec.strikeOut);
  if (fontSpec.width > 0) {
    // A half-width character is half the em wide.
    const int stretch = (fontSpec.width * 200 + px / 2) / px;
    // The percentage is rounded to the nearest whole number: at 12 px a width of 6 gives 1206 / 12
    // = 100 and needs no stretch, while 5 gives 1006 / 12 = 83. The clamp keeps to the range
    // setStretch accepts.
    if (stretch != 100) font.setStretch(std::clamp(stretch, 1, 4000));
  }
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QColor QColorOf(draw::Colour c) { return QColor(draw::RedOf(c), draw::GreenOf(c), draw::BlueOf(c)); }

void InstallPaletteColours() {
  draw::SetSystemColourHook([](int index) {
    // Read on each call, so a later palette change is picked up without installing the hook again.
    const QPalette palette = QGuiApplication::palette();
    QColor c;
    switch (index) {
      case 5: c = palette.color(QPalette::Base); break;             // window
      case 8: c = palette.color(QPalette::Text); break;             // window text
      case 13: c = palette.color(QPalette::Highlight); break;
      case 14: c = palette.color(QPalette::HighlightedText); break;
      case 15: c = palette.color(QPalette::Button); break;          // button face
      case 16: c = palette.color(QPalette::Dark); break;            // button shadow
      case 17: c = palette.color(QPalette::PlaceholderText); break; // grey text
      case 18: c = palette.color(QPalette::ButtonText); break;
      default: c = palette.color(QPalette::WindowText); break;
    }
    return draw::RGB(c.red(), c.green(), c.blue());
  });
}

double CellHeight(const QFont& font, const QFontMetricsF& m) {
  // The Japanese faces stand in for faces whose cell is exactly one em high.
  // Their own metrics add a deeper descent for the same glyphs, which would
  // put fewer lines on a sheet than a listing's page was written for.
  static const QStringList emCellFaces = {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho"),
                                          QStringLiteral("IPAPGothic"), QStringLiteral("IPAPMincho")};
  // A font sized in points reports a pixel size of -1 and falls through to its own metrics.
  if (font.pixelSize() > 0 && emCellFaces.contains(font.family())) return font.pixelSize();
  return m.height();
}

draw::TextExtent MeasureTextWith(const draw::FontSpec& fontSpec, std::string_view text) {
  const QFont font = QFontFor(fontSpec);
  const QFontMetricsF m(font);
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  return {m.horizontalAdvance(s), CellHeight(font, m)};
}

void PaintText(QPainter& painter, draw::Point topLeft, std::string_view text,
               const draw::FontSpec& fontSpec, draw::Colour colour, int bkMode,
               draw::Colour background) {
  const QFont font = QFontFor(fontSpec);
  // A QFont carries no escapement, so the angle travels beside it.
  PaintText(painter, topLeft, text, font, QFontMetricsF(font), fontSpec.escapement, colour, bkMode,
            background);
}

void PaintText(QPainter& painter, draw::Point topLeft, std::string_view text, const QFont& font,
               const QFontMetricsF& m, int escapement, draw::Colour colour, int bkMode,
               draw::Colour background) {
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  // The last overload leaves the transform moved and turned; this save and the restore below keep
  // that from the caller.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(QColorOf(colour));
  PaintTextWithPainterState(painter, topLeft, s, m, escapement, bkMode, background);
  painter.restore();
}

void PaintTextWithPainterState(QPainter& painter, draw::Point topLeft, const QString& s,
                               const QFontMetricsF& m, int escapement, int bkMode,
                               draw::Colour background) {
  painter.translate(topLeft.x, topLeft.y);
  // Positive angles turn clockwise in Qt, hence the minus: 900 becomes -90 degrees and the text
  // runs upwards. Translating first makes topLeft the pivot.
  if (escapement != 0) painter.rotate(-escapement / 10.0);
  if (bkMode == draw::BkOpaque)
    painter.fillRect(QRectF(0, 0, m.horizontalAdvance(s), m.height()), QColorOf(background));
  // drawText places the baseline, so the ascent brings the top of the text to the origin.
  painter.drawText(QPointF(0, m.ascent()), s);
}

}  // namespace zelk::qt

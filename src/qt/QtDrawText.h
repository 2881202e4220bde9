#pragma once
// Fonts and text for the Qt drawing targets: the face names the program uses
// mapped to installed CJK faces, device fonts as QFonts, and text drawn
// top-left anchored at an escapement.
#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

#include "platform/draw/DrawTarget.h"

class QFontMetricsF;
class QPainter;

namespace zelk::qt {

// The installed family of a stored face name (platform::FontFamilyOf): the
// program's Japanese keys and the names of the installed Japanese faces
// give those faces, matched whole; any other name is passed through.
QString FontFamilyFor(std::string_view face);

// The QFont of a device font: |height| pixels per em, width as a stretch of
// the half-width cell, bold from weight 600, no anti-aliasing so that
// drawing a text again in the background colour erases it.
QFont QFontFor(const draw::FontSpec& fontSpec);

QColor QColorOf(draw::Colour c);

// Resolves system colours (button face, window, highlight, ...) through the
// application palette from now on.
void InstallPaletteColours();

// Height of a line of text in the font, in device pixels: one em for the
// faces that stand in for the program's Japanese faces, else the font's own.
double CellHeight(const QFont& font, const QFontMetricsF& metrics);

// Extent of a text in the font, in device pixels.
draw::TextExtent MeasureTextWith(const draw::FontSpec& fontSpec, std::string_view text);

// Writes the text with its top-left corner at (x, y), turned
// counter-clockwise by escapement / 10 degrees about that corner; an opaque
// background mode first fills the text cell with the background colour.
void PaintText(QPainter& painter, draw::Point topLeft, std::string_view text,
               const draw::FontSpec& fontSpec, draw::Colour colour, int bkMode,
               draw::Colour background);
// The same with the QFont of the device font and its metrics already built.
void PaintText(QPainter& painter, draw::Point topLeft, std::string_view text, const QFont& font,
               const QFontMetricsF& metrics, int escapement, draw::Colour colour, int bkMode,
               draw::Colour background);
// The same with the painter's own font, pen and render hints, moving and
// turning its transform (a painter kept open over many labels).
void PaintTextWithPainterState(QPainter& painter, draw::Point topLeft, const QString& text,
                               const QFontMetricsF& metrics, int escapement, int bkMode,
                               draw::Colour background);

}  // namespace zelk::qt

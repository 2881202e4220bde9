/*
 * Shows a line source through two scroll bars whose values are the whole scroll state: the
 * vertical one counts lines, the horizontal one character cells. RangesUpdate derives their ranges
 * from the source, the font and the viewport, so it has to run whenever one of these changes. Keys
 * and mouse go through CaretMove, which keeps the choice as an anchor and a caret line, both -1 or
 * both set. Painting and copying then read the chosen range from that pair.
 */
#include "qt/LineListView.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <string>

namespace zelk::qt {

LineListView::LineListView(QWidget* parent) : QAbstractScrollArea(parent), lines_(text::LinesOfText("")) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
}

void LineListView::SetLines(std::shared_ptr<text::LineSource> lines) {
  // The other methods use lines_ without a null check, so a null source is replaced here.
  if (!lines) lines = text::LinesOfText("");
  if (lines != lines_) {
    lines_ = std::move(lines);
    // Line numbers belong to the old source, so the choice goes with it.
    anchor_ = caret_ = -1;
    RangesUpdate();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    return;
  }
  // More lines counted: only a view that shows the end has new lines in sight.
  const int before = verticalScrollBar()->maximum();
  RangesUpdate();
  if (TopLine() + LinesInSight() >= before) viewport()->update();
}

// At least 1, because heights are divided by it.
int LineListView::RowHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

int LineListView::CellWidth() const {
  return std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')));
}

int LineListView::LinesInSight() const { return std::max(1, viewport()->height() / RowHeight()); }

long LineListView::TopLine() const { return verticalScrollBar()->value(); }

// With 1000 lines and 30 in sight the top line runs from 0 to 970, so the last line stops at the
// foot. Sideways, the 4 pixels are margins and the + 1 leaves one spare cell after the longest
// line: 120 cells in 80 columns scroll from 0 to 41.
void LineListView::RangesUpdate() {
  const long count = lines_->Count();
  const int sight = LinesInSight();
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, static_cast<int>(std::max<long>(0, count - sight)));
  v->setPageStep(sight);
  v->setSingleStep(1);
  const int columns = std::max(1, (viewport()->width() - 4) / CellWidth());
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(0, lines_->Cells() - columns + 1));
  h->setPageStep(columns);
  h->setSingleStep(1);
}

void LineListView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QPalette& pal = palette();
  p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
  p.setFont(font());
  const QFontMetrics fm(font());
  const int row = RowHeight();
  // Each line is drawn whole from this x, which goes negative when scrolled; the viewport cuts off
  // the rest.
  const int x = 2 - horizontalScrollBar()->value() * CellWidth();
  const long top = TopLine();
  const long count = lines_->Count();
  const long from = ChosenFrom();
  const long to = ChosenTo();
  // A part line at the foot is painted too.
  const int rows = viewport()->height() / row + 1;
  for (int r = 0; r < rows && top + r < count; ++r) {
    const long i = top + r;
    const int y = r * row;
    const bool chosen = from >= 0 && i >= from && i <= to;
    if (chosen) p.fillRect(QRect(0, y, viewport()->width(), row), pal.color(QPalette::Highlight));
    p.setPen(pal.color(chosen ? QPalette::HighlightedText : QPalette::Text));
    const std::string line = lines_->Line(i);
    p.drawText(QPoint(x, y + fm.ascent()), QString::fromUtf8(line.data(), static_cast<int>(line.size())));
  }
}

void LineListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  RangesUpdate();
}

void LineListView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    RangesUpdate();
    viewport()->update();
  }
}

void LineListView::scrollContentsBy(int, int) { viewport()->update(); }

// A y above the view counts as the top line, one below it gives a line further down, which makes a
// drag scroll. An empty source gives -1, which CaretMove ignores.
long LineListView::LineAt(int y) const {
  const long line = TopLine() + std::max(0, y) / RowHeight();
  return std::min(line, lines_->Count() - 1);
}

void LineListView::CaretMove(long line, bool extend) {
  const long count = lines_->Count();
  if (count == 0) return;
  line = std::clamp(line, 0L, count - 1);
  caret_ = line;
  // A plain move puts the anchor on the caret, choosing one line; an extending move keeps it,
  // unless there is none yet.
  if (!extend || anchor_ < 0) anchor_ = line;
  QScrollBar* v = verticalScrollBar();
  if (line < v->value()) v->setValue(static_cast<int>(line));
  else if (line >= v->value() + LinesInSight()) v->setValue(static_cast<int>(line - LinesInSight() + 1));
  viewport()->update();
}

void LineListView::Copy() const {
  const long from = ChosenFrom();
  if (from < 0) return;
  const long to = ChosenTo();
  // Both ends are included, hence the + 1.
  if (to - from + 1 > kCopyLimit) {
    QApplication::beep();
    return;
  }
  std::string text;
  for (long i = from; i <= to; ++i) {
    text += lines_->Line(i);
    text += '\n';
  }
  QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void LineListView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
  // Without a caret, plain keys scroll the view and Shift starts a choice near the top line; once
  // there is a caret, the keys move it and the view follows.
  const long at = caret_ >= 0 ? caret_ : TopLine();
  const long page = LinesInSight();
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  switch (event->key()) {
    case Qt::Key_Up:
      if (extend || caret_ >= 0) CaretMove(at - 1, extend);
      else v->setValue(v->value() - 1);
      return;
    case Qt::Key_Down:
      if (extend || caret_ >= 0) CaretMove(at + 1, extend);
      else v->setValue(v->value() + 1);
      return;
    case Qt::Key_PageUp:
      if (extend || caret_ >= 0) CaretMove(at - page, extend);
      else v->setValue(v->value() - static_cast<int>(page));
      return;
    case Qt::Key_PageDown:
      if (extend || caret_ >= 0) CaretMove(at + page, extend);
      else v->setValue(v->value() + static_cast<int>(page));
      return;
    case Qt::Key_Home:
      if (extend || caret_ >= 0) CaretMove(0, extend);
      v->setValue(0);
      h->setValue(0);
      return;
    case Qt::Key_End:
      if (extend || caret_ >= 0) CaretMove(lines_->Count() - 1, extend);
      v->setValue(v->maximum());
      return;
    case Qt::Key_Left: h->setValue(h->value() - 1); return;
    case Qt::Key_Right: h->setValue(h->value() + 1); return;
    default: break;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void LineListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  CaretMove(LineAt(static_cast<int>(event->position().y())), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void LineListView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) == 0) return;
  // Always extends, so the anchor stays where the button went down.
  CaretMove(LineAt(static_cast<int>(event->position().y())), true);
}

}  // namespace zelk::qt

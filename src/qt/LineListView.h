#pragma once
// The read-only list box of many lines: paints only the lines in sight,
// asking the line source for them as they scroll into view, so a list of
// millions of lines costs what one screenful costs. Lines are never wrapped;
// each character takes its CP932 cells (one for half-width, two for
// full-width), so headings stay over their columns.
//
// Lines can be chosen with the mouse (a click, Shift+click or a drag) or with
// Shift and the arrow keys, and Ctrl+C copies them.
#include <QAbstractScrollArea>

#include <algorithm>
#include <memory>

#include "platform/text/LineFile.h"

namespace zelk::qt {

class LineListView : public QAbstractScrollArea {
 public:
  // Lines copied at most at once; a longer choice is refused with a beep
  // (the list's own save writes it whole).
  static constexpr long kCopyLimit = 200000;

  explicit LineListView(QWidget* parent);

  // The lines shown; the same source again only takes in the lines counted
  // since (the view stays where it is).
  void SetLines(std::shared_ptr<text::LineSource> lines);
  const std::shared_ptr<text::LineSource>& Lines() const { return lines_; }

  // The first line in sight, and the chosen lines (from ≤ to; -1 when none).
  long TopLine() const;
  long ChosenFrom() const { return std::min(anchor_, caret_); }
  long ChosenTo() const { return std::max(anchor_, caret_); }
  // Lines that fit the view whole.
  int LinesInSight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void RangesUpdate();
  long LineAt(int y) const;
  void CaretMove(long line, bool extend);
  void Copy() const;
  int RowHeight() const;
  int CellWidth() const;

  std::shared_ptr<text::LineSource> lines_;
  long anchor_ = -1;
  long caret_ = -1;
};

}  // namespace zelk::qt

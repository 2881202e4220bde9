/*
 * Shows a FlexGrid in a Qt table view and reports the user's keys, mouse and scrolling back to it.
 * The grid keeps the data: the model reads texts, pictures and alignments from it on demand, with
 * the fixed rows and columns shown as headers. Grid changes arrive through a listener, mostly as
 * dirty flags that one deferred Flush turns into a model reset, a repaint or a new selection.
 * While Flush runs, syncing_ stops the view's own signals from going back as user actions. After
 * Release or GridGone the view no longer reads the grid.
 */
#include "qt/FlexGridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "qt/KeyCodes.h"
#include "qt/Twips.h"

namespace zelk::qt {
namespace {

// A cell text as shown: a carriage return breaks the line.
QString Shown(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// Codes 0 to 8 run down the three vertical places, then on to the next horizontal one. Code 7
// gives h = 2 and v = 1: right, centred vertically. A code outside that range falls back to left
// and centred.
Qt::Alignment AlignmentOf(int code) {
  if (code < 0 || code > 8) return Qt::AlignLeft | Qt::AlignVCenter;
  const int h = code / 3, v = code % 3;
  Qt::Alignment a = h == 0 ? Qt::AlignLeft : h == 1 ? Qt::AlignHCenter : Qt::AlignRight;
  a |= v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  return a;
}

// "General" alignment puts a number on the right and any other text on the
// left, as the classic grid does; a number's leading blanks then fall off a
// narrow cell before its digits do.
bool IsNumberText(const std::string& text) {
  // Blanks at both ends are left out of the range, so " 12 " is parsed from index 1 to 2. A text
  // of blanks alone is no number.
  std::size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
  if (from == std::string::npos) return false;
  // The sign is stepped over by hand because from_chars does not accept a leading plus. A sign
  // with nothing after it then leaves from beyond to and is refused.
  if (text[from] == '+' || text[from] == '-') ++from;
  if (from > to) return false;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + from, text.data() + to + 1, value);
  // The parse has to use up the text to its last non-blank: "12 m" stops after the 2 and so counts
  // as text.
  return error == std::errc() && end == text.data() + to + 1;
}

Qt::Alignment CellAlignment(int code, const std::string& text) {
  if (code == forms::flexAlignGeneral) return (IsNumberText(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  return AlignmentOf(code);
}

// The tick column's two pictures: a small grey square, empty or with a red
// tick, drawn once.
const QPixmap& TickPicture(int picture) {
  // Built on the first call and kept. A QPixmap needs the running GUI application, so the first
  // call must not come before that exists.
  static const std::array<QPixmap, 2> boxes = [] {
    QPixmap empty(13, 13), ticked(13, 13);
    for (QPixmap* p : {&empty, &ticked}) {
      p->fill(Qt::white);
      QPainter g(p);
      g.setPen(QColor(128, 128, 128));
      // With a one-pixel pen, a rectangle of width 12 covers pixels 0 to 12, the outer edge of the
      // 13-pixel picture.
      g.drawRect(0, 0, 12, 12);
    }
    QPainter g(&ticked);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 0, 0), 2));
    const QPointF tick[3] = {{2.5, 6.5}, {5.0, 9.5}, {10.5, 3.0}};
    g.drawPolyline(tick, 3);
    return std::array<QPixmap, 2>{empty, ticked};
  }();
  return boxes[picture == forms::GridPictureTicked ? 1 : 0];
}

// Converts twips to whole pixels, with 1 as the least: a column of width 0 still gets one pixel.
// The headers' minimum section size is set to 1 to match.
int Px(float twips) { return std::max(1, static_cast<int>(std::lround(twips / kTwipsPerPixel))); }

// The texts of several fixed columns side by side, each in its own width:
// the row header of a grid with more than one fixed column.
void FixedCellsPaint(QPainter& p, const QRect& area, forms::FlexGrid& grid, int rowFrom, int rowTo, bool header) {
  // Rows rowFrom to rowTo become the lines of one text block per column, aligned as the cell in
  // rowFrom. The row header passes a single row, the corner passes all fixed rows.
  const QColor line = QApplication::palette().color(QPalette::Mid);
  int x = area.left();
  for (int c = 0; c < grid.FixedCols(); ++c) {
    const int w = Px(grid.ColWidth(c));
    const QRect cell(x, area.top(), w, area.height());
    QStringList lines;
    for (int r = rowFrom; r <= rowTo; ++r) lines << Shown(grid.TextMatrix(r, c));
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(cell.adjusted(2, 1, -3, -1), static_cast<int>(AlignmentOf(grid.CellAlignmentAt(rowFrom, c))),
               lines.join(QLatin1Char('\n')));
    p.setPen(line);
    p.drawLine(cell.topRight(), cell.bottomRight());
    x += w;
  }
  p.setPen(line);
  if (header) p.drawLine(area.bottomLeft(), area.bottomRight());
}

// Qt gives a row header one text per section, which cannot keep several fixed columns in separate
// widths. From two fixed columns on, the section is therefore painted here; with fewer, the base
// class paints the text from headerData.
class FixedColumnsHeader : public QHeaderView {
 public:
  FixedColumnsHeader(forms::FlexGrid& grid, QWidget* parent) : QHeaderView(Qt::Vertical, parent), grid_(grid) {}

 protected:
  void paintSection(QPainter* p, const QRect& rect, int section) const override {
    if (grid_.FixedCols() < 2) {
      QHeaderView::paintSection(p, rect, section);
      return;
    }
    // Sections count from the first row that is not fixed: with 2 fixed rows, section 0 is grid
    // row 2.
    const int r = section + grid_.FixedRows();
    p->save();
    p->fillRect(rect, QApplication::palette().color(QPalette::Button));
    // The grid may already have lost rows while the model's reset is still waiting, so a section
    // can lie beyond the last row. It then gets only the background.
    if (r < grid_.Rows()) FixedCellsPaint(*p, rect, grid_, r, r, true);
    p->restore();
  }

 private:
  forms::FlexGrid& grid_;
};

}  // namespace

// ---------------------------------------------------------------- model

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

// Answers with the count stored by Reset, not the grid's present one: Qt allows a model's size to
// change only between the begin and end of an announced change.
int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  const int r = index.row() + grid_.FixedRows(), c = index.column() + grid_.FixedCols();
  // Between a change of the grid's size and the next Flush, an index can point past the grid's
  // end. It gets an empty value.
  if (r >= grid_.Rows() || c >= grid_.Cols()) return {};
  if (role == Qt::DisplayRole) return Shown(grid_.TextMatrix(r, c));
  if (role == Qt::DecorationRole) {
    const int picture = grid_.CellPictureAt(r, c);
    if (picture == forms::GridPictureNone) return {};
    return TickPicture(picture);
  }
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(CellAlignment(grid_.CellAlignmentAt(r, c), grid_.TextMatrix(r, c)));
  return {};
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return {};
  if (orientation == Qt::Horizontal) {
    const int c = section + grid_.FixedCols();
    if (c >= grid_.Cols() || grid_.FixedRows() == 0) return {};
    // A header section has one alignment for all its lines, taken from grid row 0; row headers
    // likewise take theirs from column 0.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(grid_.CellAlignmentAt(0, c)));
    QStringList lines;
    for (int r = 0; r < grid_.FixedRows(); ++r) lines << Shown(grid_.TextMatrix(r, c));
    return lines.join(QLatin1Char('\n'));
  }
  const int r = section + grid_.FixedRows();
  if (r >= grid_.Rows() || grid_.FixedCols() == 0) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(grid_.CellAlignmentAt(r, 0)));
  QStringList texts;
  for (int c = 0; c < grid_.FixedCols(); ++c) texts << Shown(grid_.TextMatrix(r, c));
  // This single-line form is what gets painted when there is one fixed column. With more,
  // FixedColumnsHeader reads the cells itself.
  return texts.join(QLatin1Char(' '));
}

void FlexGridModel::Reset() {
  beginResetModel();
  // Taken inside the reset, so that views ask for the new counts only afterwards. A grid with
  // fewer rows than fixed rows gives 0, not a negative count.
  rows_ = std::max(0, grid_.Rows() - grid_.FixedRows());
  cols_ = std::max(0, grid_.Cols() - grid_.FixedCols());
  endResetModel();
}

// Takes grid coordinates. With one fixed row and column, cell (0, 3) refreshes column header 2,
// cell (4, 0) row header 3, and cell (4, 3) the model's cell (3, 2).
void FlexGridModel::CellChanged(int r, int c) {
  if (r < grid_.FixedRows() || c < grid_.FixedCols()) {
    if (r < grid_.FixedRows() && c >= grid_.FixedCols()) emit headerDataChanged(Qt::Horizontal, c - grid_.FixedCols(), c - grid_.FixedCols());
    if (c < grid_.FixedCols() && r >= grid_.FixedRows()) emit headerDataChanged(Qt::Vertical, r - grid_.FixedRows(), r - grid_.FixedRows());
    return;
  }
  const QModelIndex i = index(r - grid_.FixedRows(), c - grid_.FixedCols());
  emit dataChanged(i, i);
}

// Relies on the stored counts still fitting the grid, so a changed shape has to go through Reset
// instead. The checks keep an empty table from announcing a range that ends at -1.
void FlexGridModel::AllChanged() {
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
  if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

// ---------------------------------------------------------------- view

FlexGridView::FlexGridView(forms::FlexGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid) {
  model_ = new FlexGridModel(grid, this);
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTabKeyNavigation(false);
  setWordWrap(false);
  // A text wider than its cell is cut at the cell's edge, as the classic grid
  // cuts it, not shortened with an ellipsis.
  setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);
  setVerticalHeader(new FixedColumnsHeader(grid, this));
  // QTableView gives no access to its corner button, so it is looked up by type. The event filter
  // then paints the cells that are both fixed row and fixed column on it.
  corner_ = findChild<QAbstractButton*>();
  if (corner_) corner_->installEventFilter(this);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  // Qt's own minimum would widen narrow columns and rows beyond the size the grid asks for.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  // Without tracking, moves with no button down would not arrive, and MouseMove is raised for
  // those too, with button 0.
  viewport()->setMouseTracking(true);
  forms::FlexGridListener listener;
  listener.CellChanged = [this](int r, int c) {
    // A single cell repaints alone, unless a bulk change is waiting anyway.
    if (isVisible() && !shapeDirty_ && !contentsDirty_)
      model_->CellChanged(r, c);
    else
      contentsDirty_ = true, Schedule();
  };
  listener.ShapeChanged = [this] {
    // Only a flag is set here: however many changes come before control returns to the event loop,
    // one Flush handles them together.
    shapeDirty_ = true;
    Schedule();
  };
  listener.ContentsChanged = [this] {
    contentsDirty_ = true;
    Schedule();
  };
  listener.CurrentChanged = [this] {
    currentDirty_ = true;
    Schedule();
  };
  // The listener and the hook both capture this view, so they must be taken back before it is
  // destroyed, by Release or the destructor.
  grid_.SetGridListener(std::move(listener));
  grid_.SetCellRectHook([this](int r, int c, float& l, float& t, float& w, float& h) { return CellRect(r, c, l, t, w, h); });
  Flush();
}

FlexGridView::~FlexGridView() {
  // Once released, the grid may no longer exist, so it must not be touched here.
  if (released_) return;
  released_ = true;
  grid_.SetGridListener({});
  grid_.SetCellRectHook({});
}

// For parting while the grid still lives: its callbacks are cleared first. GridGone is the
// counterpart for a grid that is already going, and leaves it alone.
void FlexGridView::Release() {
  if (released_) return;
  grid_.SetGridListener({});
  grid_.SetCellRectHook({});
  Forget();
}

void FlexGridView::GridGone() {
  if (!released_) Forget();
}

void FlexGridView::Forget() {
  // Set before the model is removed, because that can raise currentChanged or a scroll, and both
  // would otherwise read the grid.
  released_ = true;
  // The model and the fixed-columns header read the grid: the view and its
  // header get the empty model instead.
  setModel(nullptr);
}

void FlexGridView::Schedule() {
  if (scheduled_ || released_) return;
  scheduled_ = true;
  // With this view as the timer's context, Qt drops the call if the view is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Cleared before Flush, so that a change made during it can schedule another.
    scheduled_ = false;
    Flush();
  });
}

void FlexGridView::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  // While the view is hidden, cell changes only set contentsDirty_. They are brought in now,
  // before the first paint.
  Flush();
}

void FlexGridView::Flush() {
  if (released_) return;
  syncing_ = true;
  if (shapeDirty_) {
    shapeDirty_ = false;
    contentsDirty_ = false;
    // A model reset drops the current index and the selection, so they have to be set again from
    // the grid. It also rereads all texts, which is why contentsDirty_ needs no pass of its own.
    currentDirty_ = true;
    model_->Reset();
    ApplyShape();
  } else if (contentsDirty_) {
    contentsDirty_ = false;
    model_->AllChanged();
  }
  // The corner button belongs to neither model nor headers, so their signals do not repaint it.
  if (corner_) corner_->update();
  // During a press or drag the selection is left to the user. The flag stays set, and the Flush on
  // release applies it.
  if (currentDirty_ && !mousePressed_) {
    currentDirty_ = false;
    ApplyCurrent();
  }
  syncing_ = false;
}

bool FlexGridView::eventFilter(QObject* watched, QEvent* e) {
  if (watched != corner_ || e->type() != QEvent::Paint || released_ || grid_.FixedRows() == 0 ||
      grid_.FixedCols() == 0)
    return QTableView::eventFilter(watched, e);
  QPainter p(corner_);
  p.fillRect(corner_->rect(), QApplication::palette().color(QPalette::Button));
  FixedCellsPaint(p, corner_->rect(), grid_, 0, grid_.FixedRows() - 1, true);
  // True keeps the button from painting itself over the texts.
  return true;
}

// Must follow the model's Reset: the sections resized here exist only once the model has the new
// counts.
void FlexGridView::ApplyShape() {
  const int fr = grid_.FixedRows(), fc = grid_.FixedCols();
  float headerHeight = 0, headerWidth = 0;
  for (int r = 0; r < fr; ++r) headerHeight += grid_.RowHeight(r);
  for (int c = 0; c < fc; ++c) headerWidth += grid_.ColWidth(c);
  horizontalHeader()->setVisible(fr > 0);
  verticalHeader()->setVisible(fc > 0);
  if (fr > 0) horizontalHeader()->setFixedHeight(Px(headerHeight));
  if (fc > 0) verticalHeader()->setFixedWidth(Px(headerWidth));
  for (int c = fc; c < grid_.Cols(); ++c) horizontalHeader()->resizeSection(c - fc, Px(grid_.ColWidth(c)));
  // Rows mostly share one height: that is the default, the others are set one by one.
  if (fr < grid_.Rows()) {
    // The last row stands for the usual height. With one fixed row and heights 300, 300, 450, 300,
    // the default is 300 and only grid row 2, section 1, is resized. The default is set first so
    // that the exceptions stay on top of it.
    const float common = grid_.RowHeight(grid_.Rows() - 1);
    verticalHeader()->setDefaultSectionSize(Px(common));
    for (int r = fr; r < grid_.Rows(); ++r)
      if (grid_.RowHeight(r) != common) verticalHeader()->resizeSection(r - fr, Px(grid_.RowHeight(r)));
  }
  const Qt::ScrollBarPolicy bars = grid_.ScrollBars() == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  setHorizontalScrollBarPolicy(bars);
  setVerticalScrollBarPolicy(bars);
}

void FlexGridView::ApplyCurrent() {
  const int fr = grid_.FixedRows(), fc = grid_.FixedCols();
  const int r = grid_.Row() - fr, c = grid_.Col() - fc;
  // A current cell among the fixed ones, or beyond the model, has no index here, so nothing is
  // shown as selected.
  if (r < 0 || c < 0 || r >= model_->rowCount() || c >= model_->columnCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex current = model_->index(r, c);
  // Moves the current index without touching the selection, which the block below then replaces as
  // a whole.
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  // A block reaching into the fixed cells is cut to the part the table shows: top row 0 with one
  // fixed row would be -1 and becomes 0.
  const int top = std::max(grid_.BlockTop() - fr, 0), bottom = std::max(grid_.BlockBottom() - fr, 0);
  const int left = std::max(grid_.BlockLeft() - fc, 0), right = std::max(grid_.BlockRight() - fc, 0);
  selectionModel()->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
                           QItemSelectionModel::ClearAndSelect);
  // The top row the grid asks for; the current cell kept in view.
  const int wantTop = std::max(grid_.TopRow() - fr, 0);
  if (verticalScrollBar()->value() != wantTop) verticalScrollBar()->setValue(wantTop);
  // Comes last, so the current cell wins when the wanted top row would leave it out of sight.
  scrollTo(current);
}

void FlexGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // During Flush the move came from the grid itself, and reporting it would turn it into a user's
  // move.
  if (syncing_ || released_ || !current.isValid()) return;
  const int r = current.row() + grid_.FixedRows(), c = current.column() + grid_.FixedCols();
  // With Shift, or when a drag has left the pressed cell, the block is extended; otherwise the
  // cell moves. Pressing model cell (2, 1) moves there, and dragging on to (4, 3) selects up to
  // it.
  const bool extend = (QApplication::keyboardModifiers() & Qt::ShiftModifier) ||
                      (mousePressed_ && pressIndex_.isValid() && current != pressIndex_);
  if (extend)
    grid_.UserSelectTo(r, c);
  else
    grid_.UserMoveTo(r, c);
}

void FlexGridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (syncing_ || released_) return;
  const int top = rowAt(0), left = columnAt(0);
  // Both lookups give -1 when no row or column lies at the viewport's edge, as in an empty table.
  // There is no position to report then.
  if (top < 0 || left < 0) return;
  grid_.UserScroll(top + grid_.FixedRows(), left + grid_.FixedCols());
}

bool FlexGridView::CellRect(int r, int c, float& left, float& top, float& width, float& height) {
  if (released_) return false;
  // Waiting changes are applied first, so the rectangle fits the grid's present shape and not the
  // last painted one.
  Flush();
  const int vr = r - grid_.FixedRows(), vc = c - grid_.FixedCols();
  // A fixed cell or one outside the table gives false and leaves the four results untouched.
  if (vr < 0 || vc < 0 || vr >= model_->rowCount() || vc >= model_->columnCount()) return false;
  const QRect rect = visualRect(model_->index(vr, vc));
  // The viewport begins after the headers, so the position is moved into the view's own
  // coordinates before it becomes twips.
  const QPoint origin = viewport()->mapTo(this, rect.topLeft());
  left = static_cast<float>(origin.x() * kTwipsPerPixel);
  top = static_cast<float>(origin.y() * kTwipsPerPixel);
  width = static_cast<float>(rect.width() * kTwipsPerPixel);
  height = static_cast<float>(rect.height() * kTwipsPerPixel);
  return true;
}

// ---------------------------------------------------------------- keys and input method

bool FlexGridView::event(QEvent* e) {
  // Keys are caught here and not in keyPressEvent, because QWidget::event turns Tab into a change
  // of focus before that is called.
  if (released_) return QTableView::event(e);
  if (e->type() == QEvent::KeyPress && KeyPressed(static_cast<QKeyEvent*>(e))) return true;
  if (e->type() == QEvent::InputMethod) {
    // The first composition on the grid opens the cell editor (as the
    // input-method key does), and the composition goes on there.
    int code = 229;
    grid_.RaiseKeyDown(code, 0);
    QWidget* focus = QApplication::focusWidget();
    // If the key handler moved the focus, the same event goes to the new widget, so the first
    // composed character is not lost. Otherwise the view handles it.
    if (focus && focus != this) {
      QCoreApplication::sendEvent(focus, e);
      return true;
    }
  }
  return QTableView::event(e);
}

bool FlexGridView::KeyPressed(QKeyEvent* e) {
  const int key = e->key();
  int code = VirtualKeyOf(key);
  // Qt reports Shift+Tab as a key of its own, so the Shift bit is added for it whatever the
  // modifiers say.
  const int shift = ShiftBitsOf(e->modifiers()) | (key == Qt::Key_Backtab ? forms::vbShiftMask : 0);
  if (code != 0) {
    grid_.RaiseKeyDown(code, shift);
    // The handler can set the code to 0 to use the key up; no key press follows then.
    if (code == 0) return true;
  }
  // The block grows from its far corner with Shift and the arrows.
  if ((shift & forms::vbShiftMask) && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
    int r = grid_.RowSel(), c = grid_.ColSel();
    r += key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    c += key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    grid_.UserSelectTo(r, c);
    return true;
  }
  // Shift+Tab is a key, never a typed Tab (which moves on).
  if (key == Qt::Key_Backtab) return true;
  const QString text = e->text();
  if (!text.isEmpty() && !(shift & (forms::vbCtrlMask | forms::vbAltMask))) {
    // The text is read as code points, so a character stored as a surrogate pair counts as one.
    const uint cp = text.toUcs4().value(0);
    // The Delete key's text is the DEL character: it clears the block above
    // and types nothing, as on the platform the grid was made for.
    if ((cp >= 32 && cp != 127) || cp == 9 || cp == 13 || cp == 8 || cp == 27) {
      // ASCII characters go out as their code, others as the negative code point: "A" is 65,
      // U+3042 is -12354.
      int ascii = cp < 128 ? static_cast<int>(cp) : -static_cast<int>(cp);
      grid_.RaiseKeyPress(ascii);
      return true;
    }
  }
  // A Tab not typed above, for example with Ctrl held, stops here and does not reach the base
  // class.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
  // Keys left over go to QTableView. Its cursor movement comes back to the grid through
  // currentChanged.
  return false;
}

// ---------------------------------------------------------------- mouse

void FlexGridView::RaiseMouse(const forms::MouseEvent& handler, QMouseEvent* e, int button) {
  if (!handler) return;
  // Handlers get positions in the same coordinates and unit as CellRect, so the two can be
  // compared.
  const QPoint p = viewport()->mapTo(this, e->position().toPoint());
  handler(button, ShiftBitsOf(e->modifiers()), static_cast<float>(p.x() * kTwipsPerPixel),
          static_cast<float>(p.y() * kTwipsPerPixel));
}

bool FlexGridView::viewportEvent(QEvent* e) {
  if (released_) return QTableView::viewportEvent(e);
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::RightButton) {
        // A right click pops the edit menu up; it does not move the cell.
        setFocus(Qt::MouseFocusReason);
        return true;
      }
      // Both are set before the base class handles the press, since the currentChanged it causes
      // reads them. MouseDown therefore also runs before the cell moves.
      mousePressed_ = m->button() == Qt::LeftButton;
      pressIndex_ = indexAt(m->position().toPoint());
      RaiseMouse(grid_.MouseDown, m, m->button() == Qt::LeftButton ? forms::vbLeftButton : forms::vbMiddleButton);
      break;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      RaiseMouse(grid_.MouseMove, m, (m->buttons() & Qt::LeftButton) ? forms::vbLeftButton : 0);
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      const bool left = m->button() == Qt::LeftButton;
      if (left) {
        // The base class finishes the selection while the press still counts. Only then is the
        // press cleared and the held-back current cell applied, so that MouseUp and Click find
        // grid and view in step.
        const bool ok = QTableView::viewportEvent(e);
        mousePressed_ = false;
        pressIndex_ = QModelIndex();
        Flush();
        RaiseMouse(grid_.MouseUp, m, forms::vbLeftButton);
        if (grid_.Click) grid_.Click();
        return ok;
      }
      RaiseMouse(grid_.MouseUp, m, m->button() == Qt::RightButton ? forms::vbRightButton : forms::vbMiddleButton);
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      // Qt sends press, release, double click and release, so DblClick comes between two Clicks.
      if (m->button() == Qt::LeftButton && grid_.DblClick) grid_.DblClick();
      return true;
    }
    default: break;
  }
  return QTableView::viewportEvent(e);
}

}  // namespace zelk::qt

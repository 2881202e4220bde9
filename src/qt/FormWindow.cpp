#include "qt/FormWindow.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/forms/FormHelp.h"
#include "platform/forms/UserInput.h"
#include "qt/FlexGridView.h"
#include "qt/KeyCodes.h"
#include "qt/LineListView.h"
#include "qt/QtDrawText.h"
#include "qt/RasterTarget.h"
#include "qt/TextEditSync.h"
#include "qt/Twips.h"

namespace zelk::qt {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

int Px(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// A font at a size in points, as pixels at 96 dpi.
// The text of a many-line box as the program holds it: CR LF line ends.
std::string MultiLineText(QString text) {
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

// Check boxes and option buttons are laid out in twips for a 13-pixel box
// with its caption a few pixels after it; the desktop style's larger box and
// gap would push short captions (the "M" of a 23-pixel diagram box) past the
// control's right edge.
class ClassicIndicatorStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return kIndicatorPixels;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return kCaptionGapPixels;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
  static constexpr int kIndicatorPixels = 13;
  static constexpr int kCaptionGapPixels = 3;
};

// A button whose state the program changed, painted now rather than when
// the event loop next runs. Qt paints a clicked button at once, before the
// program hears of the click; the buttons the program changes in turn (the
// option chosen before, a box the click clears) would otherwise keep their
// old look until the program's handler returns, two options of one group
// shown chosen together meanwhile.
void ShowAtOnce(QAbstractButton& b) {
  if (b.isVisible() && b.updatesEnabled()) b.repaint();
}

// One style for every check box and option button of the program, living as
// long as the application (it follows the application's own style).
QStyle* IndicatorStyle() {
  static QPointer<ClassicIndicatorStyle> style;
  if (!style) {
    style = new ClassicIndicatorStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

QFont FontAt(const std::string& face, float points, bool bold = false) {
  QFont font(FontFamilyFor(face));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
  font.setBold(bold);
  return font;
}

// Paints printed text items of a surface onto a widget of the given size.
void PaintSurface(QPainter& painter, const forms::TextSurface& surface, QSize size) {
  for (const auto& item : surface.Items()) {
    double x, y;
    if (surface.userScale && surface.ScaleWidth != 0 && surface.ScaleHeight != 0) {
      x = (item.x - surface.ScaleLeft) * size.width() / surface.ScaleWidth;
      y = (item.y - surface.ScaleTop) * size.height() / surface.ScaleHeight;
    } else {
      x = item.x / kTwipsPerPixel;
      y = item.y / kTwipsPerPixel;
    }
    QFont font = FontAt(item.fontName, item.fontSize, item.bold);
    painter.setFont(font);
    painter.setPen(ColourOf(item.colour));
    painter.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), Q(item.text));
  }
}

// A button caption wrapped to the button's width as the classic button does:
// at blanks where it can, inside a run of Japanese text where it must.
QString WrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
  if (width <= 0 || metrics.horizontalAdvance(caption) <= width) return caption;
  QStringList lines;
  QString line;
  for (QChar ch : caption) {
    QString next = line + ch;
    if (metrics.horizontalAdvance(next.trimmed()) > width && !line.trimmed().isEmpty()) {
      int blank = line.lastIndexOf(' ');
      if (blank > 0 && !line.left(blank).trimmed().isEmpty()) {
        lines << line.left(blank).trimmed();
        line = line.mid(blank + 1) + ch;
      } else {
        lines << line.trimmed();
        line = ch;
      }
    } else {
      line = next;
    }
  }
  if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines.join('\n');
}


// Brings a list or combo widget to the control's items. Code fills a list one
// AddItem at a time and each raises a sync, so the items the widget already
// shows in their places are kept and only the rest is replaced: filling n
// items builds n widget items, not n²/2 (a delete list of thousands of
// members took seconds). `shown` holds the texts the widget was given, so the
// comparison converts nothing; a widget that changed its items by itself (an
// editable combo takes a typed entry) is filled afresh.
template <typename Widget, typename RemoveAt>
void ListItemsSync(Widget& q, std::vector<std::string>& shown, const std::vector<std::string>& items,
                   RemoveAt removeAt) {
  if (static_cast<int>(shown.size()) != q.count()) {
    q.clear();
    shown.clear();
  }
  std::size_t keep = 0;
  while (keep < shown.size() && keep < items.size() && shown[keep] == items[keep]) ++keep;
  if (keep == 0 && !shown.empty()) {
    q.clear();
  } else {
    for (int i = q.count() - 1; i >= static_cast<int>(keep); --i) removeAt(q, i);
  }
  shown.resize(keep);
  if (keep == items.size()) return;
  QStringList added;
  added.reserve(static_cast<qsizetype>(items.size() - keep));
  for (std::size_t i = keep; i < items.size(); ++i) added << Q(items[i]);
  q.addItems(added);
  shown.insert(shown.end(), items.begin() + static_cast<std::ptrdiff_t>(keep), items.end());
}

}  // namespace

Qt::CursorShape CursorOf(int code) {
  switch (code) {
    case forms::vbCrosshair: return Qt::CrossCursor;
    case forms::vbSizeAll: return Qt::SizeAllCursor;
    case forms::vbHourglass: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
  }
}

QColor ColourOf(forms::Colour c) {
  if (c < 0) return QColor(Qt::black);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

namespace {

PictureBoxPainter& CurrentPainter() {
  static PictureBoxPainter painter;
  return painter;
}

}  // namespace

PictureBoxPainter SetPictureBoxPainter(PictureBoxPainter painter) {
  return std::exchange(CurrentPainter(), std::move(painter));
}

bool PictureBoxPainterInstalled() { return static_cast<bool>(CurrentPainter()); }

bool PaintPictureBox(forms::PictureBox& box, QPainter& painter) {
  return CurrentPainter() && CurrentPainter()(box, painter);
}

// The client area: paints the form's printed text and reports resizes.
class ClientWidget : public QWidget {
 public:
  ClientWidget(FormWindow& window, QWidget* parent) : QWidget(parent), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // A detached window may outlive its form until its deferred deletion.
    if (window_.detached_) return;
    QPainter painter(this);
    PaintSurface(painter, window_.Form().Surface(), size());
  }
  void resizeEvent(QResizeEvent*) override { window_.ClientResized(); }

 private:
  FormWindow& window_;
};

// A line control: the widget covers the line's box, one pixel wider and
// higher so that a horizontal or vertical line has room, and paints the line
// from end to end in the control's colour.
class LineWidget : public QWidget {
 public:
  LineWidget(forms::Line& line, QWidget* parent) : QWidget(parent), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The line is going (or the window lets go of it): never read it again.
  void Release() { lineGone_ = true; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (lineGone_) return;
    QPainter painter(this);
    painter.setPen(QPen(ColourOf(line_.ForeColor()), 1));
    const int right = width() - 1, bottom = height() - 1;
    const bool rising = line_.Y2() < line_.Y1();
    painter.drawLine(0, rising ? bottom : 0, right, rising ? 0 : bottom);
  }

 private:
  forms::Line& line_;
  bool lineGone_ = false;
};

// A picture box: its drawing target or its printed text, and the mouse in
// the box's user scale. A box that asks for a drawing target gets a
// persistent raster picture of the box's size, which this widget shows.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(forms::PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    if (box_.WantsDrawTarget()) {
      raster_ = std::make_unique<RasterTarget>(std::max(1, Px(box_.Width())), std::max(1, Px(box_.Height())),
                                               static_cast<double>(kTwipsPerPixel));
      if (box_.BackColor() >= 0) {
        raster_->SetBackColor(static_cast<draw::Colour>(box_.BackColor()));
        raster_->Cls();
      }
      box_.SetDrawTarget(raster_.get());
      // The picture is opaque and usually covers the whole box: the box's
      // colour is filled in by paintEvent only where the picture does not
      // reach, not under every pixel before the picture is drawn over it.
      setAttribute(Qt::WA_OpaquePaintEvent);
    }
  }
  ~SurfaceWidget() override { Release(true); }

  // The picture follows the box's size at once, before anything draws on it.
  void FitRaster(QSize size) {
    if (!raster_) return;
    const int w = std::max(1, size.width()), h = std::max(1, size.height());
    if (raster_->DeviceWidth() != w || raster_->DeviceHeight() != h) raster_->Resize(w, h);
  }
  // The widget never reads the box again. A living box first gets its
  // drawing target back; a box being destroyed is not touched at all.
  void Release(bool boxAlive) {
    if (boxAlive && raster_ && !boxGone_ && box_.DrawTarget() == raster_.get()) box_.SetDrawTarget(nullptr);
    boxGone_ = true;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (boxGone_) return;
    QPainter painter(this);
    if (raster_) {
      // An installed painter may leave pixels alone; the picture may be
      // smaller than the box for a moment while the box grows.
      const QRegion uncovered =
          QRegion(rect()) - (PictureBoxPainterInstalled() ? QRegion() : QRegion(raster_->Image().rect()));
      for (const QRect& r : uncovered) painter.fillRect(r, palette().brush(backgroundRole()));
    }
    const bool own = PaintPictureBox(box_, painter);
    if (!own && raster_) painter.drawImage(0, 0, raster_->Image());
    if (box_.BorderStyle() != 0) {
      painter.setPen(QColor(128, 128, 128));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!own && !raster_) PaintSurface(painter, box_.Surface(), size());
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!boxGone_) Raise(forms::UserMouseDown, e, ButtonOf(e->button()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!boxGone_) Raise(forms::UserMouseMove, e, ButtonsOf(e->buttons()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (boxGone_) return;
    Raise(forms::UserMouseUp, e, ButtonOf(e->button()));
    if (!boxGone_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) forms::UserClick(box_);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (!boxGone_) forms::UserDblClick(box_);
  }

 private:
  static int ButtonOf(Qt::MouseButton b) {
    return b == Qt::LeftButton ? forms::vbLeftButton : b == Qt::RightButton ? forms::vbRightButton
                                                      : b == Qt::MiddleButton ? forms::vbMiddleButton
                                                                              : 0;
  }
  static int ButtonsOf(Qt::MouseButtons bs) {
    int bits = 0;
    if (bs & Qt::LeftButton) bits |= forms::vbLeftButton;
    if (bs & Qt::RightButton) bits |= forms::vbRightButton;
    if (bs & Qt::MiddleButton) bits |= forms::vbMiddleButton;
    return bits;
  }
  void Raise(void (*raise)(forms::PictureBox&, int, int, float, float), QMouseEvent* e, int button) {
    const auto& s = box_.Surface();
    QPointF p = e->position();
    float x, y;
    if (raster_ && box_.DrawTarget() == raster_.get() && raster_->ScaleMode() == draw::ScaleUser) {
      // The picture's own scale: what the program draws in, after every zoom
      // and pan, is what the mouse reports.
      x = static_cast<float>(raster_->FromDeviceX(p.x()));
      y = static_cast<float>(raster_->FromDeviceY(p.y()));
    } else if (s.userScale && width() > 0 && height() > 0) {
      x = s.ScaleLeft + static_cast<float>(p.x()) * s.ScaleWidth / static_cast<float>(width());
      y = s.ScaleTop + static_cast<float>(p.y()) * s.ScaleHeight / static_cast<float>(height());
    } else {
      x = static_cast<float>(p.x()) * kTwipsPerPixel;
      y = static_cast<float>(p.y()) * kTwipsPerPixel;
    }
    raise(box_, button, ShiftBitsOf(e->modifiers()), x, y);
  }
  forms::PictureBox& box_;
  std::unique_ptr<RasterTarget> raster_;
  bool boxGone_ = false;
};

// A picture box whose controls may reach below it: the box's surface inside
// a scroll area that scrolls it (wheel, keyboard focus, a bar) only when they
// do. The narrow bar lies over the surface's right edge, so the surface keeps
// the box's width and nothing moves sideways.
class ScrolledSurface : public QScrollArea {
 public:
  ScrolledSurface(forms::PictureBox& box, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    surface_ = new SurfaceWidget(box, nullptr);
    setWidget(surface_);
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->hide();
    QScrollBar* own = verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, bar_, [this, own](int min, int max) {
      bar_->setRange(min, max);
      bar_->setPageStep(own->pageStep());
      bar_->setSingleStep(own->singleStep());
      bar_->setVisible(max > min);
      bar_->raise();
    });
    connect(own, &QScrollBar::valueChanged, bar_, &QScrollBar::setValue);
    connect(bar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
  }
  SurfaceWidget* Surface() const { return surface_; }
  // The surface reaches down to the lowest visible control (the box's height
  // at least) and keeps the box's width.
  void Fit() {
    int bottom = 0;
    for (QObject* o : surface_->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) bottom = std::max(bottom, w->geometry().bottom() + 1);
    surface_->resize(width(), std::max(height(), bottom + kBottomRoom));
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QScrollArea::resizeEvent(e);
    bar_->setGeometry(width() - kBarWidth, 0, kBarWidth, height());
    Fit();
  }

 private:
  static constexpr int kBarWidth = 8;
  static constexpr int kBottomRoom = 4;
  SurfaceWidget* surface_;
  QScrollBar* bar_;
};

namespace {

// The surface of a picture box's widget, scrolled or not.
SurfaceWidget* SurfaceOf(QWidget* w) {
  if (auto* scrolled = dynamic_cast<ScrolledSurface*>(w)) return scrolled->Surface();
  return dynamic_cast<SurfaceWidget*>(w);
}

}  // namespace

FormWindow::FormWindow(forms::Form& form) : QWidget(nullptr), form_(form) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(FontAt(form_.FontName(), form_.FontSize()));
  Build();
  form_.SetHostListener([this] { SyncForm(); });
  SyncForm();
}

FormWindow::~FormWindow() { Detach(); }

void FormWindow::Detach() {
  if (detached_) return;
  detached_ = true;
  form_.SetHostListener(nullptr);
  // The window may be deleted later than the form and its controls: from now
  // on nothing of it reaches them.
  for (auto& [control, widget] : widgets_) {
    const_cast<forms::Control*>(control)->SetHostListener(nullptr);
    Unbind(widget, true);
  }
  for (auto& [menu, action] : actions_) {
    const_cast<forms::Control*>(menu)->SetHostListener(nullptr);
    QObject::disconnect(action, nullptr, this, nullptr);
  }
  for (auto& [menu, q] : menus_) QObject::disconnect(q, nullptr, this, nullptr);
  widgets_.clear();
  controlOf_.clear();
  actions_.clear();
  menus_.clear();
  listShown_.clear();
}

// Called from the control's base destructor: the derived part is gone, so
// the control is found only by the address the window recorded and nothing
// of it is read but its base.
void FormWindow::ControlGone(forms::Control& control) {
  if (auto it = widgets_.find(&control); it != widgets_.end()) {
    Unbind(it->second, false);
    widgets_.erase(it);
    listShown_.erase(&control);
  }
  if (auto it = actions_.find(&control); it != actions_.end()) {
    QObject::disconnect(it->second, nullptr, this, nullptr);
    actions_.erase(it);
  }
  if (auto it = menus_.find(&control); it != menus_.end()) {
    QObject::disconnect(it->second, nullptr, this, nullptr);
    menus_.erase(it);
  }
}

void FormWindow::Unbind(QWidget* widget, bool controlAlive) {
  if (auto* grid = dynamic_cast<FlexGridView*>(widget)) {
    if (controlAlive)
      grid->Release();
    else
      grid->GridGone();
  }
  if (auto* surface = SurfaceOf(widget)) surface->Release(controlAlive);
  if (auto* line = dynamic_cast<LineWidget*>(widget)) line->Release();
  // The connections and callbacks of the widget and of the parts it is made
  // of (a combo's edit, a spin's buttons) hold the control; the widgets of
  // other controls inside it (a picture box's children) keep theirs.
  std::vector<QObject*> parts{widget};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    QObject::disconnect(parts[i], nullptr, this, nullptr);
    if (auto* edit = dynamic_cast<SyncedLineEdit*>(parts[i])) {
      edit->UserEdited = nullptr;
      edit->UserSelected = nullptr;
      edit->FocusTaken = nullptr;
    }
    for (QObject* child : parts[i]->children())
      if (!controlOf_.count(child)) parts.push_back(child);
  }
  widget->removeEventFilter(this);
  controlOf_.erase(widget);
}

QWidget* FormWindow::WidgetOf(const forms::Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

QMenu* FormWindow::MenuOf(const forms::Menu& menu) const {
  auto it = menus_.find(&menu);
  return it == menus_.end() ? nullptr : it->second;
}

void FormWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto top = form_.TopMenus();
  if (!top.empty()) {
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    for (forms::Menu* m : top) BuildMenu(*m, nullptr);
  }
  client_ = new ClientWidget(*this, this);
  layout->addWidget(client_);

  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (forms::Control* c : form_.Controls()) {
    if (c->Kind() == forms::ControlKind::Menu) continue;
    QWidget* w = CreateWidget(*c, ParentWidgetOf(*c));
    if (!w) continue;
    widgets_[c] = w;
    controlOf_[w] = c;
    w->installEventFilter(this);
    if (c->CanFocus()) tabOrder.emplace_back(c->TabIndex(), w);
    c->SetHostListener([this, c] { SyncControl(*c); });
    SyncControl(*c);
  }
  std::stable_sort(tabOrder.begin(), tabOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

void FormWindow::BuildMenu(forms::Menu& menu, QMenu* into) {
  QAction* action = nullptr;
  if (menu.IsSeparator()) {
    action = into ? into->addSeparator() : nullptr;
  } else if (menu.HasItems()) {
    QMenu* sub = into ? into->addMenu(Q(menu.Caption())) : menuBar_->addMenu(Q(menu.Caption()));
    menus_[&menu] = sub;
    action = sub->menuAction();
    connect(sub, &QMenu::aboutToShow, this, [&menu] {
      if (menu.RaiseClickOnOpen) menu.UserClick();
    });
    for (forms::Menu* item : menu.Items()) BuildMenu(*item, sub);
  } else {
    action = into ? into->addAction(Q(menu.Caption())) : menuBar_->addAction(Q(menu.Caption()));
    if (!menu.Shortcut().empty()) {
      action->setShortcut(QKeySequence(Q(menu.Shortcut())));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [this, &menu] {
      QPointer<FormWindow> self(this);
      menu.UserClick();
      // Qt untoggled a ticked item on the click; the item's own tick decides.
      if (self && !self->detached_) self->SyncMenu(menu);
    });
  }
  if (!action) return;
  actions_[&menu] = action;
  menu.SetHostListener([this, &menu] { SyncMenu(menu); });
  SyncMenu(menu);
}

void FormWindow::SyncMenu(forms::Menu& menu) {
  QAction* action = actions_[&menu];
  if (!action) return;
  if (!menu.IsSeparator()) action->setText(Q(menu.Caption()));
  action->setEnabled(menu.Enabled());
  action->setVisible(menu.Visible());
  // Only a ticked item is checkable: an unticked checkable item would show an
  // empty tick box beside items that never had one.
  action->setCheckable(menu.Checked());
  action->setChecked(menu.Checked());
}

QWidget* FormWindow::ParentWidgetOf(const forms::Control& control) const {
  if (forms::Control* container = control.Container()) {
    if (QWidget* w = WidgetOf(*container)) {
      if (container->Kind() == forms::ControlKind::PictureBox) return SurfaceOf(w);
      if (container->Kind() == forms::ControlKind::SSTab) {
        auto* tabs = static_cast<QTabWidget*>(w);
        if (QWidget* page = tabs->widget(static_cast<forms::SSTab*>(container)->PageOf(control))) return page;
      }
      return w;
    }
  }
  return client_;
}

QRect FormWindow::GeometryOf(const forms::Control& c) const {
  auto* box = dynamic_cast<const forms::PictureBox*>(c.Container());
  if (box && box->Surface().userScale && box->ScaleWidth() != 0 && box->ScaleHeight() != 0) {
    double sx = Px(box->Width()) / static_cast<double>(box->ScaleWidth());
    double sy = Px(box->Height()) / static_cast<double>(box->ScaleHeight());
    double x1 = (c.Left() - box->ScaleLeft()) * sx, x2 = (c.Left() + c.Width() - box->ScaleLeft()) * sx;
    double y1 = (c.Top() - box->ScaleTop()) * sy, y2 = (c.Top() + c.Height() - box->ScaleTop()) * sy;
    return QRect(QPoint(static_cast<int>(std::lround(std::min(x1, x2))), static_cast<int>(std::lround(std::min(y1, y2)))),
                 QSize(static_cast<int>(std::lround(std::abs(x2 - x1))), static_cast<int>(std::lround(std::abs(y2 - y1)))));
  }
  if (c.Kind() == forms::ControlKind::Line) return QRect(Px(c.Left()), Px(c.Top()), Px(c.Width()) + 1, Px(c.Height()) + 1);
  return QRect(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
}

QWidget* FormWindow::CreateWidget(forms::Control& c, QWidget* parent) {
  using K = forms::ControlKind;
  switch (c.Kind()) {
    case K::RichTextBox: {
      // A list is read, not edited; its columns stay aligned only unwrapped,
      // and only the lines in sight are ever made into text to draw.
      return new LineListView(parent);
    }
    case K::Label: {
      auto* w = new QLabel(parent);
      w->setWordWrap(true);
      w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return w;
    }
    case K::TextBox: {
      auto& box = static_cast<forms::TextBox&>(c);
      if (box.MultiLine()) {
        // A text of many lines (a list shown whole): lines as they are,
        // never wrapped, CR LF in the box's text.
        auto* w = new QPlainTextEdit(parent);
        w->setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(w, &QPlainTextEdit::textChanged, this, [&box, w] {
          const std::string text = MultiLineText(w->toPlainText());
          if (text != box.Text()) box.UserEdit(text);
        });
        return w;
      }
      auto* w = new SyncedLineEdit(parent);
      w->UserEdited = [this, &box, w](const std::string& text, TextSelection s) {
        box.UserEdit(text, s.start, s.length);
        // A handler may have refused or replaced the text (a length limit,
        // a reset); the widget follows, its caret kept where it can be.
        if (controlOf_.count(w)) ShowInLineEdit(*w, box.Text(), TextSelection{box.SelStart(), box.SelLength()});
      };
      w->UserSelected = [&box](TextSelection s) { box.UserSelect(s.start, s.length); };
      w->FocusTaken = [this, &box] { ControlFocused(box); };
      return w;
    }
    case K::CommandButton: {
      auto& button = static_cast<forms::CommandButton&>(c);
      auto* w = new QPushButton(parent);
      w->setAutoDefault(false);
      connect(w, &QPushButton::clicked, this, [&button] { button.UserClick(); });
      return w;
    }
    case K::CheckBox: {
      auto& box = static_cast<forms::CheckBox&>(c);
      auto* w = new QCheckBox(parent);
      w->setStyle(IndicatorStyle());
      connect(w, &QCheckBox::clicked, this, [this, &box] {
        box.UserClick();
        SyncControl(box);
      });
      return w;
    }
    case K::OptionButton: {
      auto& option = static_cast<forms::OptionButton&>(c);
      auto* w = new QRadioButton(parent);
      w->setStyle(IndicatorStyle());
      w->setAutoExclusive(false);
      connect(w, &QRadioButton::clicked, this, [this, &option] {
        option.UserClick();
        SyncControl(option);
      });
      return w;
    }
    case K::ComboBox: {
      auto& combo = static_cast<forms::ComboBox&>(c);
      auto* w = new QComboBox(parent);
      w->setEditable(combo.Editable());
      connect(w, qOverload<int>(&QComboBox::activated), this, [&combo](int i) {
        if (i >= 0 && i < combo.ListCount()) combo.SetListIndex(i);
      });
      if (combo.Editable())
        ConnectComboEdit(*w->lineEdit(), this, [this, &combo, w](const std::string& text) {
          combo.UserEdit(text);
          if (controlOf_.count(w)) SyncControl(combo);
        });
      return w;
    }
    case K::ListBox: {
      auto& list = static_cast<forms::ListBox&>(c);
      auto* w = new QListWidget(parent);
      connect(w, &QListWidget::currentRowChanged, this, [&list](int row) {
        if (row >= 0 && row < list.ListCount()) list.SetListIndex(row);
      });
      connect(w, &QListWidget::itemSelectionChanged, this, [&list, w] {
        if (list.MultiSelect() == 0) return;
        for (int i = 0; i < list.ListCount() && i < w->count(); ++i)
          if (list.Selected(i) != w->item(i)->isSelected()) list.SetSelected(i, w->item(i)->isSelected());
      });
      connect(w, &QListWidget::itemDoubleClicked, this, [&list] {
        if (list.DblClick) list.DblClick();
      });
      return w;
    }
    case K::Frame: return new QGroupBox(parent);
    case K::PictureBox: {
      auto& box = static_cast<forms::PictureBox&>(c);
      if (box.ScrollsControls()) return new ScrolledSurface(box, parent);
      return new SurfaceWidget(box, parent);
    }
    case K::Image: {
      auto* w = new QLabel(parent);
      w->setFrameShape(QFrame::Box);
      return w;
    }
    case K::HScrollBar:
    case K::VScrollBar: {
      auto& bar = static_cast<forms::ScrollBar&>(c);
      auto* w = new QScrollBar(c.Kind() == K::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
      // Qt's bars belong to scroll areas and never take the focus; a bar of
      // a form is a control of its own, reached by a click or Tab and moved
      // by the arrow keys, as the classic bar is.
      w->setFocusPolicy(Qt::StrongFocus);
      connect(w, &QScrollBar::sliderMoved, this, [&bar](int v) { bar.UserScroll(v); });
      connect(w, &QScrollBar::valueChanged, this, [&bar, w](int v) {
        if (!w->isSliderDown()) bar.SetValue(v);
      });
      connect(w, &QScrollBar::sliderReleased, this, [&bar] {
        if (bar.Change) bar.Change();
      });
      return w;
    }
    case K::FlexGrid: return new FlexGridView(static_cast<forms::FlexGrid&>(c), parent);
    case K::Line: return new LineWidget(static_cast<forms::Line&>(c), parent);
    case K::SSTab: {
      auto& tab = static_cast<forms::SSTab&>(c);
      auto* w = new QTabWidget(parent);
      for (int i = 0; i < tab.Tabs(); ++i) w->addTab(new QWidget(w), Q(tab.TabCaption(i)));
      connect(w, &QTabWidget::currentChanged, this, [&tab](int i) {
        if (i >= 0 && i < tab.Tabs()) tab.SetTab(i);
      });
      return w;
    }
    case K::TabStrip: {
      auto& strip = static_cast<forms::TabStrip&>(c);
      auto* w = new QTabBar(parent);
      // Qt's tab bar takes the focus by Tab only; the classic strip also
      // takes it when a tab is clicked, so the arrow keys then go on from it.
      w->setFocusPolicy(Qt::StrongFocus);
      w->setExpanding(false);
      w->setDrawBase(true);
      for (int i = 1; i <= strip.TabCount(); ++i) w->addTab(Q(strip.TabCaption(i)));
      w->setCurrentIndex(strip.SelectedIndex() - 1);
      // A change the program made is synced with the signal blocked, so only
      // the user's choice reaches the strip.
      connect(w, &QTabBar::currentChanged, this, [&strip](int i) { strip.UserSelect(i + 1); });
      return w;
    }
    case K::UpDown: {
      // Two arrow buttons stacked (side by side when wider than high); a
      // held button repeats, as a spin does.
      auto& spin = static_cast<forms::UpDown&>(c);
      auto* w = new QWidget(parent);
      const bool across = c.Width() > c.Height();
      QBoxLayout* box = across ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
      box->setContentsMargins(0, 0, 0, 0);
      box->setSpacing(0);
      auto* up = new QToolButton(w);
      auto* down = new QToolButton(w);
      up->setArrowType(across ? Qt::RightArrow : Qt::UpArrow);
      down->setArrowType(across ? Qt::LeftArrow : Qt::DownArrow);
      for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      }
      if (across) {
        box->addWidget(down);
        box->addWidget(up);
      } else {
        box->addWidget(up);
        box->addWidget(down);
      }
      connect(up, &QToolButton::clicked, this, [&spin] { spin.UserUp(); });
      connect(down, &QToolButton::clicked, this, [&spin] { spin.UserDown(); });
      return w;
    }
    case K::Timer:
    case K::CommonDialog:
    case K::Menu: return nullptr;
  }
  return nullptr;
}

void FormWindow::SyncControl(forms::Control& c) {
  QWidget* w = WidgetOf(c);
  if (!w) return;
  using K = forms::ControlKind;
  QSignalBlocker block(w);
  w->setGeometry(GeometryOf(c));
  w->setEnabled(c.Enabled());
  if (!c.Visible() && w->hasFocus()) {
    // A focused widget that hides would hand the focus to the next one in
    // the chain; the form has chosen where it goes (a cell editor hidden as
    // its grid takes the focus back).
    forms::Control* active = form_.ActiveControl();
    if (QWidget* to = active && active != &c ? WidgetOf(*active) : nullptr; to && to->isVisible()) to->setFocus();
  }
  w->setVisible(c.Visible());
  w->setToolTip(Q(c.ToolTipText()));
  if (!c.FontName().empty()) w->setFont(FontAt(c.FontName(), c.FontSize() > 0 ? c.FontSize() : 9));
  if (c.FontBold() != w->font().bold() || c.FontItalic() != w->font().italic()) {
    QFont font = w->font();
    font.setBold(c.FontBold());
    font.setItalic(c.FontItalic());
    w->setFont(font);
  }
  QPalette palette = w->palette();
  if (c.ForeColor() >= 0) {
    palette.setColor(QPalette::WindowText, ColourOf(c.ForeColor()));
    palette.setColor(QPalette::Text, ColourOf(c.ForeColor()));
    palette.setColor(QPalette::ButtonText, ColourOf(c.ForeColor()));
  }
  if (c.BackColor() >= 0) {
    palette.setColor(QPalette::Window, ColourOf(c.BackColor()));
    palette.setColor(QPalette::Base, ColourOf(c.BackColor()));
    palette.setColor(QPalette::Button, ColourOf(c.BackColor()));
    w->setAutoFillBackground(true);
  }
  w->setPalette(palette);
  switch (c.Kind()) {
    case K::Label: {
      auto& l = static_cast<forms::Label&>(c);
      auto* q = static_cast<QLabel*>(w);
      q->setText(Q(l.Caption()));
      q->setAlignment((l.Alignment() == 1 ? Qt::AlignRight : l.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                      Qt::AlignTop);
      break;
    }
    case K::RichTextBox: {
      static_cast<LineListView*>(w)->SetLines(static_cast<forms::RichTextBox&>(c).Lines());
      break;
    }
    case K::TextBox: {
      auto& t = static_cast<forms::TextBox&>(c);
      if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setReadOnly(t.Locked());
        if (MultiLineText(plain->toPlainText()) != t.Text()) {
          QString shown = Q(t.Text());
          shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          plain->setPlainText(shown);
        }
        break;
      }
      auto* q = static_cast<QLineEdit*>(w);
      q->setReadOnly(t.Locked());
      q->setAlignment(t.Alignment() == 1 ? Qt::AlignRight : t.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
      // The widget refuses keys past the limit, as the classic box does; a
      // longer text set by code is shown whole (the limit is for typing).
      const int limit = t.MaxLength() > 0 && Q(t.Text()).size() <= t.MaxLength() ? t.MaxLength() : 32767;
      if (q->maxLength() != limit) q->setMaxLength(limit);
      ShowInLineEdit(*q, t.Text(), TextSelection{t.SelStart(), t.SelLength()});
      break;
    }
    case K::CommandButton: {
      auto* q = static_cast<QPushButton*>(w);
      // A button given a colour shows it as its face (a colour swatch);
      // styles ignore the palette's button colour, a style sheet does not.
      if (c.BackColor() >= 0) {
        const QColor face = ColourOf(c.BackColor());
        q->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                                        "QPushButton:pressed { border: 2px inset #606060; }")
                             .arg(face.name()));
      } else if (!q->styleSheet().isEmpty()) {
        q->setStyleSheet(QString());
      }
      q->setText(WrapCaption(Q(static_cast<forms::CommandButton&>(c).Caption()), q->fontMetrics(), q->width() - 8));
      break;
    }
    case K::CheckBox: {
      auto& b = static_cast<forms::CheckBox&>(c);
      auto* q = static_cast<QCheckBox*>(w);
      q->setText(Q(b.Caption()));
      const Qt::CheckState state = b.Value() == 1 ? Qt::Checked : b.Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
      const bool changed = q->checkState() != state;
      q->setCheckState(state);
      if (changed) ShowAtOnce(*q);
      break;
    }
    case K::OptionButton: {
      auto& b = static_cast<forms::OptionButton&>(c);
      auto* q = static_cast<QRadioButton*>(w);
      q->setText(Q(b.Caption()));
      const bool changed = q->isChecked() != b.Value();
      q->setChecked(b.Value());
      if (changed) ShowAtOnce(*q);
      break;
    }
    case K::ComboBox: {
      auto& b = static_cast<forms::ComboBox&>(c);
      auto* q = static_cast<QComboBox*>(w);
      // Refilling the list or choosing an item rewrites the edit text: the
      // caret the user had is put back where the text allows.
      QLineEdit* edit = q->lineEdit();
      const QString before = edit ? edit->text() : QString();
      const TextSelection caret = edit ? SelectionOf(*edit) : TextSelection{};
      ListItemsSync(*q, listShown_[&c], b.Items(), [](QComboBox& w, int i) { w.removeItem(i); });
      if (q->currentIndex() != b.ListIndex()) q->setCurrentIndex(b.ListIndex());
      if (b.Editable() && edit)
        ShowInLineEdit(*edit, b.Text(), Q(b.Text()) == before ? caret : TextSelection{caret.start, 0});
      break;
    }
    case K::ListBox: {
      auto& b = static_cast<forms::ListBox&>(c);
      auto* q = static_cast<QListWidget*>(w);
      ListItemsSync(*q, listShown_[&c], b.Items(), [](QListWidget& w, int i) { delete w.takeItem(i); });
      q->setSelectionMode(b.MultiSelect() == 0 ? QAbstractItemView::SingleSelection
                                                : b.MultiSelect() == 1 ? QAbstractItemView::MultiSelection
                                                                       : QAbstractItemView::ExtendedSelection);
      q->setCurrentRow(b.ListIndex());
      if (b.MultiSelect() != 0)
        for (int i = 0; i < b.ListCount(); ++i)
          if (q->item(i)->isSelected() != b.Selected(i)) q->item(i)->setSelected(b.Selected(i));
      break;
    }
    case K::Frame: static_cast<QGroupBox*>(w)->setTitle(Q(static_cast<forms::Frame&>(c).Caption())); break;
    case K::PictureBox: {
      SurfaceOf(w)->FitRaster(GeometryOf(c).size());
      // Children are placed in the box's user scale: follow scale changes.
      for (auto& [child, cw] : widgets_)
        if (child->Container() == &c) cw->setGeometry(GeometryOf(*child));
      if (auto* scrolled = dynamic_cast<ScrolledSurface*>(w)) scrolled->Fit();
      SurfaceOf(w)->update();
      break;
    }
    case K::HScrollBar:
    case K::VScrollBar: {
      auto& b = static_cast<forms::ScrollBar&>(c);
      auto* q = static_cast<QScrollBar*>(w);
      // A reversed bar (Min > Max) keeps Min at the top or left end.
      q->setInvertedAppearance(b.Min() > b.Max());
      q->setInvertedControls(b.Min() > b.Max());
      q->setRange(std::min(b.Min(), b.Max()), std::max(b.Min(), b.Max()));
      q->setSingleStep(b.SmallChange());
      q->setPageStep(b.LargeChange());
      if (!q->isSliderDown()) q->setValue(b.Value());
      break;
    }
    case K::SSTab: {
      auto& t = static_cast<forms::SSTab&>(c);
      auto* q = static_cast<QTabWidget*>(w);
      while (q->count() < t.Tabs()) q->addTab(new QWidget(q), QString());
      for (int i = 0; i < t.Tabs(); ++i) q->setTabText(i, Q(t.TabCaption(i)));
      if (q->currentIndex() != t.Tab()) q->setCurrentIndex(t.Tab());
      break;
    }
    case K::TabStrip: {
      auto& t = static_cast<forms::TabStrip&>(c);
      auto* q = static_cast<QTabBar*>(w);
      const QSignalBlocker block(q);
      while (q->count() < t.TabCount()) q->addTab(QString());
      while (q->count() > t.TabCount()) q->removeTab(q->count() - 1);
      for (int i = 1; i <= t.TabCount(); ++i) q->setTabText(i - 1, Q(t.TabCaption(i)));
      if (q->currentIndex() != t.SelectedIndex() - 1) q->setCurrentIndex(t.SelectedIndex() - 1);
      break;
    }
    case K::Image: {
      auto& img = static_cast<forms::Image&>(c);
      auto* q = static_cast<QLabel*>(w);
      if (!img.Picture().empty()) q->setPixmap(QPixmap(Q(img.Picture())).scaled(q->size(), Qt::KeepAspectRatio));
      break;
    }
    case K::Line: w->update(); break;
    default: break;
  }
  if (forms::Control* container = c.Container())
    if (auto* scrolled = dynamic_cast<ScrolledSurface*>(WidgetOf(*container))) scrolled->Fit();
}

void FormWindow::SyncForm() {
  if (syncing_) return;
  syncing_ = true;
  setWindowTitle(Q(form_.Caption()));
  setEnabled(form_.Enabled());
  if (form_.MousePointer() == forms::vbDefault)
    unsetCursor();
  else
    setCursor(CursorOf(form_.MousePointer()));
  if (form_.WindowState() == forms::vbMaximized && isVisible()) {
    if (!isMaximized()) showMaximized();
  } else {
    ApplyNormalGeometry();
  }
  const forms::TextSurface& surface = form_.Surface();
  SurfaceShown now{surface.Items(), surface.userScale, surface.ScaleLeft, surface.ScaleTop, surface.ScaleWidth,
                   surface.ScaleHeight};
  if (surfaceShown_ != now) {
    surfaceShown_ = std::move(now);
    client_->update();
  }
  syncing_ = false;
}

void FormWindow::ApplyNormalGeometry() {
  int cw = Px(form_.ScaleWidth()), ch = Px(form_.ScaleHeight());
  if (std::abs(client_->width() - cw) > 1 || std::abs(client_->height() - ch) > 1) {
    int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    resize(cw, ch + menu);
  }
  move(Px(form_.Left()), Px(form_.Top()));
}

void FormWindow::CentreOn(const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QRect around = owner ? owner->frameGeometry() : area;
  QRect frame = frameGeometry();
  frame.moveCenter(around.center());
  if (area.isValid()) {
    // Wholly on the screen where it fits, its title bar never above the top.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  }
  move(frame.topLeft());
  form_.HostMoved(static_cast<float>(frame.left() * kTwipsPerPixel), static_cast<float>(frame.top() * kTwipsPerPixel));
}

void FormWindow::KeepOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  if (!area.isValid()) return;
  QRect frame = frameGeometry();
  const QPoint before = frame.topLeft();
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  if (frame.topLeft() == before) return;
  move(frame.topLeft());
  form_.HostMoved(static_cast<float>(frame.left() * kTwipsPerPixel), static_cast<float>(frame.top() * kTwipsPerPixel));
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Where the user drags the window it stays, whatever the form syncs later.
  if (syncing_ || detached_ || !isVisible() || isMaximized() || isMinimized()) return;
  syncing_ = true;
  form_.HostMoved(static_cast<float>(x() * kTwipsPerPixel), static_cast<float>(y() * kTwipsPerPixel));
  syncing_ = false;
}

void FormWindow::ClientResized() {
  if (syncing_ || detached_ || !isVisible()) return;
  int cw = Px(form_.ScaleWidth()), ch = Px(form_.ScaleHeight());
  if (std::abs(client_->width() - cw) <= 1 && std::abs(client_->height() - ch) <= 1) return;
  syncing_ = true;
  form_.HostResized(static_cast<float>(client_->width() * kTwipsPerPixel),
                    static_cast<float>(client_->height() * kTwipsPerPixel));
  syncing_ = false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The close box belongs to the form: it decides whether to hide or unload.
  event->ignore();
  if (!detached_) form_.UserClose();
}

bool FormWindow::HandleKey(forms::Control* control, QKeyEvent* event) {
  int code = VirtualKeyOf(event->key());
  int shift = ShiftBitsOf(event->modifiers()) | (event->key() == Qt::Key_Backtab ? forms::vbShiftMask : 0);
  if (code != 0) {
    if (control)
      control->RaiseKeyDown(code, shift);
    else
      forms::FormKeyDown(form_, code, shift);
    if (code == 0) return true;
  }
  QString text = event->text();
  // The Delete key's DEL character is no typed character.
  if (text.size() == 1 && text[0].unicode() < 127 && (shift & forms::vbCtrlMask) == 0) {
    int ascii = text[0].unicode();
    if (control)
      control->RaiseKeyPress(ascii);
    else if (form_.KeyPress)
      form_.KeyPress(ascii);
    if (ascii == 0) return true;
  }
  return false;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  auto it = controlOf_.find(watched);
  if (it != controlOf_.end()) {
    forms::Control* c = it->second;
    if (c->Kind() == forms::ControlKind::Label && c->Available() && forms::UserInputAccepted(form_)) {
      // Labels report clicks and double clicks (the load-definition label).
      auto* label = static_cast<forms::Label*>(c);
      if (event->type() == QEvent::MouseButtonDblClick && label->DblClick) {
        label->DblClick();
        return true;
      }
      if (event->type() == QEvent::MouseButtonRelease && label->Click) label->Click();
    }
    if (event->type() == QEvent::FocusIn && !dynamic_cast<SyncedLineEdit*>(watched)) {
      ControlFocused(*c);
    } else if (event->type() == QEvent::KeyPress && c->Kind() != forms::ControlKind::FlexGrid) {
      // A grid reports its keys itself (characters of any script, the block keys).
      auto* key = static_cast<QKeyEvent*>(event);
      controlKey_ = {key, key->timestamp(), key->key()};
      if (HandleKey(c, key)) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::ControlFocused(forms::Control& c) {
  if (!c.CanFocus() || c.HasFocus()) return;
  try {
    c.SetFocus();
  } catch (const platform::PlatformError&) {
  }
}

bool FormWindow::KeySeen::Is(const QKeyEvent* e) const {
  return e == event && e->timestamp() == timestamp && e->key() == key;
}

bool FormWindow::KeyboardInControl() const {
  for (const QWidget* w = QApplication::focusWidget(); w != nullptr && w != this; w = w->parentWidget())
    if (controlOf_.contains(w)) return true;
  return false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // A key the focused control left unused comes up to the window; the
  // control's KeyDown (with the form's preview) has had it already, so the
  // form's KeyDown is not raised for it a second time (F1 opened its page,
  // or its message, twice).
  const bool raised = controlKey_.Is(event);
  controlKey_ = {};
  if (detached_ || raised || KeyboardInControl()) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (!HandleKey(nullptr, event)) QWidget::keyPressEvent(event);
}

}  // namespace zelk::qt

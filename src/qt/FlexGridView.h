#pragma once
// A headless FlexGrid shown as a QTableView over a model that reads the
// grid's cell array: the fixed rows and columns are the frozen headers, a
// changed cell repaints alone, bulk changes are applied once when control
// returns to the event loop, and the user's moves, selections, scrolls, keys
// and mouse events are reported back to the grid as its classic events.
#include <QAbstractTableModel>
#include <QTableView>

#include "platform/forms/FlexGrid.h"

namespace zelk::qt {

class FlexGridModel : public QAbstractTableModel {
 public:
  explicit FlexGridModel(forms::FlexGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The grid's shape changed: the view's rows and columns follow.
  void Reset();
  void CellChanged(int gridRow, int gridCol);
  void AllChanged();

 private:
  forms::FlexGrid& grid_;
  int rows_ = 0, cols_ = 0;
};

class FlexGridView : public QTableView {
 public:
  FlexGridView(forms::FlexGrid& grid, QWidget* parent);
  ~FlexGridView() override;
  // Applies every pending change of the grid now.
  void Flush();
  // The view lets go of the living grid: its hooks are taken back and the
  // view never reads the grid again (the grid may go before the view).
  void Release();
  // The grid is being destroyed (only its base part is left): the view never
  // touches it again.
  void GridGone();

 protected:
  bool event(QEvent* e) override;
  // Paints the fixed rows' texts over the fixed columns in the corner.
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void Schedule();
  void ApplyShape();
  void ApplyCurrent();
  bool KeyPressed(QKeyEvent* e);
  void RaiseMouse(const forms::MouseEvent& handler, QMouseEvent* e, int button);
  bool CellRect(int r, int c, float& left, float& top, float& width, float& height);
  // Stops every path from the view to the grid: events pass to the plain
  // view, and the view shows an empty model.
  void Forget();

  forms::FlexGrid& grid_;
  // Set before the model is made: the model's child event reaches event().
  bool released_ = false;
  FlexGridModel* model_ = nullptr;
  bool shapeDirty_ = true, contentsDirty_ = false, currentDirty_ = true, scheduled_ = false;
  bool syncing_ = false;
  bool mousePressed_ = false;
  QModelIndex pressIndex_;
  QWidget* corner_ = nullptr;
};

}  // namespace zelk::qt

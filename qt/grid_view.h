#pragma once
// The grid on screen: a custom-painted scroll area over the retained grid.
// It draws only the rows inside the visible area, with each cell's text,
// alignment, font, colours and picture, merged blocks drawn once, grid lines,
// the border and a vertical scroll bar whenever the grid reports one. Mouse,
// wheel and keys become the grid's own input entry points.
#include <QPalette>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/grid/grid.h"

class QImage;
class QScrollBar;

namespace propsheet {

class ControlBinding;
class WidgetHosts;

class GridView : public QWidget {
  Q_OBJECT
 public:
  // Room between a cell's edge and its text.
  static constexpr int kTextMarginPx = 2;

  GridView(Grid& grid, const WidgetHosts& hosts, QWidget* parent = nullptr);
  ~GridView() override;

  Grid& GetGrid() const { return grid_; }
  // The scroll bar, brought in line with the grid first.
  QScrollBar* VerticalScrollBar();
  // The widget position of a cell's top left corner (for tests and tools).
  QPoint CellOrigin(int32_t row, int32_t col) const;
  // Paints the cells within `exposed` into a painter, as paintEvent does
  // (benchmarks use it).
  void PaintFrame(QPainter& painter, const QRegion& exposed);
  // The palette group system colours are shown in: inactive while the sheet
  // does not have the focus, so that its selection looks muted.
  void SetColorGroup(QPalette::ColorGroup group);
  QPalette::ColorGroup ColorGroup() const { return colorGroup_; }
  // While `held` says so, the scroll bar and the repaints of what changed
  // wait for a later turn of the event loop (the sheet fills rows inside a
  // call: a frame of half-made rows is not worth painting).
  void HoldSyncWhile(std::function<bool()> held) { syncHeld_ = std::move(held); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OnGridUpdated(const GridUpdate& change);
  // The scroll bar and the repaint of what changed, once per turn of the
  // event loop: a fill changes the rows many times.
  void QueueSync();
  void Sync();
  bool SyncHeld() const { return syncHeld_ && syncHeld_(); }
  void SyncScrollBar();
  // What rows first..last cover on screen with, in columns that merge down,
  // the blocks of the rows either side (a change may join or split them);
  // `toBottom` extends it to the bottom of the visible area.
  QRegion RowsRegion(int32_t first, int32_t last, bool toBottom) const;
  // The left edge of each column, and of the area after the last, in twips.
  std::vector<double> ColumnLefts() const;
  void PaintBlock(QPainter& painter, const CellRange& block, const QRect& rect);
  QColor Shown(int32_t color, const QColor& fallback) const;
  // A picture drawn on a system colour holds that colour as the core
  // translated it (the active one); in another group those pixels take the
  // colour the cell shows.
  void MatchPictureBackground(QImage& image, int32_t back) const;
  int PxX(double twips) const;
  int PxY(double twips) const;
  double TwipsX(double px) const;
  double TwipsY(double px) const;
  int BorderPx() const { return grid_.BorderStyle() == 1 ? 1 : 0; }
  // Widget y of a row's top edge (follows scrolling).
  int RowTopPx(int32_t row) const;
  // The next row that way whose height is not 0, or `row` itself at an end.
  int32_t VisibleRowFrom(int32_t row, int step) const;

  Grid& grid_;
  QScrollBar* scrollBar_;
  std::unique_ptr<ControlBinding> binding_;
  Event<const GridUpdate&>::Token updatedToken_;
  bool syncingScrollBar_ = false;
  bool syncQueued_ = false;
  bool scrollBarStale_ = false;
  // Rows reported changed since the last Sync.
  struct PendingRepaint {
    static constexpr int32_t kNone = INT32_MAX;
    int32_t firstRow = kNone;  // cells of firstRow..lastRow
    int32_t lastRow = -1;
    int32_t layoutFrom = kNone;  // rows from here on moved or resized
    bool everything = false;     // the whole view
  };
  PendingRepaint pending_;
  std::function<bool()> syncHeld_;
  QPalette::ColorGroup colorGroup_ = QPalette::Active;
};

}  // namespace propsheet

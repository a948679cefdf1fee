// The user's input: clicks, the pointer, cursor keys and the scroll bar. Only
// these moves raise RowColChange and Scroll; moves by code raise nothing.
#include <algorithm>

#include "platform/system/container.h"
#include "platform/system/font.h"
#include "platform/grid/grid.h"

namespace propsheet {

void Grid::UserClick(int32_t row, int32_t col) { ClickCell(CellPoint{row, col}, false); }

void Grid::UserClickAt(double x, double y) {
  ClickCell(HitTest(x, y), static_cast<float>(x), static_cast<float>(y), false);
}

void Grid::UserDblClick(int32_t row, int32_t col) { ClickCell(CellPoint{row, col}, true); }

void Grid::UserDblClickAt(double x, double y) {
  ClickCell(HitTest(x, y), static_cast<float>(x), static_cast<float>(y), true);
}

void Grid::ClickCell(CellPoint cell, bool doubleClick) {
  // The event positions are the cell's centre (0 for a cell out of view).
  float x = 0;
  float y = 0;
  if (cell.row >= 0 && cell.row < rowCount_ && cell.col >= 0 && cell.col < colCount_) {
    x = static_cast<float>(BorderTwipsX() + ColLeft(cell.col) + colWidths_[cell.col] / 2.0);
    y = static_cast<float>(BorderTwipsY() + static_cast<double>(VisibleTop(cell.row)) +
                           rowHeights_.Height(cell.row) / 2.0);
  }
  ClickCell(cell, x, y, doubleClick);
}

void Grid::ClickCell(CellPoint cell, float x, float y, bool doubleClick) {
  if (!AcceptsInput()) return;
  mouse_ = cell;
  Control::UserMouseDown(kLeftButton, 0, x, y);  // takes the focus first
  if (cell.row >= 0 && cell.row < rowCount_ && cell.col >= 0 && cell.col < colCount_) {
    MoveCurrentByUser(cell.row, cell.col);
  }
  Click();
  Control::UserMouseUp(kLeftButton, 0, x, y);
  if (!doubleClick) return;
  DblClick();
  Control::UserMouseUp(kLeftButton, 0, x, y);
}

void Grid::UserMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (!AcceptsInput()) return;
  mouse_ = HitTest(x, y);
  Control::UserMouseMove(button, shift, x, y);
}

void Grid::UserScroll(int32_t newTopRow) {
  if (!AcceptsInput() || rowCount_ == 0) return;
  const int32_t top = std::clamp(newTopRow, fixedRows_, std::max(MaxTopRow(), fixedRows_));
  if (top == topRow_) return;
  topRow_ = top;
  Notify(GridUpdate::kScroll);
  Scroll();
}

void Grid::MoveCurrentByUser(int32_t row, int32_t col) {
  // The user cannot make a fixed cell current: a click there picks the row.
  if (row < fixedRows_) return;
  if (col < fixedCols_) col = std::max(col_, fixedCols_);
  if (col >= colCount_) return;
  const bool moved = row != row_ || col != col_;
  row_ = rowSel_ = row;
  col_ = colSel_ = col;
  if (ScrollIntoView(row)) Scroll();
  Notify(GridUpdate::kSelection);
  if (moved) RowColChange();
}

int32_t Grid::VisibleRowFrom(int32_t row, int step) const {
  for (int32_t r = row; r >= fixedRows_ && r < rowCount_; r += step) {
    if (rowHeights_.Height(r) > 0) return r;
  }
  return -1;
}

int32_t Grid::VisibleColFrom(int32_t col, int step) const {
  for (int32_t c = col; c >= fixedCols_ && c < colCount_; c += step) {
    if (colWidths_[c] > 0) return c;
  }
  return -1;
}

int32_t Grid::PageTarget(int step) const {
  // A page is the client height below the fixed rows: down to the row at that
  // distance, up to the first row that starts within it.
  const int64_t firstTop = rowHeights_.Top(fixedRows_);
  const int64_t room = std::max<int64_t>(1, static_cast<int64_t>(ClientHeight()) - firstTop);
  if (step > 0) {
    const int32_t target = std::min(rowHeights_.RowAt(rowHeights_.Top(row_) + room), rowCount_ - 1);
    const int32_t visible = VisibleRowFrom(target, -1);
    return visible > row_ ? visible : VisibleRowFrom(row_ + 1, 1);
  }
  const int64_t y = rowHeights_.Top(row_) - room;
  const int32_t target = y <= firstTop ? fixedRows_ : rowHeights_.RowAt(y - 1) + 1;
  const int32_t visible = VisibleRowFrom(target, 1);
  return visible >= 0 && visible < row_ ? visible : VisibleRowFrom(row_ - 1, -1);
}

void Grid::HandleKeyDown(KeyCode& key, int16_t /*shift*/) {
  if (rowCount_ == 0 || colCount_ == 0) return;
  int32_t row = -1;
  int32_t col = col_;
  switch (key) {
    case kKeyUp: row = VisibleRowFrom(row_ - 1, -1); break;
    case kKeyDown: row = VisibleRowFrom(row_ + 1, 1); break;
    case kKeyPageUp: row = PageTarget(-1); break;
    case kKeyPageDown: row = PageTarget(1); break;
    case kKeyHome: row = VisibleRowFrom(fixedRows_, 1); break;
    case kKeyEnd: row = VisibleRowFrom(rowCount_ - 1, -1); break;
    case kKeyLeft:
    case kKeyRight:
      row = row_;
      col = VisibleColFrom(col_ + (key == kKeyLeft ? -1 : 1), key == kKeyLeft ? -1 : 1);
      if (col < 0) return;
      break;
    default: return;
  }
  if (row < 0) return;
  MoveCurrentByUser(row, col);
}

}  // namespace propsheet

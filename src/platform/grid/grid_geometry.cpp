// Row heights, column widths, scrolling and cell geometry. Row tops come from
// running sums, so geometry and hit tests stay O(log n) for any number of rows.
#include <algorithm>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/grid/grid.h"

namespace propsheet {
namespace {

[[noreturn]] void InvalidValue() { throw Error(kErrInvalidPropertyValue, "Invalid property value"); }

}  // namespace

void Grid::SetRowHeight(int32_t row, int32_t twips) {
  CheckRow(row);
  if (twips < -1) InvalidValue();
  rowHeights_.SetHeight(row, twips == -1 ? kDefaultRowHeight : twips);
  rowsAsAdded_ = false;
  // No row or column came or went: only a top row below the fixed rows can
  // be out of its range, and it is clamped at once, as a later height may
  // make room again.
  if (topRow_ > fixedRows_) ClampTopRow();
  if (redraw_) UpdateScrollBarStyle();
  else scrollBarStyleHeld_ = true;
  Notify(GridUpdate::kLayout, 0, -1, row);
}

int32_t Grid::ColWidth(int32_t col) const {
  CheckCol(col);
  return colWidths_[col];
}

void Grid::SetColWidth(int32_t col, int32_t twips) {
  CheckCol(col);
  if (twips < -1) InvalidValue();
  colWidths_[col] = twips == -1 ? kDefaultColWidth : twips;
  Notify(GridUpdate::kLayout);
}

int64_t Grid::RowPos(int32_t row) const {
  CheckRow(row);
  return rowHeights_.Top(row);
}

// --- Visible area --------------------------------------------------------------

double Grid::BorderTwipsX() const { return borderStyle_ == 1 ? System().TwipsPerPixelX() : 0; }

double Grid::ClientWidth() const {
  double width = Width() - 2 * BorderTwipsX();
  if (HasVerticalScrollBar()) width -= System().Metrics().vertical_scroll_bar_width * System().TwipsPerPixelX();
  return std::max(0.0, width);
}

void Grid::UpdateScrollBarStyle() {
  scrollBarStyleHeld_ = false;
  Window& window = GetWindow();
  const uint32_t style = HasVerticalScrollBar() ? window.Style() | kVerticalScrollBarStyle
                                                : window.Style() & ~kVerticalScrollBarStyle;
  if (style != window.Style()) window.SetStyle(style);
}

int32_t Grid::MaxTopRow() const {
  if (rowCount_ <= fixedRows_) return fixedRows_;
  const int64_t fixedHeight = rowHeights_.Top(fixedRows_);
  const int64_t room = static_cast<int64_t>(std::floor(ClientHeight())) - fixedHeight;
  // The first row r whose rows r..last fit into the room below the fixed rows.
  const int64_t need = rowHeights_.Total() - room;
  int32_t top = need <= fixedHeight ? fixedRows_ : rowHeights_.RowAt(need - 1) + 1;
  return std::clamp(top, fixedRows_, rowCount_ - 1);
}

void Grid::SetTopRow(int32_t row) {
  CheckRow(row);
  const int32_t top = std::clamp(row, fixedRows_, std::max(MaxTopRow(), fixedRows_));
  if (top == topRow_) return;
  topRow_ = top;
  Notify(GridUpdate::kScroll);
}

bool Grid::ScrollIntoView(int32_t row) {
  if (row < fixedRows_) return false;
  int32_t top = topRow_;
  if (row < top) {
    top = row;
  } else {
    const int64_t room = static_cast<int64_t>(std::floor(ClientHeight())) - rowHeights_.Top(fixedRows_);
    const int64_t bottom = rowHeights_.Top(row + 1);
    if (bottom - rowHeights_.Top(top) > room) {
      // The first top from which the row's bottom edge is inside the room.
      top = std::min(row, rowHeights_.RowAt(bottom - room - 1) + 1);
    }
  }
  top = std::clamp(top, fixedRows_, std::max(MaxTopRow(), fixedRows_));
  if (top == topRow_) return false;
  topRow_ = top;
  Notify(GridUpdate::kScroll);
  return true;
}

// --- Cell geometry ----------------------------------------------------------------

int64_t Grid::VisibleTop(int32_t row) const {
  if (row < fixedRows_) return rowHeights_.Top(row);
  return rowHeights_.Top(fixedRows_) + rowHeights_.Top(row) - rowHeights_.Top(topRow_);
}

double Grid::ColLeft(int32_t col) const {
  double left = 0;
  for (int32_t c = 0; c < col; ++c) left += colWidths_[c];
  return left;
}

double Grid::CellLeft() const {
  CheckRow(row_);
  CheckCol(col_);
  return ColLeft(col_);
}

double Grid::CellTop() const {
  CheckRow(row_);
  CheckCol(col_);
  return static_cast<double>(VisibleTop(row_));
}

double Grid::CellWidth() const {
  CheckRow(row_);
  CheckCol(col_);
  return colWidths_[col_];
}

double Grid::CellHeight() const {
  CheckRow(row_);
  CheckCol(col_);
  return rowHeights_.Height(row_);
}

CellPoint Grid::HitTest(double x, double y) const {
  CellPoint hit;
  x -= BorderTwipsX();
  y -= BorderTwipsY();
  // Written so that a NaN point, too, is outside.
  if (!(x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight())) return hit;
  double left = 0;
  for (int32_t c = 0; c < colCount_; ++c) {
    left += colWidths_[c];
    if (x < left) {
      hit.col = c;
      break;
    }
  }
  const int64_t fixedHeight = rowHeights_.Top(fixedRows_);
  const int64_t py = static_cast<int64_t>(std::floor(y));
  const int64_t fromTop = py < fixedHeight ? py : py - fixedHeight + rowHeights_.Top(topRow_);
  const int32_t row = rowHeights_.RowAt(fromTop);
  if (row < rowCount_) hit.row = row;
  if (hit.row < 0 || hit.col < 0) return CellPoint{};
  return hit;
}

}  // namespace propsheet

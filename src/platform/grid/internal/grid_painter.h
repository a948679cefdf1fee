#pragma once
// A painter's writes into a grid, for the sheet's rows: a cell's text,
// colours and alignment are compared with what the cell holds, and only a
// setting that differs is written, exactly as the grid's setters write it (a
// style after (row, col) is made current as by SetRow and SetCol); a cell
// that has it already, and the current cell, are left alone. A rebuild
// compares every row's cells: these are inline, and a style write reuses the
// style the last like edit made. Internal to the library: not installed.
#include <string>
#include <string_view>
#include <utility>

#include "platform/grid/grid.h"

namespace propsheet {

class GridPainter {
 public:
  explicit GridPainter(Grid& grid) : grid_(grid) {}

  void Text(int32_t row, int32_t col, std::string_view text) {
    std::string& held = grid_.text_[grid_.CheckedCell(row, col)];
    if (held == text) return;
    held.assign(text);
    grid_.TextWritten(row, col);
  }
  // Takes the text over.
  void Text(int32_t row, int32_t col, std::string&& text) {
    std::string& held = grid_.text_[grid_.CheckedCell(row, col)];
    if (held == text) return;
    held = std::move(text);
    grid_.TextWritten(row, col);
  }
  void BackColor(int32_t row, int32_t col, int32_t color) {
    const size_t cell = grid_.CheckedCell(row, col);
    if (StyleOf(cell).backColor == color) return;
    MoveCurrent(row, col);
    if (!ReuseScalarEdit(cell, row, grid_.backColorEdit_, color)) grid_.WriteBackColor(cell, row, color);
  }
  void ForeColor(int32_t row, int32_t col, int32_t color) {
    const size_t cell = grid_.CheckedCell(row, col);
    if (StyleOf(cell).foreColor == color) return;
    MoveCurrent(row, col);
    if (!ReuseScalarEdit(cell, row, grid_.foreColorEdit_, color)) grid_.WriteForeColor(cell, row, color);
  }
  void Alignment(int32_t row, int32_t col, int16_t alignment) {
    const size_t cell = grid_.CheckedCell(row, col);
    if (StyleOf(cell).alignment == alignment) return;
    MoveCurrent(row, col);
    // An alignment out of range is refused by the full write.
    if (alignment < 0 || alignment > 9 || !ReuseScalarEdit(cell, row, grid_.alignmentEdit_, alignment)) {
      grid_.WriteAlignment(cell, row, alignment);
    }
  }

 private:
  const CellStyle& StyleOf(size_t cell) const { return grid_.styles_.Get(grid_.styleIndex_[cell]); }
  // SetRow(row) then SetCol(col) for a cell checked already. With redraw
  // off the moves only mark the selection changed, so one comparison of the
  // whole cursor does for both.
  void MoveCurrent(int32_t row, int32_t col) {
    Grid& g = grid_;
    if (g.redraw_) {
      g.SetRow(row);
      g.SetCol(col);
      return;
    }
    if (g.row_ == row && g.col_ == col && g.rowSel_ == row && g.colSel_ == col) return;
    g.row_ = g.rowSel_ = row;
    g.col_ = g.colSel_ = col;
    g.pending_.what |= GridUpdate::kSelection;
  }
  // A write that the memo already knows, made inline as the grid's
  // ReplaceScalarStyle makes it; false when the memo does not apply.
  bool ReuseScalarEdit(size_t cell, int32_t row, const Grid::StyleEditMemo& memo, int32_t value) {
    Grid& g = grid_;
    CellStylePool::Index& index = g.styleIndex_[cell];
    if (memo.generation != g.styles_.Generation() || memo.from != index || memo.value != value) return false;
    g.styles_.Retain(memo.to);
    g.styles_.Release(index);
    index = memo.to;
    g.Notify(GridUpdate::kCells, row, row);
    return true;
  }

  Grid& grid_;
};

}  // namespace propsheet

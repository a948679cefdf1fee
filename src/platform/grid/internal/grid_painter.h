#pragma once
// A painter's writes into a grid, for the sheet's rows: a cell's text,
// colours and alignment are compared with what the cell holds, and only a
// setting that differs is written, exactly as the grid's setters write it (a
// style after (row, col) is made current as by SetRow and SetCol); a cell
// that has it already, and the current cell, are left alone. A rebuild
// compares every row's cells: the writes are forced inline (a call's saved
// registers cost a fifth of a row's painting), and a style write reuses the
// style the last like edit made. Internal to the library: not installed.
#include <string>
#include <string_view>
#include <utility>

#include "platform/grid/grid.h"

namespace propsheet {

// The writes to the cells of one row. With redraw on, each changed cell is
// announced at once, as by the setters; with it off, the row is held back as
// changed once, when the painter goes, which leaves the held-back update as a
// notice per cell would.
class RowPainter {
 public:
  RowPainter(Grid& grid, int32_t row) : grid_(grid), row_(row) {}
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;
  ~RowPainter() {
    if (!changed_) return;
    // As Notify holds a change back: nothing is raised from here.
    grid_.HoldBackCells(row_, row_);
    grid_.pending_.what |= GridUpdate::kCells;
  }

  [[gnu::always_inline]] void Text(int32_t col, std::string_view text) {
    std::string& held = grid_.text_[grid_.CheckedCell(row_, col)];
    if (held == text) return;
    // Appended to the emptied text, which keeps its buffer: a third of the
    // instructions of assign. A text read from the cell itself is assigned.
    if (text.data() < held.data() || text.data() > held.data() + held.size()) {
      held.clear();
      held.append(text);
    } else {
      held.assign(text);
    }
    TextWritten(col);
  }
  // Takes the text over.
  void Text(int32_t col, std::string&& text) {
    std::string& held = grid_.text_[grid_.CheckedCell(row_, col)];
    if (held == text) return;
    held = std::move(text);
    TextWritten(col);
  }
  [[gnu::always_inline]] void BackColor(int32_t col, int32_t color) {
    const size_t cell = grid_.CheckedCell(row_, col);
    if (StyleOf(cell).backColor == color) return;
    MoveCurrent(col);
    if (!ReuseScalarEdit(cell, grid_.backColorEdit_, color)) grid_.WriteBackColor(cell, color);
    Changed();
  }
  [[gnu::always_inline]] void ForeColor(int32_t col, int32_t color) {
    const size_t cell = grid_.CheckedCell(row_, col);
    if (StyleOf(cell).foreColor == color) return;
    MoveCurrent(col);
    if (!ReuseScalarEdit(cell, grid_.foreColorEdit_, color)) grid_.WriteForeColor(cell, color);
    Changed();
  }
  [[gnu::always_inline]] void Alignment(int32_t col, int16_t alignment) {
    const size_t cell = grid_.CheckedCell(row_, col);
    if (StyleOf(cell).alignment == alignment) return;
    MoveCurrent(col);
    // An alignment out of range is refused by the full write.
    if (alignment < 0 || alignment > 9 || !ReuseScalarEdit(cell, grid_.alignmentEdit_, alignment)) {
      grid_.WriteAlignment(cell, alignment);
    }
    Changed();
  }

 private:
  const CellStyle& StyleOf(size_t cell) const { return grid_.styles_.Get(grid_.styleIndex_[cell]); }
  void TextWritten(int32_t col) {
    grid_.TextsChanged();
    if (grid_.anyMergeRunsValid_) grid_.RepairMergeRuns(row_, col, col);
    Changed();
  }
  void Changed() {
    grid_.rowsAsAdded_ = false;
    if (grid_.redraw_) {
      grid_.Notify(GridUpdate::kCells, row_, row_);
    } else {
      changed_ = true;
    }
  }
  // SetRow(row) then SetCol(col) for a cell checked already. With redraw
  // off the moves only mark the selection changed, so one comparison of the
  // whole cursor does for both.
  [[gnu::always_inline]] void MoveCurrent(int32_t col) {
    Grid& g = grid_;
    if (g.redraw_) {
      g.SetRow(row_);
      g.SetCol(col);
      return;
    }
    if (g.row_ == row_ && g.col_ == col && g.rowSel_ == row_ && g.colSel_ == col) return;
    g.row_ = g.rowSel_ = row_;
    g.col_ = g.colSel_ = col;
    g.pending_.what |= GridUpdate::kSelection;
  }
  // A write that the memo already knows, made inline as the grid's
  // ReplaceScalarStyle makes it; false when the memo does not apply.
  bool ReuseScalarEdit(size_t cell, const Grid::StyleEditMemo& memo, int32_t value) {
    Grid& g = grid_;
    CellStylePool::Index& index = g.styleIndex_[cell];
    if (memo.generation != g.styles_.Generation() || memo.from != index || memo.value != value) return false;
    g.styles_.Retain(memo.to);
    g.styles_.Release(index);
    index = memo.to;
    return true;
  }

  Grid& grid_;
  const int32_t row_;
  bool changed_ = false;
};

// Writes to single cells, each announced as the setters announce it.
class GridPainter {
 public:
  explicit GridPainter(Grid& grid) : grid_(grid) {}

  void Text(int32_t row, int32_t col, std::string_view text) { RowPainter(grid_, row).Text(col, text); }
  // Takes the text over.
  void Text(int32_t row, int32_t col, std::string&& text) { RowPainter(grid_, row).Text(col, std::move(text)); }
  void BackColor(int32_t row, int32_t col, int32_t color) { RowPainter(grid_, row).BackColor(col, color); }
  void ForeColor(int32_t row, int32_t col, int32_t color) { RowPainter(grid_, row).ForeColor(col, color); }
  void Alignment(int32_t row, int32_t col, int16_t alignment) { RowPainter(grid_, row).Alignment(col, alignment); }

 private:
  Grid& grid_;
};

}  // namespace propsheet

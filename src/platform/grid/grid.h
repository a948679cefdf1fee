#pragma once
// The retained grid control: rows and columns of text cells with per-cell
// formatting, per-row data, merging, sorting, a current cell with a selection
// block, scrolling and cell geometry, and its events. It draws nothing; a
// front end observes `Updated` and paints from the state read back here.
//
// Conventions:
// - Rows and columns are 0-based; row and column arguments outside the grid
//   raise 9 (subscript out of range), and so does reading or writing the
//   current cell of a grid without rows. Other out-of-range settings raise 380.
//   On an empty grid Row and Col read 0.
// - Lengths are twips. Cell geometry is relative to the top left of the
//   visible cell area (inside the border) and follows scrolling: a row above
//   TopRow has a negative top. Each cell's width and height include its grid
//   line. There is no horizontal scrolling: scrollable columns start right
//   after the fixed ones.
// - The current cell (Row, Col) and the far corner (RowSel, ColSel) span the
//   selection block. Setting Row or Col collapses the block to the current
//   cell; RowSel and ColSel extend it. Code may make a fixed cell current.
//   SelectionMode only says how a front end marks the selection; user moves
//   collapse the block to the new current cell like moves by code.
// - Moves by code raise no event. RowColChange is raised only when the user
//   moves the current cell (click, keys), Scroll only when the user's action
//   changes TopRow (scrolling, or a key move that brings the row into view).
//
// Event order of user input: a click on another cell moves the focus to the
// grid (the previous control's LostFocus first), then MouseDown, then the
// current cell moves (Scroll first if the row had to be brought into view)
// and RowColChange is raised, then Click, then MouseUp. A double click is a
// click followed by DblClick and a second MouseUp. A key raises KeyDown;
// unless swallowed (KeyCode 0), the grid's cursor keys then move the current
// cell the same way. KeyPress (0 swallows) has no action of the grid's own.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/colors.h"
#include "platform/controls/control.h"
#include "platform/grid/grid_cell_styles.h"
#include "platform/grid/grid_cell_texts.h"
#include "platform/grid/grid_row_extents.h"

namespace propsheet {

class Font;
class Picture;

// What changed, for a front end. firstRow..lastRow narrow kCells to a block
// of rows; layoutFrom narrows kRows and kLayout: the rows above it kept their
// place, size and data.
struct GridUpdate {
  enum : uint32_t {
    kCells = 1,       // text or formatting of cells in [firstRow, lastRow]
    kRows = 2,        // rows added, removed or reordered; RowData
    kLayout = 4,      // row heights, column widths, counts, merging
    kScroll = 8,      // TopRow
    kSelection = 16,  // current cell or selection block
    kAppearance = 32, // whole-grid colours, lines, border, font, modes
  };
  uint32_t what = 0;
  int32_t firstRow = 0;  // for kCells; all rows when firstRow > lastRow
  int32_t lastRow = -1;
  int32_t layoutFrom = 0;  // for kRows and kLayout
};

// A block of cells, corners included.
struct CellRange {
  int32_t row1 = 0;
  int32_t col1 = 0;
  int32_t row2 = 0;
  int32_t col2 = 0;
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// A cell position; -1 where a point lies outside the rows or columns.
struct CellPoint {
  int32_t row = -1;
  int32_t col = -1;
  friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

class Grid : public Control {
 public:
  // Sort modes.
  enum SortMode : int16_t {
    kSortNone = 0,
    kSortGenericAscending = 1,
    kSortGenericDescending = 2,
    kSortNumericAscending = 3,
    kSortNumericDescending = 4,
    kSortStringNoCaseAscending = 5,
    kSortStringNoCaseDescending = 6,
    kSortStringAscending = 7,
    kSortStringDescending = 8,
  };
  enum FillStyleMode : int16_t { kFillSingle = 0, kFillRepeat = 1 };
  // Free merging is the one merging mode besides none.
  enum MergeMode : int16_t { kMergeNever = 0, kMergeFree = 1 };
  static constexpr int32_t kDefaultRowHeight = 240;
  static constexpr int32_t kDefaultColWidth = 960;
  static constexpr uint32_t kVerticalScrollBarStyle = 0x00200000;
  static constexpr float kMaxCellFontSize = 2048;  // points; larger cell fonts raise 380

  Grid(std::string name, Window& parent);
  std::string Kind() const override { return "Grid"; }

  // --- Shape ---------------------------------------------------------------
  int32_t Rows() const { return rowCount_; }
  // 0 empties the grid; growing appends empty rows.
  void SetRows(int32_t rows);
  int32_t Cols() const { return colCount_; }
  void SetCols(int32_t cols);
  int32_t FixedRows() const { return fixedRows_; }
  void SetFixedRows(int32_t rows);
  int32_t FixedCols() const { return fixedCols_; }
  void SetFixedCols(int32_t cols);
  // Appends a row; the item's tab-separated parts fill its cells from column 0
  // (parts beyond the last column are dropped).
  void AddItem(std::string_view item);
  // Removes all cell text and formatting; rows, columns, sizes and RowData stay.
  void Clear();
  // Whether every row still has the cells and height AddItem or SetRows gave
  // it (RowData and MergeRow may have been set since): rows added from the
  // same item are then alike but for those two.
  bool RowsAsAdded() const { return rowsAsAdded_; }
  // Moves with every change of a cell text, a RowData or the rows' order or
  // number: rows seen at one revision still show the same at that revision.
  uint64_t Revision() const { return textRevision_; }

  // --- Current cell and selection -----------------------------------------
  int32_t Row() const { return row_; }
  // Inline: a painter moves the current cell before nearly every write.
  void SetRow(int32_t row) {
    CheckRow(row);
    // Moving where it already is changes nothing to redraw.
    if (row_ == row && rowSel_ == row && colSel_ == col_) return;
    row_ = rowSel_ = row;
    colSel_ = col_;
    Notify(GridUpdate::kSelection);
  }
  int32_t Col() const { return col_; }
  void SetCol(int32_t col) {
    CheckCol(col);
    if (col_ == col && colSel_ == col && rowSel_ == row_) return;
    col_ = colSel_ = col;
    rowSel_ = row_;
    Notify(GridUpdate::kSelection);
  }
  int32_t RowSel() const { return rowSel_; }
  void SetRowSel(int32_t row);
  int32_t ColSel() const { return colSel_; }
  void SetColSel(int32_t col);
  // The selection block with its corners ordered.
  CellRange Selection() const;
  int16_t FillStyle() const { return fillStyle_; }
  void SetFillStyle(int16_t style);

  // --- Text and data ------------------------------------------------------
  // Reads the current cell; writes the current cell, or the block under kFillRepeat.
  const std::string& Text() const;
  void SetText(std::string_view text);
  // Reads are inline: rebuilds read every row's cells.
  const std::string& TextMatrix(int32_t row, int32_t col) const {
    CheckRow(row);
    CheckCol(col);
    return text_[CellIndex(row, col)];
  }
  void SetTextMatrix(int32_t row, int32_t col, std::string_view text);
  int32_t RowData(int32_t row) const {
    CheckRow(row);
    return rowData_[static_cast<size_t>(row)];
  }
  void SetRowData(int32_t row, int32_t data);
  // Row k takes the RowData and MergeRow of row from[k], for every row at
  // once; cells, formatting and heights stay where they are. Raises 380
  // unless `from` has a row for each row.
  void TakeRowDataFrom(const std::vector<int32_t>& from);

  // --- Cell formatting: read from the current cell, written like Text ---------
  // Colours: 0x00BBGGRR, system colours 0x800000nn, or -1 for the grid's own.
  int32_t CellBackColor() const { return CurrentStyle().backColor; }
  void SetCellBackColor(int32_t color);
  int32_t CellForeColor() const { return CurrentStyle().foreColor; }
  void SetCellForeColor(int32_t color);
  // 0..8: left/centre/right by top/centre/bottom; 9 general.
  int16_t CellAlignment() const { return CurrentStyle().alignment; }
  void SetCellAlignment(int16_t alignment);
  const std::shared_ptr<Picture>& CellPicture() const { return CurrentStyle().picture; }
  void SetCellPicture(std::shared_ptr<Picture> picture);
  // 0..8 as CellAlignment; 9 stretch, 10 tile.
  int16_t CellPictureAlignment() const { return CurrentStyle().pictureAlignment; }
  void SetCellPictureAlignment(int16_t alignment);
  // Font attributes read as the cell shows them (the grid's font where the
  // cell has no setting of its own).
  std::string CellFontName() const;
  void SetCellFontName(std::string name);
  float CellFontSize() const;
  void SetCellFontSize(float points);
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  bool CellFontItalic() const;
  void SetCellFontItalic(bool italic);
  bool CellFontUnderline() const;
  void SetCellFontUnderline(bool underline);
  bool CellFontStrikeThrough() const;
  void SetCellFontStrikeThrough(bool strikethrough);
  // The cell's own settings, for a painter.
  const CellStyle& CellStyleAt(int32_t row, int32_t col) const {
    CheckRow(row);
    CheckCol(col);
    return styles_.Get(styleIndex_[CellIndex(row, col)]);
  }

  // --- Merging --------------------------------------------------------------
  int16_t MergeCells() const { return mergeCells_; }
  void SetMergeCells(int16_t mode);
  bool MergeRow(int32_t row) const;
  void SetMergeRow(int32_t row, bool merge);
  bool MergeCol(int32_t col) const;
  void SetMergeCol(int32_t col, bool merge);
  // The merged block that (row, col) belongs to: neighbouring cells of equal
  // text merge along a row with MergeRow and down a column with MergeCol.
  // Fixed and scrollable cells never merge with each other.
  CellRange MergedRange(int32_t row, int32_t col) const;

  // --- Sorting ----------------------------------------------------------------
  // Sorts the rows Row..RowSel (either order) by the text in column Col,
  // stably; RowData, heights, formatting and MergeRow travel with their rows.
  // Numeric modes read each key as a number (text that is not one counts as
  // 0); generic modes put numbers, compared as such, before texts. Texts
  // compare by the current Locale's collation. Mode 0 does nothing; custom
  // sorting (9) is not offered and raises 380 like any other number.
  void SetSort(int16_t mode);

  // --- Sizes, scrolling, geometry -------------------------------------------
  // Inline: a rebuild reads every row's height.
  int32_t RowHeight(int32_t row) const {
    CheckRow(row);
    return rowHeights_.Height(row);
  }
  // 0 hides the row; -1 restores the default height.
  void SetRowHeight(int32_t row, int32_t twips);
  int32_t ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int32_t twips);
  // Top of the row from the top of row 0, ignoring scrolling.
  int64_t RowPos(int32_t row) const;
  int32_t TopRow() const { return topRow_; }
  // Clamped to the rows that can be scrolled to the top.
  void SetTopRow(int32_t row);
  // The largest TopRow: from it on, the last rows fill the visible area.
  int32_t MaxTopRow() const;
  // The current cell's rectangle.
  double CellLeft() const;
  double CellTop() const;
  double CellWidth() const;
  double CellHeight() const;
  // The visible cell area inside the border (and beside the scroll bar).
  double ClientWidth() const;
  // Inline, with the border and scroll bar tests: every row added or resized
  // asks whether the scroll bar shows.
  double ClientHeight() const { return std::max(0.0, Height() - 2 * BorderTwipsY()); }
  // True when the rows do not fit the client height (the style bit of the
  // grid's window follows).
  bool HasVerticalScrollBar() const { return static_cast<double>(rowHeights_.Total()) > ClientHeight(); }
  // The cell under a point inside the control (twips, border included).
  CellPoint HitTest(double x, double y) const;
  int32_t MouseRow() const { return mouse_.row; }
  int32_t MouseCol() const { return mouse_.col; }

  // --- Whole-grid appearance ------------------------------------------------
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t color) { SetAppearance(backColor_, color); }
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color) { SetAppearance(foreColor_, color); }
  int32_t BackColorFixed() const { return backColorFixed_; }
  void SetBackColorFixed(int32_t color) { SetAppearance(backColorFixed_, color); }
  int32_t ForeColorFixed() const { return foreColorFixed_; }
  void SetForeColorFixed(int32_t color) { SetAppearance(foreColorFixed_, color); }
  int32_t BackColorSel() const { return backColorSel_; }
  void SetBackColorSel(int32_t color) { SetAppearance(backColorSel_, color); }
  int32_t ForeColorSel() const { return foreColorSel_; }
  void SetForeColorSel(int32_t color) { SetAppearance(foreColorSel_, color); }
  int32_t BackColorBkg() const { return backColorBkg_; }
  void SetBackColorBkg(int32_t color) { SetAppearance(backColorBkg_, color); }
  int32_t GridColor() const { return gridColor_; }
  void SetGridColor(int32_t color) { SetAppearance(gridColor_, color); }
  int32_t GridColorFixed() const { return gridColorFixed_; }
  void SetGridColorFixed(int32_t color) { SetAppearance(gridColorFixed_, color); }
  // Colour settings known to callers only by their dispatch identifier; they
  // are stored and read back and have no other effect.
  int32_t DispatchColor(int32_t dispatchId) const;
  void SetDispatchColor(int32_t dispatchId, int32_t color);
  // 0 none, 1 flat, 2 inset, 3 raised.
  int16_t GridLines() const { return gridLines_; }
  void SetGridLines(int16_t lines);
  int16_t GridLinesFixed() const { return gridLinesFixed_; }
  void SetGridLinesFixed(int16_t lines);
  // Pixels.
  int16_t GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int16_t pixels);
  // 0 free, 1 by row, 2 by column.
  int16_t SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(int16_t mode);
  // 0 none, 1 light, 2 heavy.
  int16_t FocusRect() const { return focusRect_; }
  void SetFocusRect(int16_t rect);
  // 0 none, 1 single.
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t style);

  // --- Painting -------------------------------------------------------------
  // False holds back Updated; True delivers what changed meanwhile, once.
  bool Redraw() const { return redraw_; }
  // Inline: the sheet turns it off and on around every row it adds.
  void SetRedraw(bool redraw) {
    if (scrollBarStyleHeld_) UpdateScrollBarStyle();
    redraw_ = redraw;
    if (redraw_ && pending_.what != 0) DeliverPending();
  }
  // Asks the front end to repaint everything.
  void Refresh();

  Event<> RowColChange;
  Event<> Scroll;
  // Observer for a front end: what changed (held back while Redraw is False).
  Event<const GridUpdate&> Updated;

  // --- Input entry points -------------------------------------------------------
  // Points are twips inside the control (its border included), like the
  // positions of the mouse events. These hide the Control base's versions,
  // which know no cells.
  // A click on a cell: MouseRow and MouseCol become that cell.
  void UserClick(int32_t row, int32_t col);
  void UserClickAt(double x, double y);
  // A click followed by DblClick.
  void UserDblClick(int32_t row, int32_t col);
  void UserDblClickAt(double x, double y);
  // Moves the pointer: MouseRow and MouseCol follow, then MouseMove.
  void UserMouseMove(int16_t button, int16_t shift, float x, float y);
  // The scroll bar: a new top row (clamped); Scroll when TopRow changed.
  void UserScroll(int32_t newTopRow);

 protected:
  // Up, Down, PageUp, PageDown, Home, End move the current row to the next
  // visible row that way; Left and Right move the current column.
  void HandleKeyDown(KeyCode& key, int16_t shift) override;

 private:
  // The sheet's writes that compare first (internal/grid_painter.h).
  friend class RowPainter;

  // --- storage helpers
  size_t CellIndex(int32_t row, int32_t col) const {
    return static_cast<size_t>(row) * static_cast<size_t>(colCount_) + static_cast<size_t>(col);
  }
  void CheckRow(int32_t row) const {
    if (row < 0 || row >= rowCount_) OutOfRange();
  }
  void CheckCol(int32_t col) const {
    if (col < 0 || col >= colCount_) OutOfRange();
  }
  size_t CheckedCell(int32_t row, int32_t col) const {
    CheckRow(row);
    CheckCol(col);
    return CellIndex(row, col);
  }
  // What follows a write of the text of cell (row, col).
  void TextWritten(int32_t row, int32_t col) {
    rowsAsAdded_ = false;
    TextsChanged();
    if (anyMergeRunsValid_) RepairMergeRuns(row, col, col);
    Notify(GridUpdate::kCells, row, row);
  }
  // The style writes of a RowPainter, to a cell checked already; the
  // painter tells the views.
  void WriteBackColor(size_t cell, int32_t color);
  void WriteForeColor(size_t cell, int32_t color);
  void WriteAlignment(size_t cell, int16_t alignment);
  [[noreturn]] static void OutOfRange();
  void ResizeRows(int32_t rows);
  // Any cell text, a RowData, or the rows' order or number, changed.
  void TextsChanged() { ++textRevision_; }
  // The sort of rows first..last (in order) by column keyCol; SetSort checked the mode.
  void SortRows(int32_t first, int32_t last, int32_t keyCol, int16_t mode);
  // Moves the rows from `start` on so that row start + i takes every field
  // of row start + order[i]; `order` is used up.
  void MoveRows(int32_t start, std::vector<int32_t>& order);
  void ClampCursor();
  // The top row within the rows that can be scrolled to the top.
  void ClampTopRow();
  const CellStyle& CurrentStyle() const;
  // Cells that a write reaches: the current cell, or the block under kFillRepeat.
  CellRange WriteTarget() const;
  template <class Edit>
  void EditStyles(Edit edit);
  // A font style of the current cell: its own, else the grid font's.
  bool CellFontFlag(std::optional<bool> CellStyle::*flag, bool (Font::*fontFlag)() const) const;
  void SetCellFontFlag(std::optional<bool> CellStyle::*flag, bool on);
  // The last change of one scalar setting, by a setter or a painter: cells of
  // style `from` given `value` took style `to`. Rows painted one after
  // another make the same change again and again, and the memo spares the
  // pool's lookup.
  struct StyleEditMemo {
    uint64_t generation = UINT64_MAX;
    CellStylePool::Index from = 0;
    int32_t value = 0;
    CellStylePool::Index to = 0;
  };
  template <class Edit>
  void EditScalarStyle(StyleEditMemo& memo, int32_t value, Edit edit);
  template <class Edit>
  void ReplaceScalarStyle(CellStylePool::Index& index, StyleEditMemo& memo, int32_t value, Edit edit);
  template <class Edit>
  CellStylePool::Index AcquireEdited(CellStylePool::Index index, StyleEditMemo& memo, int32_t value, Edit edit);

  // --- merging helpers
  // Inline: every cell write calls it, and most grids have no runs to forget.
  void InvalidateMergeRuns() const {
    if (anyMergeRunsValid_) ForgetMergeRuns();
  }
  void ForgetMergeRuns() const;
  // Brings valid runs up to date with texts of `row` just written in columns
  // col1..col2 (or its MergeRow): only the runs around the row are made anew.
  void RepairMergeRuns(int32_t row, int32_t col1, int32_t col2) const;
  void RepairMergeRunsOf(int32_t row, int32_t col) const;
  // Brings valid runs up to date with a row just appended.
  void ExtendMergeRuns(int32_t row) const;
  void ExtendMergeRuns(int32_t row, int32_t col) const;
  void BuildMergeRuns(int32_t col) const;
  // The columns that (row, col) merges with along its row.
  std::pair<int32_t, int32_t> RowSpan(int32_t row, int32_t col) const;
  bool MergesVertically(int32_t row, int32_t col) const;

  // --- geometry helpers
  int64_t VisibleTop(int32_t row) const;
  double ColLeft(int32_t col) const;
  double BorderTwipsX() const;
  double BorderTwipsY() const { return borderStyle_ == 1 ? System().TwipsPerPixelY() : 0; }
  // Sets the window's scroll-bar style bit to what the rows and size ask for.
  void UpdateScrollBarStyle();
  bool ScrollIntoView(int32_t row);

  // --- input helpers
  void ClickCell(CellPoint cell, bool doubleClick);
  void ClickCell(CellPoint cell, float x, float y, bool doubleClick);
  // Moves the current cell as the user does; RowColChange when it moved.
  void MoveCurrentByUser(int32_t row, int32_t col);
  int32_t VisibleRowFrom(int32_t row, int step) const;
  int32_t VisibleColFrom(int32_t col, int step) const;
  int32_t PageTarget(int step) const;

  // --- notification
  void SetAppearance(int32_t& field, int32_t value);
  // A setting with values low to high (others raise 380); the grid repaints.
  void SetRangedAppearance(int16_t& field, int16_t value, int16_t low, int16_t high);
  // Raises what was held back while redraw was off, once.
  void DeliverPending();
  // Inline: while redraw is off, every cell write only widens what is held back.
  void Notify(uint32_t what, int32_t firstRow = 0, int32_t lastRow = -1, int32_t layoutFrom = 0) {
    if (redraw_) {
      Updated.Raise(GridUpdate{what, firstRow, lastRow, layoutFrom});
      return;
    }
    if (what & GridUpdate::kCells) HoldBackCells(firstRow, lastRow);
    if (what & (GridUpdate::kRows | GridUpdate::kLayout)) {
      const bool held = pending_.what & (GridUpdate::kRows | GridUpdate::kLayout);
      pending_.layoutFrom = held ? std::min(pending_.layoutFrom, layoutFrom) : layoutFrom;
    }
    pending_.what |= what;
  }
  // Widens the held-back block of changed rows (firstRow > lastRow: all rows).
  void HoldBackCells(int32_t firstRow, int32_t lastRow) {
    if (!(pending_.what & GridUpdate::kCells)) {
      pending_.firstRow = firstRow;
      pending_.lastRow = lastRow;
    } else if (pending_.firstRow <= pending_.lastRow) {
      if (firstRow > lastRow) {
        pending_.firstRow = 0;
        pending_.lastRow = -1;
      } else {
        pending_.firstRow = std::min(pending_.firstRow, firstRow);
        pending_.lastRow = std::max(pending_.lastRow, lastRow);
      }
    }
  }

  // A new grid has no rows, two columns and one fixed column.
  int32_t rowCount_ = 0;
  int32_t colCount_ = 2;
  int32_t fixedRows_ = 0;
  int32_t fixedCols_ = 1;

  // Row-major cells: text and style index, colCount_ per row.
  CellTexts text_;
  std::vector<CellStylePool::Index> styleIndex_;
  CellStylePool styles_;
  StyleEditMemo backColorEdit_;
  StyleEditMemo foreColorEdit_;
  StyleEditMemo alignmentEdit_;
  std::vector<int32_t> rowData_;
  std::vector<uint8_t> mergeRow_;
  std::vector<uint8_t> mergeCol_;
  RowExtents rowHeights_;
  std::vector<int32_t> colWidths_;

  int32_t row_ = 0;
  int32_t col_ = 0;
  int32_t rowSel_ = 0;
  int32_t colSel_ = 0;
  int16_t fillStyle_ = kFillSingle;
  int16_t mergeCells_ = kMergeNever;

  // Vertical merge runs per column, built on demand: for each row the first
  // and last row of its run of equal text.
  struct MergeRuns {
    bool valid = false;
    std::vector<int32_t> first;  // per row: the first row of its run
    std::vector<int32_t> last;   // per first row of a run: its last row
  };
  mutable std::vector<MergeRuns> mergeRuns_;
  // Whether any column's runs are valid: cell writes invalidate them all, and
  // most grids never build any.
  mutable bool anyMergeRunsValid_ = false;

  int32_t topRow_ = 0;
  CellPoint mouse_;

  int32_t backColor_ = SystemColorValue(kColorWindow);
  int32_t foreColor_ = SystemColorValue(kColorWindowText);
  int32_t backColorFixed_ = SystemColorValue(kColorButtonFace);
  int32_t foreColorFixed_ = SystemColorValue(kColorButtonText);
  int32_t backColorSel_ = SystemColorValue(kColorHighlight);
  int32_t foreColorSel_ = SystemColorValue(kColorHighlightText);
  int32_t backColorBkg_ = SystemColorValue(kColorAppWorkspace);
  int32_t gridColor_ = 0x00C0C0C0;
  int32_t gridColorFixed_ = 0x00000000;
  std::vector<std::pair<int32_t, int32_t>> dispatchColors_;
  int16_t gridLines_ = 1;
  int16_t gridLinesFixed_ = 2;
  int16_t gridLineWidth_ = 1;
  int16_t selectionMode_ = 0;
  int16_t focusRect_ = 1;
  int16_t borderStyle_ = 1;

  bool redraw_ = true;
  // A row height changed while redraw was off and the window's scroll-bar
  // style waits for the next SetRedraw: a rebuild sets every row's height.
  // A nested redraw-off (the sheet's resize reads the style) settles it too.
  bool scrollBarStyleHeld_ = false;
  GridUpdate pending_;

  // Moves with every change of a cell text, a RowData or the rows' order or number.
  uint64_t textRevision_ = 0;
  // False from the first write of a cell's text or style, a row height or
  // the rows' order, until the grid has no rows.
  bool rowsAsAdded_ = true;
  // The block the last numeric sort left in order, with the texts it saw.
  struct SortedBlock {
    uint64_t revision = UINT64_MAX;
    int32_t first = 0;
    int32_t last = 0;
    int32_t col = 0;
    int16_t mode = kSortNone;
    friend bool operator==(const SortedBlock&, const SortedBlock&) = default;
  };
  SortedBlock sorted_;
};

}  // namespace propsheet

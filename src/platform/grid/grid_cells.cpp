// Cell text, row data and cell formatting, written to the current cell or,
// under the repeat fill style, to the whole selection block.
#include <algorithm>

#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/grid/grid.h"

namespace propsheet {
namespace {

[[noreturn]] void InvalidValue() { throw Error(kErrInvalidPropertyValue, "Invalid property value"); }

}  // namespace

// Appends one row from tab-separated text. With three columns, "a\tb" fills the first two cells
// and leaves the third empty; parts beyond the last column are dropped.
void Grid::AddItem(std::string_view item) {
  const int32_t row = rowCount_;
  // The row's cells are made empty at once; only the parts with text copy
  // any. Items are short: one pass over their bytes finds the tabs.
  const size_t first = text_.size();
  text_.Grow(static_cast<size_t>(colCount_));
  size_t cell = first;
  const size_t end = first + static_cast<size_t>(colCount_);
  const char* part = item.data();
  const char* const itemEnd = item.data() + item.size();
  // The end of the item closes a part just as a tab does, and it is tested first so that *c is
  // never read there. An empty item ends the loop on its first pass without writing anything.
  for (const char* c = part; cell < end; ++c) {
    if (c != itemEnd && *c != '\t') continue;
    if (c != part) text_[cell].assign(part, static_cast<size_t>(c - part));
    ++cell;
    if (c == itemEnd) break;
    part = c + 1;
  }
  // The arrays kept per cell and per row all grow before rowCount_ does, so the calls after the
  // increment find the new row complete.
  styleIndex_.insert(styleIndex_.end(), static_cast<size_t>(colCount_), CellStylePool::kDefault);
  rowData_.push_back(0);
  mergeRow_.push_back(0);
  rowHeights_.Append(kDefaultRowHeight);
  ++rowCount_;
  TextsChanged();
  ExtendMergeRuns(row);
  UpdateScrollBarStyle();
  Notify(GridUpdate::kRows | GridUpdate::kCells | GridUpdate::kLayout, row, row, row);
}

// Empties the cells but keeps the rows, their data and their heights.
void Grid::Clear() {
  rowsAsAdded_ = rowCount_ == 0;
  for (size_t i = 0; i < text_.size(); ++i) text_[i].clear();
  TextsChanged();
  // Resetting the pool leaves only entry 0, so every cell has to point there; any other index
  // would reach past the pool's entries. No single releases are needed, as the counts go with the
  // entries.
  std::fill(styleIndex_.begin(), styleIndex_.end(), CellStylePool::kDefault);
  styles_.Reset();
  InvalidateMergeRuns();
  Notify(GridUpdate::kCells | GridUpdate::kLayout);
}

// --- Text and data ------------------------------------------------------------

CellRange Grid::WriteTarget() const {
  CheckRow(row_);
  CheckCol(col_);
  if (fillStyle_ == kFillRepeat) return Selection();
  return CellRange{row_, col_, row_, col_};
}

const std::string& Grid::Text() const {
  CheckRow(row_);
  CheckCol(col_);
  return text_[CellIndex(row_, col_)];
}

void Grid::SetText(std::string_view text) {
  const CellRange target = WriteTarget();
  for (int32_t r = target.row1; r <= target.row2; ++r) {
    for (int32_t c = target.col1; c <= target.col2; ++c) text_[CellIndex(r, c)].assign(text);
  }
  rowsAsAdded_ = false;
  TextsChanged();
  // Repairs run in a second pass, once the whole block holds its final text.
  if (anyMergeRunsValid_) {
    for (int32_t r = target.row1; r <= target.row2; ++r) RepairMergeRuns(r, target.col1, target.col2);
  }
  Notify(GridUpdate::kCells, target.row1, target.row2);
}

// Writes exactly the cell named, whatever the current cell and the fill style are.
void Grid::SetTextMatrix(int32_t row, int32_t col, std::string_view text) {
  CheckRow(row);
  CheckCol(col);
  text_[CellIndex(row, col)].assign(text);
  TextWritten(row, col);
}

void Grid::SetRowData(int32_t row, int32_t data) {
  CheckRow(row);
  rowData_[row] = data;
  TextsChanged();
  Notify(GridUpdate::kRows, 0, -1, row);
}

// --- Formatting ----------------------------------------------------------------

const CellStyle& Grid::CurrentStyle() const {
  CheckRow(row_);
  CheckCol(col_);
  return styles_.Get(styleIndex_[CellIndex(row_, col_)]);
}

// Applies an edit to every target cell, remembering only the last mapping. For three default
// cells, the first acquires the new style and the other two retain it, giving three uses after one
// lookup. No generation check is needed: the cell just written keeps lastNew alive, and an old
// index freed on the way cannot come back without an Acquire here, which replaces lastOld too.
template <class Edit>
void Grid::EditStyles(Edit edit) {
  const CellRange target = WriteTarget();
  // Cells of a block usually share one style: map it once.
  CellStylePool::Index lastOld = CellStylePool::kDefault;
  CellStylePool::Index lastNew = CellStylePool::kDefault;
  // Needed because lastOld starts as a real index: without the flag, a first cell with the default
  // style would count as mapped and skip the edit.
  bool mapped = false;
  for (int32_t r = target.row1; r <= target.row2; ++r) {
    for (int32_t c = target.col1; c <= target.col2; ++c) {
      CellStylePool::Index& index = styleIndex_[CellIndex(r, c)];
      CellStylePool::Index replacement;
      if (mapped && index == lastOld) {
        replacement = lastNew;
        styles_.Retain(replacement);
      } else {
        CellStyle style = styles_.Get(index);
        edit(style);
        replacement = styles_.Acquire(style);
        lastOld = index;
        lastNew = replacement;
        mapped = true;
      }
      // The old use is dropped after the new one is taken. If the edit changes nothing, the count
      // goes from 1 to 2 and back, and the entry is not freed and rebuilt.
      styles_.Release(index);
      index = replacement;
    }
  }
  rowsAsAdded_ = false;
  Notify(GridUpdate::kCells, target.row1, target.row2);
}

// Like one step of EditStyles, but the mapping lives in a memo that outlasts the call, so setting
// the same value cell by cell also skips the hashing. The memo does not record which property was
// edited, hence one memo per property.
template <class Edit>
void Grid::ReplaceScalarStyle(CellStylePool::Index& index, StyleEditMemo& memo, int32_t value, Edit edit) {
  CellStylePool::Index replacement;
  // An unchanged generation means no entry was freed since the memo was taken, so both of its
  // indices still stand for the same styles and memo.to can be retained. Colouring default cells
  // hits from the second cell on, because releasing the default frees nothing.
  if (memo.generation == styles_.Generation() && memo.from == index && memo.value == value) {
    replacement = memo.to;
    styles_.Retain(replacement);
  } else {
    replacement = AcquireEdited(index, memo, value, edit);
  }
  styles_.Release(index);
  index = replacement;
}

// Out of line: the style copy it makes would weigh on every memo hit.
template <class Edit>
[[gnu::noinline]] CellStylePool::Index Grid::AcquireEdited(CellStylePool::Index index, StyleEditMemo& memo,
                                                          int32_t value, Edit edit) {
  // A copy, since the pooled entry may be shared by other cells and must not change under them.
  CellStyle style = styles_.Get(index);
  edit(style);
  const CellStylePool::Index replacement = styles_.Acquire(style);
  // Taken before the caller's release: a release that frees an entry voids
  // the memo, since the freed index may come back as another style.
  memo = {styles_.Generation(), index, value, replacement};
  return replacement;
}

template <class Edit>
void Grid::EditScalarStyle(StyleEditMemo& memo, int32_t value, Edit edit) {
  const CellRange target = WriteTarget();
  for (int32_t r = target.row1; r <= target.row2; ++r) {
    for (int32_t c = target.col1; c <= target.col2; ++c) ReplaceScalarStyle(styleIndex_[CellIndex(r, c)], memo, value, edit);
  }
  rowsAsAdded_ = false;
  Notify(GridUpdate::kCells, target.row1, target.row2);
}

namespace {

void CheckAlignment(int16_t alignment) {
  if (alignment < 0 || alignment > 9) InvalidValue();
}

}  // namespace

void Grid::SetCellBackColor(int32_t color) {
  EditScalarStyle(backColorEdit_, color, [color](CellStyle& s) { s.backColor = color; });
}

// Takes a flat index into styleIndex_ and shares the memo with SetCellBackColor. Unlike that
// setter it neither checks the position, clears rowsAsAdded_ nor notifies, so this is up to the
// caller.
void Grid::WriteBackColor(size_t cell, int32_t color) {
  ReplaceScalarStyle(styleIndex_[cell], backColorEdit_, color, [color](CellStyle& s) { s.backColor = color; });
}

void Grid::SetCellForeColor(int32_t color) {
  EditScalarStyle(foreColorEdit_, color, [color](CellStyle& s) { s.foreColor = color; });
}

void Grid::WriteForeColor(size_t cell, int32_t color) {
  ReplaceScalarStyle(styleIndex_[cell], foreColorEdit_, color, [color](CellStyle& s) { s.foreColor = color; });
}

void Grid::SetCellAlignment(int16_t alignment) {
  CheckAlignment(alignment);
  EditScalarStyle(alignmentEdit_, alignment, [alignment](CellStyle& s) { s.alignment = alignment; });
}

void Grid::WriteAlignment(size_t cell, int16_t alignment) {
  CheckAlignment(alignment);
  ReplaceScalarStyle(styleIndex_[cell], alignmentEdit_, alignment, [alignment](CellStyle& s) { s.alignment = alignment; });
}

// Goes through EditStyles because a memo is keyed by a 32-bit value, which a picture is not.
// Styles compare pictures by pointer, so two equal images in separate objects make two entries.
void Grid::SetCellPicture(std::shared_ptr<Picture> picture) {
  EditStyles([&picture](CellStyle& s) { s.picture = picture; });
}

void Grid::SetCellPictureAlignment(int16_t alignment) {
  // Allows one value more than CheckAlignment does, and rejects before any cell is touched.
  if (alignment < 0 || alignment > 10) InvalidValue();
  EditStyles([alignment](CellStyle& s) { s.pictureAlignment = alignment; });
}

// The cell's own name if set, otherwise that of the grid's font, looked up at each call so that
// unset cells follow a change of that font.
std::string Grid::CellFontName() const {
  const CellStyle& s = CurrentStyle();
  return s.fontName ? *s.fontName : GetFont()->Name();
}

void Grid::SetCellFontName(std::string name) {
  EditStyles([&name](CellStyle& s) { s.fontName = name; });
}

float Grid::CellFontSize() const {
  const CellStyle& s = CurrentStyle();
  return s.fontSize ? *s.fontSize : static_cast<float>(GetFont()->Size());
}

void Grid::SetCellFontSize(float points) {
  // Written as a negated comparison so that NaN is rejected too. A NaN size would never equal
  // itself, and its pool entry could be neither found nor erased.
  if (!(points >= 0) || points > kMaxCellFontSize) InvalidValue();
  EditStyles([points](CellStyle& s) { s.fontSize = points; });
}

bool Grid::CellFontFlag(std::optional<bool> CellStyle::*flag, bool (Font::*fontFlag)() const) const {
  // A flag set to false still overrides a grid font that has it on; only an unset one falls back.
  // The grid font is read in either case, as value_or evaluates its argument first.
  return (CurrentStyle().*flag).value_or(((*GetFont()).*fontFlag)());
}

void Grid::SetCellFontFlag(std::optional<bool> CellStyle::*flag, bool on) {
  // Stores a definite true or false, so a cell written once no longer follows the grid's font for
  // this flag.
  EditStyles([flag, on](CellStyle& s) { s.*flag = on; });
}

bool Grid::CellFontBold() const { return CellFontFlag(&CellStyle::fontBold, &Font::Bold); }
void Grid::SetCellFontBold(bool bold) { SetCellFontFlag(&CellStyle::fontBold, bold); }
bool Grid::CellFontItalic() const { return CellFontFlag(&CellStyle::fontItalic, &Font::Italic); }
void Grid::SetCellFontItalic(bool italic) { SetCellFontFlag(&CellStyle::fontItalic, italic); }
bool Grid::CellFontUnderline() const { return CellFontFlag(&CellStyle::fontUnderline, &Font::Underline); }
void Grid::SetCellFontUnderline(bool underline) { SetCellFontFlag(&CellStyle::fontUnderline, underline); }
bool Grid::CellFontStrikeThrough() const { return CellFontFlag(&CellStyle::fontStrikethrough, &Font::Strikethrough); }
void Grid::SetCellFontStrikeThrough(bool strikethrough) {
  SetCellFontFlag(&CellStyle::fontStrikethrough, strikethrough);
}

}  // namespace propsheet

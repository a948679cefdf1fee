// The row model: appending and painting category and property rows, row
// colours and heights, sort keys, the saved cursor, rows back to objects, and
// the full rebuild.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/grid/internal/grid_painter.h"
#include "platform/controls/image_list.h"
#include "sheet/property_index.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"
#include "sheet/scoped_updates.h"
#include "sheet/scoped_value.h"

namespace propsheet {


// ---- Cell writes ---------------------------------------------------------------
// The rebuild repaints every row; writing only what differs keeps a repaint of
// an unchanged row to a few reads and leaves the cells exactly as a blind
// write would.

void TPropertySheet::SetCellBack(int32_t row, int32_t col, int32_t colour) { GridPainter(*fGrid()).BackColor(row, col, colour); }

void TPropertySheet::SetCellFore(int32_t row, int32_t col, int32_t colour) { GridPainter(*fGrid()).ForeColor(row, col, colour); }

void TPropertySheet::SetCellAlign(int32_t row, int32_t col, int16_t alignment) {
  GridPainter(*fGrid()).Alignment(row, col, alignment);
}

void TPropertySheet::SetCellText(int32_t row, int32_t col, const std::string& text) {
  GridPainter(*fGrid()).Text(row, col, std::string_view(text));
}

void TPropertySheet::SetCellText(int32_t row, int32_t col, std::string&& text) {
  GridPainter(*fGrid()).Text(row, col, std::move(text));
}

void TPropertySheet::SetHeight(int32_t row, int32_t twips) {
  if (fGrid()->RowHeight(row) != twips) fGrid()->SetRowHeight(row, twips);
}

void TPropertySheet::SetObjectRow(Object& object, int32_t row) {
  if (auto* prop = ObjectAs<TProperty>(object)) {
    prop->SetRow(row);
  } else if (auto* category = ObjectAs<TCategory>(object)) {
    category->SetRow(row);
  }
}

int32_t TPropertySheet::ObjectRow(const Object& object) {
  if (auto* prop = ObjectAs<TProperty>(object)) return prop->Row();
  if (auto* category = ObjectAs<TCategory>(object)) return category->Row();
  return -1;
}

// ---- Row helpers ---------------------------------------------------------------

float TPropertySheet::CellFontSize(const Font& font) {
  // A shared font the host grew after it was set stops at what a cell takes.
  return std::min(static_cast<float>(font.Size()), Grid::kMaxCellFontSize);
}

TPropertySheet::RowColors TPropertySheet::GetRowColors(const Object& object) const {
  if (auto* prop = ObjectAs<TProperty>(object)) return GetRowColors(*prop);
  if (auto* category = ObjectAs<TCategory>(object)) return GetRowColors(*category);
  return IsProperty(&object) ? RowColors{settings_.backColor, settings_.foreColor} : RowColors{settings_.catBackColor, settings_.catForeColor};
}

TPropertySheet::RowColors TPropertySheet::GetRowColors(const TProperty& prop) const {
  if (prop.Selected()) return {settings_.selBackColor, settings_.selForeColor};
  return {prop.BackColor() != -1 ? prop.BackColor() : settings_.backColor, prop.ForeColor() != -1 ? prop.ForeColor() : settings_.foreColor};
}

TPropertySheet::RowColors TPropertySheet::GetRowColors(const TCategory& category) const {
  if (category.Selected()) return {settings_.selBackColor, settings_.selForeColor};
  return {category.BackColor() != -1 ? category.BackColor() : settings_.catBackColor,
          category.ForeColor() != -1 ? category.ForeColor() : settings_.catForeColor};
}

int32_t TPropertySheet::TextRowHeight(bool isProperty) const {
  const FontRef& font = isProperty ? settings_.font : settings_.catFont;
  const Font& measured = font ? *font : *fGrid()->GetFont();
  const double twipsPerPixel = container_->TwipsPerPixelY();
  const double blank = container_->Surface().Measurer().TextHeight(" ", measured);
  return std::clamp(RoundToEven(4 * twipsPerPixel + blank), 0, kMaxRowHeight);
}

std::string TPropertySheet::IndentBlanks() const {
  const int32_t count = RoundToEven(indentSpaces_);
  return count > 0 ? std::string(static_cast<size_t>(count), ' ') : std::string();
}

std::string TPropertySheet::IndentCaption(const std::string& text) const {
  if (imageListHandle_ == 0) return text;
  return IndentBlanks() + text;
}

TPropertySheet::CellCursor TPropertySheet::SaveCursor() const { return {fGrid()->Row(), fGrid()->Col()}; }

void TPropertySheet::RestoreCursor(const CellCursor& saved) {
  // A cursor that stayed, with no selection block, is what SetRow and SetCol
  // would leave: adds mostly find it so.
  const Grid& g = *fGrid();
  if (g.Row() == saved.row && g.Col() == saved.col && g.RowSel() == saved.row && g.ColSel() == saved.col) return;
  try {
    fGrid()->SetRow(saved.row);
  } catch (const Error&) {
  }
  try {
    fGrid()->SetCol(saved.col);
  } catch (const Error&) {
  }
}

ObjectRef TPropertySheet::GetRowObject(int32_t row) const {
  try {
    if (fGrid()->Rows() == 0) return nullptr;
    ObjectRef object = ObjectFromHandle(static_cast<uint32_t>(fGrid()->RowData(row)));
    if (!object || !IsLive(*object)) return nullptr;
    return object;
  } catch (...) {
    return nullptr;
  }
}

bool TPropertySheet::IsProperty(const Object* object) {
  if (!object) return false;
  const std::string name = object->TypeName();
  if (name == "TProperty") return true;
  static constexpr std::string_view kProperty = "tproperty";
  if (name.size() != kProperty.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kProperty[i]) return false;
  }
  return true;
}

// ---- Appending rows --------------------------------------------------------------

// An added object is attached as soon as its row shows it, so that host code
// run from here on (HideControls, GetDisplayString, the events pumped at the
// end) finds it on the sheet; the model attaches it again after the message.
// When the sheet refuses it, the row is taken back.

void TPropertySheet::AddNewCategory(const CategoryRef& category) {
  RaisingAs("TPropertySheet.AddNewCategory", [&] {
    if (!category) throw Error(kErrObjectNotSet);
    OpenFold();
    const GridRedrawOff redrawOff(*fGrid());
    const CellCursor saved = SaveCursor();
    if (!InUpdate()) HideEditors();  // a batch hides them once, in its rebuild
    // A HideControls handler that cleared the sheet or removed the category
    // leaves no row to add: attaching it would put it back on the sheet.
    if (!category->Filed()) return;
    fGrid()->AddItem("  \t\t\t");
    const int32_t row = fGrid()->Rows() - 1;
    TakingRowBackOnError(*category, row, [&] {
      SetObjectRow(*category, row);
      fGrid()->SetRowData(row, static_cast<int32_t>(category->Handle()));
      category->Init(shared_from_this());
      fGrid()->SetMergeRow(row, true);
      if (InUpdate()) {
        unpaintedRows_ = true;  // a batch paints its rows once, in its rebuild
      } else {
        PaintCategoryRow(*category);
        WriteSortKeys();
      }
    });
    RestoreCursor(saved);
  });
  container_->DoEvents();
}

void TPropertySheet::AddNewProperty(const std::shared_ptr<TProperty>& prop, const CategoryRef& category) {
  RaisingAs("TPropertySheet.AddNewProperty", [&] {
    if (!prop || !category) throw Error(kErrObjectNotSet);
    OpenFold();
    const GridRedrawOff redrawOff(*fGrid());
    const CellCursor saved = SaveCursor();
    if (!InUpdate()) HideEditors();
    // HideControls may have filed the caption for another property: refused
    // before there is a row to take back.
    if (PropertyHandles->CaptionInUse(prop->Caption(), nullptr, HoldsLiveProperty())) throw Error(kErrKeyInUse);
    const auto listOnSheet = [&] { PropertyHandles->File(prop, prop->Caption(), HoldsLiveProperty()); };
    // HideControls may have removed the property or given the category
    // another list: the add stands, as for a property removed at once, but
    // the property stays detached, with no row.
    if (!category->Properties()->Files(*prop)) {
      listOnSheet();
      return;
    }
    fGrid()->AddItem("\t\t\t0");
    const int32_t row = fGrid()->Rows() - 1;
    TakingRowBackOnError(*prop, row, [&] {
      prop->SetRow(row);
      fGrid()->SetRowData(row, static_cast<int32_t>(prop->Handle()));
      prop->Init(*category);
      if (InUpdate()) {
        unpaintedRows_ = true;  // a batch paints its rows once, in its rebuild
      } else {
        PaintPropertyRow(prop, category->Expanded(), TextRowHeight(false));
        WriteSortKeys();
      }
      listOnSheet();
    });
    RestoreCursor(saved);
  });
  container_->DoEvents();
}

void TPropertySheet::UnappendRow(const Object& object, int32_t row) {
  // Host code may have sorted the rows since: the object's Row says where it went.
  if (auto* prop = ObjectAs<TProperty>(object)) row = prop->Row();
  if (auto* category = ObjectAs<TCategory>(object)) row = category->Row();
  try {
    if (row < 0 || row >= fGrid()->Rows() || static_cast<uint32_t>(fGrid()->RowData(row)) != HandleOf(object)) return;
    if (row == fGrid()->Rows() - 1) {
      fGrid()->SetRows(row);
    } else {  // rows added after it stay where they are; this one shows nothing
      fGrid()->SetRowData(row, 0);
      fGrid()->SetRowHeight(row, 0);
    }
  } catch (const Error&) {
    // The refusal is what the caller hears about.
  }
}

// ---- Painting rows ---------------------------------------------------------------

void TPropertySheet::PaintCategoryRow(TCategory& category) {
  const int32_t row = category.Row();
  const bool expanded = category.Expanded();
  PictureRef expander = StdImages()->PictureOf(Variant(expanded ? "minus" : "plus"));
  const CellStyle& margin = fGrid()->CellStyleAt(row, MarginColumn);
  if (margin.pictureAlignment != 4 || margin.picture != expander) {
    fGrid()->SetRow(row);
    fGrid()->SetCol(MarginColumn);
    fGrid()->SetCellPictureAlignment(4);
    fGrid()->SetCellPicture(expander);
  }
  SetHeight(row, settings_.showCategories ? TextRowHeight(false) : 0);
  const RowColors colors = GetRowColors(category);
  if (imageListHandle_ != 0) {
    category.SetImage(Variant(expanded ? settings_.expandedImage : settings_.collapsedImage));
    Cell_DrawPicture(row, NameColumn, category.Image());
  }
  SetCellBack(row, MarginColumn, colors.back);
  const std::string caption = IndentCaption(category.Caption());
  for (int32_t col : {NameColumn, ValueColumn}) {
    SetCellBack(row, col, colors.back);
    SetCellFore(row, col, colors.fore);
    SetCellAlign(row, col, 1);
    if (settings_.catFont) {
      const CellStyle& style = fGrid()->CellStyleAt(row, col);
      const Font& f = *settings_.catFont;
      if (style.fontName != f.Name() || style.fontBold != f.Bold() || style.fontItalic != f.Italic() ||
          style.fontStrikethrough != f.Strikethrough() || style.fontUnderline != f.Underline() ||
          style.fontSize != CellFontSize(f)) {
        fGrid()->SetRow(row);
        fGrid()->SetCol(col);
        fGrid()->SetCellFontName(f.Name());
        fGrid()->SetCellFontBold(f.Bold());
        fGrid()->SetCellFontItalic(f.Italic());
        fGrid()->SetCellFontStrikeThrough(f.Strikethrough());
        fGrid()->SetCellFontUnderline(f.Underline());
        fGrid()->SetCellFontSize(CellFontSize(f));
      }
    }
    SetCellText(row, col, caption);
  }
}

bool TPropertySheet::PaintPropertyRow(const std::shared_ptr<TProperty>& prop, bool categoryExpanded,
                                      int32_t textRowHeight) {
  const bool asksHost = AsksHostForDisplay(*prop);
  std::string text = GetPropertyDisplayString(prop);
  if (asksHost) {
    // The host's display handler may have cleared or re-sorted the rows, or
    // changed the font the height comes from.
    if (!ShowsRowOf(prop)) return false;
    textRowHeight = TextRowHeight(false);
  }
  // The painter's writes are called directly: every row of a rebuild comes
  // here, and the cell-write helpers above are calls of their own.
  Grid& g = *fGrid();
  GridPainter paint(g);
  const int32_t row = prop->Row();
  paint.BackColor(row, MarginColumn, settings_.catBackColor);
  g.SetCol(NameColumn);
  const int32_t height = (settings_.showCategories && !categoryExpanded) ? 0 : textRowHeight;
  if (g.RowHeight(row) != height) g.SetRowHeight(row, height);
  const RowColors colors = GetRowColors(*prop);
  if (imageListHandle_ != 0 && height != 0) Cell_DrawPicture(row, NameColumn, prop->Image());
  const bool ownBack = prop->BackColor() != -1, ownFore = prop->ForeColor() != -1;
  if (ownBack) paint.BackColor(row, NameColumn, colors.back);
  if (ownFore) paint.ForeColor(row, NameColumn, colors.fore);
  paint.Alignment(row, NameColumn, 1);
  if (imageListHandle_ != 0) {
    paint.Text(row, NameColumn, IndentCaption(prop->Caption()));
  } else {
    paint.Text(row, NameColumn, std::string_view(prop->Caption()));  // uncopied: rebuilds write every row
  }
  if (HasValuePicture(*prop)) {
    DrawValuePicture(*prop, row);
    text = IndentBlanks() + text;
  }
  if (ownBack) paint.BackColor(row, ValueColumn, colors.back);
  if (ownFore) paint.ForeColor(row, ValueColumn, colors.fore);
  paint.Alignment(row, ValueColumn, 1);
  paint.Text(row, ValueColumn, std::move(text));
  return true;
}

// ---- Sort keys -------------------------------------------------------------------

namespace {

// The decimal text of a sort key, stepped by one for each row that follows
// instead of formatted anew: keys of one category are consecutive.
class KeyText {
 public:
  void Set(int64_t key) {
    auto [end, ec] = std::to_chars(buffer_, buffer_ + sizeof buffer_, key);
    (void)ec;
    size_ = static_cast<size_t>(end - buffer_);
  }
  // Keys are positive here.
  void Increment() {
    size_t i = size_;
    while (i > 0 && buffer_[i - 1] == '9') buffer_[--i] = '0';
    if (i > 0) {
      ++buffer_[i - 1];
    } else {
      std::memmove(buffer_ + 1, buffer_, size_++);
      buffer_[0] = '1';
    }
  }
  std::string_view View() const { return {buffer_, size_}; }

 private:
  char buffer_[24] = {};
  size_t size_ = 0;
};

}  // namespace

void TPropertySheet::WriteSortKeys() {
  if (categories_->Count() == 0) return;
  // A key is c x 65536 + p, as MakeLong packs a category's position c and a
  // property's position p (0 for the category row), while every category has
  // fewer than 65536 properties; with a longer one the rows are numbered one
  // after the other instead, in the same order. Either key stays below 2^53,
  // which the numeric sort reads exactly, so only memory limits the sheet.
  constexpr int32_t kPacked = 65536;
  bool packed = true;
  for (const auto& category : *categories_) {
    if (category->Properties()->Count() >= kPacked) packed = false;
  }
  KeyText key;
  key.Set(0);
  auto write = [&](int32_t row) { GridPainter(*fGrid()).Text(row, SortKeyColumn, key.View()); };
  // Keys come from positions, not from Index: removing an entry leaves Index
  // values that a later Add can repeat, and equal keys would interleave rows.
  int64_t categoryPosition = 0;
  for (const auto& category : *categories_) {
    ++categoryPosition;
    if (packed) {
      key.Set(categoryPosition * kPacked);
    } else {
      key.Increment();
    }
    if (HasItsRow(*category)) write(category->Row());
    for (const auto& prop : *category->Properties()) {
      key.Increment();
      write(prop->Row());
    }
  }
}

// ---- Grid set-up and the rebuild ----------------------------------------------------

// The sheet's colours and font, as the grid's own.
void TPropertySheet::ApplyGridAppearance() {
  Grid& g = *fGrid();
  g.SetGridColor(settings_.gridColor);
  g.SetGridColorFixed(settings_.backColor);
  g.SetBackColorFixed(settings_.backColor);
  g.SetBackColorSel(settings_.selBackColor);
  g.SetBackColorBkg(settings_.backColor);
  g.SetDispatchColor(165, settings_.backColor);
  g.SetBackColor(settings_.backColor);
  g.SetForeColorSel(settings_.selForeColor);
  g.SetForeColor(settings_.foreColor);
  if (settings_.font) g.SetFont(settings_.font);
}

// A failure switches Redraw on again too: a grid left frozen would show
// nothing more until some later setting thawed it.
void TPropertySheet::Grid_Config() {
  RaisingAs("TPropertySheet.Grid_Config", [&] {
    Grid& g = *fGrid();
    const GridRedrawOff redrawOff(g);
    g.SetGridLines(1);
    g.SetFixedCols(1);
    g.SetDispatchColor(167, 0xFF0000);
    ApplyGridAppearance();
  });
}

void TPropertySheet::Grid_Clear() {
  RaisingAs("TPropertySheet.Grid_Clear", [&] {
    const GridRedrawOff redrawOff(*fGrid());
    fGrid()->Clear();
    fGrid()->SetRows(0);
    fGrid()->SetCols(4);
  });
}

void TPropertySheet::Grid_Paint() {
  // Host code run by a rebuild (HideControls, GetDisplayString) may ask for
  // another: that request is folded into one more pass after this one, which
  // folds any request of its own.
  if (reentry_.rebuilding) {
    reentry_.rebuildAgain = true;
    return;
  }
  const ScopedValue<bool> rebuilding(reentry_.rebuilding, true);
  reentry_.rebuildAgain = false;
  RebuildRows();
  if (reentry_.rebuildAgain) RebuildRows();
  reentry_.rebuildAgain = false;
}

void TPropertySheet::RebuildRows() {
  RaisingAs("TPropertySheet.Grid_Paint", [&] {
    // Grid_ShowCategories lets go of this lock when it is done.
    const WindowUpdateLock lock(*this, fGrid()->hWnd());
    MeasureIndent();
    if (categories_->Count() == 0) {
      Grid_Clear();
      return;
    }
    HideEditors();
    // Each row written would announce itself to the grid's views; they hear
    // of the whole rebuild once, when redraw is back on at the end.
    const GridRedrawOff redrawOff(*fGrid());
    const int32_t height = TextRowHeight(true);
    const int32_t keptRow = fGrid()->Row();
    // Rows a batch added under a collapsed category have never been painted,
    // and the alphabetical view shows them all; other rebuilds leave the rows
    // of collapsed categories to be painted when they open.
    const bool paintCollapsed = unpaintedRows_ || !settings_.showCategories;
    // The host's display handler may clear the sheet, remove a category or
    // give it another list: the category and its list are held while their
    // rows are painted, and a category that left the sheet is painted no further.
    const std::shared_ptr<TCategories> categories = categories_;
    for (const auto& listed : *categories) {
      const std::shared_ptr<TCategory> category = listed;
      if (!HasItsRow(*category)) continue;  // its add paints it
      PaintCategoryRow(*category);
      const bool expanded = category->Expanded();
      if (!expanded && !paintCollapsed) continue;
      const std::shared_ptr<TProperties> list = category->Properties();
      // Measured once for the rows that follow, and again after any row whose
      // painting ran the host's display handler.
      int32_t textRowHeight = TextRowHeight(false);
      for (const auto& entry : *list) {
        if (!AsksHostForDisplay(*entry)) {
          PaintPropertyRow(entry, expanded, textRowHeight);
          if (expanded) SetHeight(entry->Row(), height);
          continue;
        }
        // The host's display handler may add to this list and move its
        // entries: a property that asks it is held for the row's painting.
        const std::shared_ptr<TProperty> held = entry;
        const bool painted = PaintPropertyRow(held, expanded, textRowHeight);
        if (!IsLive(*category) || category->Properties() != list) break;
        textRowHeight = TextRowHeight(false);
        if (painted && expanded) SetHeight(held->Row(), height);
      }
    }
    unpaintedRows_ = false;
    try {
      fGrid()->SetRow(keptRow);
    } catch (const Error&) {
    }
    // Adds inside an update batch leave the keys to this rebuild, and
    // removals shift the positions the keys are made of.
    WriteSortKeys();
    Grid_ShowCategories();
    const CellCursor saved = SaveCursor();
    ApplyGridAppearance();
    RestoreCursor(saved);
  });
}

}  // namespace propsheet

// The row model: appending and painting category and property rows, row
// colours and heights, sort keys, the saved cursor, rows back to objects, and
// the full rebuild.
#include <algorithm>
#include <utility>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/grid/internal/grid_painter.h"
#include "platform/controls/image_list.h"
#include "sheet/entries_ahead.h"
#include "sheet/property_index.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"
#include "sheet/scoped_updates.h"
#include "sheet/scoped_value.h"
#include "sheet/sort_keys.h"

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
    fGrid()->AddItem(kCategoryRowItem);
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
    fGrid()->AddItem(kPropertyRowItem);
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
  RowPainter paint(*fGrid(), row);
  paint.BackColor(MarginColumn, colors.back);
  const std::string caption = IndentCaption(category.Caption());
  for (int32_t col : {NameColumn, ValueColumn}) {
    paint.BackColor(col, colors.back);
    paint.ForeColor(col, colors.fore);
    paint.Alignment(col, 1);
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
    paint.Text(col, std::string_view(caption));
  }
}

bool TPropertySheet::PaintPropertyRow(const std::shared_ptr<TProperty>& prop, bool categoryExpanded,
                                      int32_t textRowHeight) {
  const bool asksHost = AsksHostForDisplay(*prop);
  // A plain value's text is read where it is; only the others are made,
  // before anything is written, since making them may run the host's code.
  NumberDigits digits;
  const std::optional<std::string_view> plain = asksHost ? std::nullopt : PlainDisplayText(*prop, digits);
  std::string text = plain ? std::string() : GetPropertyDisplayString(prop);
  if (asksHost) {
    // The host's display handler may have cleared or re-sorted the rows, or
    // changed the font the height comes from.
    if (!ShowsRowOf(prop)) return false;
    textRowHeight = TextRowHeight(false);
  }
  // The painter's writes are called directly: every row of a rebuild comes
  // here, and the cell-write helpers above are calls of their own.
  Grid& g = *fGrid();
  const int32_t row = prop->Row();
  RowPainter paint(g, row);
  paint.BackColor(MarginColumn, settings_.catBackColor);
  g.SetCol(NameColumn);
  const int32_t height = (settings_.showCategories && !categoryExpanded) ? 0 : textRowHeight;
  if (g.RowHeight(row) != height) g.SetRowHeight(row, height);
  if (imageListHandle_ != 0 && height != 0) Cell_DrawPicture(row, NameColumn, prop->Image());
  const bool ownBack = prop->BackColor() != -1, ownFore = prop->ForeColor() != -1;
  const RowColors colors = ownBack || ownFore ? GetRowColors(*prop) : RowColors{};
  if (ownBack) paint.BackColor(NameColumn, colors.back);
  if (ownFore) paint.ForeColor(NameColumn, colors.fore);
  paint.Alignment(NameColumn, 1);
  if (imageListHandle_ != 0) {
    paint.Text(NameColumn, IndentCaption(prop->Caption()));
  } else {
    paint.Text(NameColumn, std::string_view(prop->Caption()));  // uncopied: rebuilds write every row
  }
  if (!plain && HasValuePicture(*prop)) {
    DrawValuePicture(*prop, row);
    text = IndentBlanks() + text;
  }
  if (ownBack) paint.BackColor(ValueColumn, colors.back);
  if (ownFore) paint.ForeColor(ValueColumn, colors.fore);
  paint.Alignment(ValueColumn, 1);
  if (plain) {
    paint.Text(ValueColumn, *plain);
  } else {
    paint.Text(ValueColumn, std::move(text));
  }
  return true;
}

// ---- Sort keys -------------------------------------------------------------------

void TPropertySheet::WriteSortKeys() {
  if (categories_->Count() == 0) return;
  SortKeySequence keys(*categories_);
  GridPainter paint(*fGrid());
  for (const auto& category : *categories_) {
    const std::string_view categoryKey = keys.Category();
    if (HasItsRow(*category)) paint.Text(category->Row(), SortKeyColumn, categoryKey);
    EntriesAhead ahead(*category->Properties());
    for (const auto& prop : *category->Properties()) {
      ahead.Step();
      paint.Text(prop->Row(), SortKeyColumn, keys.Property());
    }
  }
}

bool TPropertySheet::SortKeyInPlace(int32_t row, std::string_view key) const {
  const Grid& g = *fGrid();
  return row >= 0 && row < g.Rows() && g.TextMatrix(row, SortKeyColumn) == key;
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
    // Rows a batch added are put in their order before they are painted, and
    // then take their sort keys as they are painted.
    const bool laidOut = unpaintedRows_ && settings_.showCategories && LayOutAddedRows();
    // Otherwise each row's sort key is compared while its cells are at hand:
    // when all are in place and no host code ran meanwhile, WriteSortKeys
    // would write nothing, and its pass over every object is spared.
    SortKeySequence keys(*categories);
    bool keysInPlace = true;
    GridPainter paint(*fGrid());
    const auto keyOf = [&](int32_t row, std::string_view key) {
      if (laidOut) {
        paint.Text(row, SortKeyColumn, key);
      } else if (keysInPlace && !SortKeyInPlace(row, key)) {
        keysInPlace = false;
      }
    };
    const auto checkKey = [&](const TProperty& prop) { keyOf(prop.Row(), keys.Property()); };
    for (const auto& listed : *categories) {
      const std::shared_ptr<TCategory> category = listed;
      const std::string_view categoryKey = keys.Category();
      if (!HasItsRow(*category)) {  // its add paints it
        keysInPlace = false;
        continue;
      }
      keyOf(category->Row(), categoryKey);
      PaintCategoryRow(*category);
      const bool expanded = category->Expanded();
      const std::shared_ptr<TProperties> list = category->Properties();
      if (!expanded && !paintCollapsed) {
        if (keysInPlace) {
          for (const auto& entry : *list) checkKey(*entry);
        }
        continue;
      }
      // Measured once for the rows that follow, and again after any row whose
      // painting ran the host's display handler.
      int32_t textRowHeight = TextRowHeight(false);
      EntriesAhead ahead(*list);
      for (const auto& entry : *list) {
        ahead.Step();
        if (!AsksHostForDisplay(*entry)) {
          // A value object makes its own text: code of the host's.
          if (entry->ValueRef().IsObject()) keysInPlace = false;
          PaintPropertyRow(entry, expanded, textRowHeight);
          if (expanded) SetHeight(entry->Row(), height);
          checkKey(*entry);
          continue;
        }
        keysInPlace = false;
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
    if (!keysInPlace) WriteSortKeys();
    // Rows laid out here and painted without host code show their objects.
    Grid_ShowCategories(laidOut && keysInPlace ? std::optional(RowsShownAt{fGrid()->Revision(), RowWrites::count})
                                               : std::nullopt);
    const CellCursor saved = SaveCursor();
    ApplyGridAppearance();
    RestoreCursor(saved);
  });
}

}  // namespace propsheet

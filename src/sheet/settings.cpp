// The public settings of the control: what each one reads, and exactly what
// setting it does to the rows already shown. Every setter except Redraw tells
// the container which setting changed, so that the container saves again.
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"
#include "sheet/scoped_updates.h"

namespace propsheet {

namespace {

// A font setting of none would make every later rebuild fail.
void RequireFont(const FontRef& font) {
  if (!font) throw Error(kErrObjectNotSet);
}

// A setting outside its range is refused before anything changes.
void RequireRange(bool inRange) {
  if (!inRange) throw Error(kErrInvalidPropertyValue);
}

// Selects cells firstCol..lastCol of a row, so that one cell write reaches all.
template <class Write>
void PaintCells(Grid& grid, int32_t row, int32_t firstCol, int32_t lastCol, Write write) {
  // Row and column set the anchor cell first; ColSel then stretches the range from there. The
  // write reaches the whole range because SetupGrid gives the grid kFillRepeat.
  grid.SetRow(row);
  grid.SetCol(firstCol);
  grid.SetColSel(lastCol);
  write(grid);
}

// Runs `paint` on the grid with its Redraw off, then gives back the current
// cell; the grid paints again also when `paint` fails.
template <class Paint>
void PaintingRows(TPropertySheet& sheet, Paint paint) {
  Grid& grid = *sheet.fGrid();
  // The guard stands before the cursor is saved, so both the moves made by `paint` and the move
  // back in RestoreCursor happen while the grid's Redraw is off.
  const GridRedrawOff redrawOff(grid);
  const TPropertySheet::CellCursor saved = sheet.SaveCursor();
  paint(grid);
  sheet.RestoreCursor(saved);
}

}  // namespace

// ---- Painting and the window -------------------------------------------------------

void TPropertySheet::SetRedraw(bool redraw) {
  // LockUpdates and UnlockUpdates read this setting and do nothing while it is false. The sheet's
  // own short locks therefore cannot end the lock a host holds through Redraw.
  settings_.redraw = redraw;
  WindowSystem& windows = container_->Windows();
  if (redraw) {
    // Turning Redraw on undoes both ways of holding back painting, the window lock and the grid's
    // own flag; turning it off takes only the window lock.
    windows.UnlockWindowUpdate();
    fGrid()->SetRedraw(true);
  } else {
    windows.LockWindowUpdate(container_->Surface().GetWindow());
  }
}

WindowHandle TPropertySheet::hwnd() const { return container_->Surface().hwnd(); }

// ---- Settings that are only stored ---------------------------------------------------

void TPropertySheet::SetEffectStyle(psEffectStyle style) {
  settings_.effectStyle = style;
  container_->PropertyChanged("EffectStyle");
}

void TPropertySheet::SetAllowEmptyValues(bool allow) {
  settings_.allowEmptyValues = allow;
  container_->PropertyChanged("AllowEmptyValues");
}

void TPropertySheet::SetAutoSelect(bool autoSelect) {
  settings_.autoSelect = autoSelect;
  container_->PropertyChanged("AutoSelect");
}

void TPropertySheet::SetExpandableCategories(bool expandable) {
  settings_.expandableCategories = expandable;
  container_->PropertyChanged("ExpandableCategories");
}

void TPropertySheet::SetRequiresEnter(bool requiresEnter) {
  settings_.requiresEnter = requiresEnter;
  container_->PropertyChanged("RequiresEnter");
}

void TPropertySheet::SetShowToolTips(bool show) {
  settings_.showToolTips = show;
  container_->PropertyChanged("ShowToolTips");
}

void TPropertySheet::SetTabNavigation(bool on) {
  settings_.tabNavigation = on;
  // The text box and the grid can each have the focus, so both are told whether the Tab key is
  // theirs.
  txtBox()->SetTakesTabKey(on);
  fGrid()->SetTakesTabKey(on);
  container_->PropertyChanged("TabNavigation");
}

void TPropertySheet::SetShowFilter(bool show) {
  settings_.showFilter = show;
  // The field is the user's way back from a filter: gone, it leaves none.
  if (!show) SetFilterText("");
  container_->PropertyChanged("ShowFilter");
  Grid_Resize();
}

void TPropertySheet::SetItemHeight(int16_t lines) {
  settings_.itemHeight = lines;
  container_->PropertyChanged("ItemHeight");
}

// ---- Settings of the surface and the grid ------------------------------------------------

psAppearanceSettings TPropertySheet::Appearance() const {
  // The surface holds this value and settings_ has no copy, so the getter reads back what the
  // surface has now. Enabled works the same way, and BorderStyle does so with the grid.
  return static_cast<psAppearanceSettings>(container_->Surface().Appearance());
}

void TPropertySheet::SetAppearance(psAppearanceSettings appearance) {
  // The enum can carry a number cast from outside its range, so the two valid values are tested by
  // name before the surface is touched.
  RequireRange(appearance == psFlat || appearance == ps3D);
  container_->Surface().SetAppearance(static_cast<int16_t>(appearance));
  container_->PropertyChanged("Appearance");
}

bool TPropertySheet::Enabled() const { return container_->Surface().Enabled(); }

void TPropertySheet::SetEnabled(bool enabled) {
  container_->Surface().SetEnabled(enabled);
  container_->PropertyChanged("Enabled");
}

psBorderStyle TPropertySheet::BorderStyle() const { return static_cast<psBorderStyle>(fGrid()->BorderStyle()); }

void TPropertySheet::SetBorderStyle(psBorderStyle style) {
  RequireRange(style == psBorderNone || style == psBorderSingle);
  // Open editors are put away before the border of the grid they belong to changes.
  HideEditors();
  fGrid()->SetBorderStyle(static_cast<int16_t>(style));
  container_->PropertyChanged("BorderStyle");
}

void TPropertySheet::SetGridColor(int32_t colour) {
  settings_.gridColor = colour;
  container_->PropertyChanged("GridColor");
  fGrid()->SetGridColor(colour);
}

// ---- Layout settings ---------------------------------------------------------------------------

int32_t TPropertySheet::DescriptionHeight() const { return RoundToEven(picStatus()->Height()); }

void TPropertySheet::SetDescriptionHeight(int32_t twips) {
  // The pane's own height is the stored value; there is no field for it in settings_.
  // DescriptionHeight and DescriptionSpace both derive from it, so it is set before the layout
  // runs.
  picStatus()->SetHeight(twips);
  container_->PropertyChanged("DescriptionHeight");
  Grid_Resize();
}

void TPropertySheet::SetNameWidth(float twips) {
  // LoadViewState also comes through here with a width read from text, so this test covers saved
  // values as well as those a host sets. A refused width leaves the old one in place and tells the
  // container nothing.
  RequireRange(IsTwipsWidth(twips));
  settings_.nameWidth = twips;
  container_->PropertyChanged("NameWidth");
  Grid_Resize();
}

void TPropertySheet::SetShowDescription(bool show) {
  // The setting is stored before Grid_Resize because DescriptionSpace reads it: a hidden pane
  // takes up 0, a shown one its height plus 80, rounded.
  settings_.showDescription = show;
  picStatus()->SetVisible(show);
  container_->PropertyChanged("ShowDescription");
  Grid_Resize();
}

void TPropertySheet::SetShowToolbar(bool show) {
  // ToolbarSpace depends on this setting in the same way, giving 0 once the toolbar is hidden, so
  // it has to be stored before the layout is done again.
  settings_.showToolbar = show;
  tbrSort()->SetVisible(show);
  container_->PropertyChanged("ShowToolbar");
  Grid_Resize();
}

void TPropertySheet::SetShowCategories(bool show) {
  settings_.showCategories = show;
  container_->PropertyChanged("ShowCategories");
  // The two buttons mirror the setting: "prop" is pressed while categories are shown, "sort" while
  // they are not. A hidden toolbar is left alone.
  if (settings_.showToolbar) tbrSort()->SetPressed(show ? "prop" : "sort", true);
  Grid_ShowCategories();
}

// ---- Colours -----------------------------------------------------------------------------------

void TPropertySheet::SetCatBackColor(int32_t colour) {
  settings_.catBackColor = colour;
  container_->PropertyChanged("CatBackColor");
  PaintingRows(*this, [&](Grid& grid) {
    const auto paint = [colour](Grid& g) { g.SetCellBackColor(colour); };
    for (const auto& category : *categories_) {
      // The category row is covered by two overlapping ranges, name to value and margin to name,
      // so that its margin cell gets the colour as well.
      PaintCells(grid, category->Row(), NameColumn, ValueColumn, paint);
      PaintCells(grid, category->Row(), MarginColumn, NameColumn, paint);
      // The rebuild below repaints the margins of open categories only; rows
      // of closed ones would show the old colour once opened.
      if (category->Expanded()) continue;
      for (const auto& prop : *category->Properties()) PaintCells(grid, prop->Row(), MarginColumn, MarginColumn, paint);
    }
  });
  // The rebuild comes after PaintingRows has returned, when the grid's Redraw is on again and the
  // cursor is back in its place.
  Grid_Paint();
}

// Unlike the background colour, this one needs no rebuild: it touches only the name and value
// cells of category rows, and the loop writes those directly.
void TPropertySheet::SetCatForeColor(int32_t colour) {
  settings_.catForeColor = colour;
  container_->PropertyChanged("CatForeColor");
  PaintingRows(*this, [&](Grid& grid) {
    for (const auto& category : *categories_) {
      PaintCells(grid, category->Row(), NameColumn, ValueColumn, [colour](Grid& g) { g.SetCellForeColor(colour); });
    }
  });
}

void TPropertySheet::SetBackColor(int32_t colour) {
  settings_.backColor = colour;
  container_->PropertyChanged("BackColor");
  // These calls set the colours of the grid as a whole. Rows also carry cell colours of their own,
  // such as those DeHilite writes, and a grid-wide colour does not replace them; hence the loop
  // over every property row below.
  fGrid()->SetBackColor(colour);
  fGrid()->SetBackColorBkg(colour);
  fGrid()->SetBackColorFixed(colour);
  fGrid()->SetDispatchColor(165, colour);
  fGrid()->SetGridColorFixed(colour);
  PaintingRows(*this, [&](Grid& grid) {
    const auto paint = [colour](Grid& g) { g.SetCellBackColor(colour); };
    for (const auto& category : *categories_) {
      for (const auto& prop : *category->Properties()) {
        PaintCells(grid, prop->Row(), NameColumn, ValueColumn, paint);
        PaintCells(grid, prop->Row(), MarginColumn, MarginColumn, paint);
      }
    }
  });
}

// Only property rows are repainted. Category rows keep their colour because they take it from
// catForeColor.
void TPropertySheet::SetForeColor(int32_t colour) {
  settings_.foreColor = colour;
  container_->PropertyChanged("ForeColor");
  PaintingRows(*this, [&](Grid& grid) {
    for (const auto& category : *categories_) {
      for (const auto& prop : *category->Properties()) {
        PaintCells(grid, prop->Row(), NameColumn, ValueColumn, [colour](Grid& g) { g.SetCellForeColor(colour); });
      }
    }
  });
}

void TPropertySheet::SetSelBackColor(int32_t colour) {
  settings_.selBackColor = colour;
  container_->PropertyChanged("SelBackColor");
  // Hilite first gives the row its normal colours back through DeHilite and then paints it with
  // the setting just stored. If the row has no object, nothing is painted and the new colour waits
  // for the next selection.
  Hilite(selectedRow_);
}

void TPropertySheet::SetSelForeColor(int32_t colour) {
  settings_.selForeColor = colour;
  container_->PropertyChanged("SelForeColor");
  Hilite(selectedRow_);
}

// ---- Fonts and pictures ---------------------------------------------------------------------------

void TPropertySheet::SetFont(FontRef font) {
  // The test comes before the move, so a refused call leaves the old font in use. After the move
  // `font` is empty, which is why the lines below read settings_.font.
  RequireFont(font);
  settings_.font = std::move(font);
  container_->Surface().SetFont(settings_.font);
  container_->PropertyChanged("Font");
  Grid_Paint();
}

void TPropertySheet::SetCatFont(FontRef font) {
  RequireFont(font);
  // Category cells take the font itself: one larger than a cell takes would
  // make every rebuild fail.
  RequireRange(font->Size() <= Grid::kMaxCellFontSize);
  settings_.catFont = std::move(font);
  if (categories_->Count() > 0) {
    // PaintCells moves the current cell to each category row in turn, so the user's row is noted
    // here and set again after the loop.
    const int32_t currentRow = fGrid()->Row();
    {
      // The inner block ends the guard before the current row is restored and before the rebuild
      // further down.
      const GridRedrawOff redrawOff(*fGrid());
      // The reference is to the stored font, since the parameter was moved from. It stays valid
      // through the loop because settings_ keeps the font alive.
      const Font& f = *settings_.catFont;
      for (const auto& category : *categories_) {
        PaintCells(*fGrid(), category->Row(), NameColumn, ValueColumn, [&f](Grid& g) {
          g.SetCellFontName(f.Name());
          g.SetCellFontBold(f.Bold());
          g.SetCellFontItalic(f.Italic());
          g.SetCellFontStrikeThrough(f.Strikethrough());
          g.SetCellFontUnderline(f.Underline());
          g.SetCellFontSize(CellFontSize(f));
        });
      }
    }
    fGrid()->SetRow(currentRow);
  }
  container_->PropertyChanged("CatFont");
  // The rebuild also runs when there are no categories and the loop was skipped.
  Grid_Paint();
}

void TPropertySheet::SetExpandedImage(int16_t index) {
  settings_.expandedImage = index;
  container_->PropertyChanged("ExpandedImage");
  // The image index is not written to any row here; the rebuild brings the rows in line with the
  // new setting.
  Grid_Paint();
}

void TPropertySheet::SetCollapsedImage(int16_t index) {
  settings_.collapsedImage = index;
  container_->PropertyChanged("CollapsedImage");
  Grid_Paint();
}

}  // namespace propsheet

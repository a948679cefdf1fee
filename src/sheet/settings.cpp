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
#include "platform/controls/toolbar.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"

namespace propsheet {

namespace {

// A font setting of none would make every later rebuild fail.
void RequireFont(const FontRef& font) {
  if (!font) throw Error(kErrObjectNotSet);
}

// Selects cells firstCol..lastCol of a row, so that one cell write reaches all.
template <class Write>
void PaintCells(Grid& grid, int32_t row, int32_t firstCol, int32_t lastCol, Write write) {
  grid.SetRow(row);
  grid.SetCol(firstCol);
  grid.SetColSel(lastCol);
  write(grid);
}

}  // namespace

// ---- Painting and the window -------------------------------------------------------

void TPropertySheet::SetRedraw(bool redraw) {
  redraw_ = redraw;
  WindowSystem& windows = container_->Windows();
  if (redraw) {
    windows.UnlockWindowUpdate();
    fGrid->SetRedraw(true);
  } else {
    windows.LockWindowUpdate(container_->Surface().GetWindow());
  }
}

WindowHandle TPropertySheet::hwnd() const { return container_->Surface().hwnd(); }

// ---- Settings that are only stored ---------------------------------------------------

void TPropertySheet::SetEffectStyle(psEffectStyle style) {
  effectStyle_ = style;
  container_->PropertyChanged("EffectStyle");
}

void TPropertySheet::SetAllowEmptyValues(bool allow) {
  allowEmptyValues_ = allow;
  container_->PropertyChanged("AllowEmptyValues");
}

void TPropertySheet::SetAutoSelect(bool autoSelect) {
  autoSelect_ = autoSelect;
  container_->PropertyChanged("AutoSelect");
}

void TPropertySheet::SetExpandableCategories(bool expandable) {
  expandableCategories_ = expandable;
  container_->PropertyChanged("ExpandableCategories");
}

void TPropertySheet::SetRequiresEnter(bool requiresEnter) {
  requiresEnter_ = requiresEnter;
  container_->PropertyChanged("RequiresEnter");
}

void TPropertySheet::SetShowToolTips(bool show) {
  showToolTips_ = show;
  container_->PropertyChanged("ShowToolTips");
}

void TPropertySheet::SetItemHeight(int16_t lines) {
  itemHeight_ = lines;
  container_->PropertyChanged("ItemHeight");
}

// ---- Settings of the surface and the grid ------------------------------------------------

psAppearanceSettings TPropertySheet::Appearance() const {
  return static_cast<psAppearanceSettings>(container_->Surface().Appearance());
}

void TPropertySheet::SetAppearance(psAppearanceSettings appearance) {
  container_->Surface().SetAppearance(static_cast<int16_t>(appearance));
  container_->PropertyChanged("Appearance");
}

bool TPropertySheet::Enabled() const { return container_->Surface().Enabled(); }

void TPropertySheet::SetEnabled(bool enabled) {
  container_->Surface().SetEnabled(enabled);
  container_->PropertyChanged("Enabled");
}

psBorderStyle TPropertySheet::BorderStyle() const { return static_cast<psBorderStyle>(fGrid->BorderStyle()); }

void TPropertySheet::SetBorderStyle(psBorderStyle style) {
  HideEditors();
  fGrid->SetBorderStyle(static_cast<int16_t>(style));
  container_->PropertyChanged("BorderStyle");
}

void TPropertySheet::SetGridColor(int32_t colour) {
  gridColor_ = colour;
  container_->PropertyChanged("GridColor");
  fGrid->SetGridColor(colour);
}

// ---- Layout settings ---------------------------------------------------------------------------

int32_t TPropertySheet::DescriptionHeight() const { return RoundToEven(picStatus->Height()); }

void TPropertySheet::SetDescriptionHeight(int32_t twips) {
  picStatus->SetHeight(twips);
  container_->PropertyChanged("DescriptionHeight");
  Grid_Resize();
}

void TPropertySheet::SetNameWidth(float twips) {
  nameWidth_ = twips;
  container_->PropertyChanged("NameWidth");
  Grid_Resize();
}

void TPropertySheet::SetShowDescription(bool show) {
  showDescription_ = show;
  picStatus->SetVisible(show);
  container_->PropertyChanged("ShowDescription");
  Grid_Resize();
}

void TPropertySheet::SetShowToolbar(bool show) {
  showToolbar_ = show;
  tbrSort->SetVisible(show);
  container_->PropertyChanged("ShowToolbar");
  Grid_Resize();
}

void TPropertySheet::SetShowCategories(bool show) {
  showCategories_ = show;
  container_->PropertyChanged("ShowCategories");
  if (showToolbar_) tbrSort->SetPressed(show ? "prop" : "sort", true);
  Grid_ShowCategories();
}

// ---- Colours -----------------------------------------------------------------------------------

void TPropertySheet::SetCatBackColor(int32_t colour) {
  catBackColor_ = colour;
  container_->PropertyChanged("CatBackColor");
  fGrid->SetRedraw(false);
  const CellCursor saved = SaveCursor();
  const auto paint = [colour](Grid& g) { g.SetCellBackColor(colour); };
  for (const auto& category : *categories_) {
    PaintCells(*fGrid, category->Row(), NameColumn, ValueColumn, paint);
    PaintCells(*fGrid, category->Row(), MarginColumn, NameColumn, paint);
    // The rebuild below repaints the margins of open categories only; rows
    // of closed ones would show the old colour once opened.
    if (category->Expanded()) continue;
    for (const auto& prop : *category->Properties()) {
      PaintCells(*fGrid, prop->Row(), MarginColumn, MarginColumn, paint);
    }
  }
  RestoreCursor(saved);
  fGrid->SetRedraw(true);
  Grid_Paint();
}

void TPropertySheet::SetCatForeColor(int32_t colour) {
  catForeColor_ = colour;
  container_->PropertyChanged("CatForeColor");
  fGrid->SetRedraw(false);
  const CellCursor saved = SaveCursor();
  for (const auto& category : *categories_) {
    PaintCells(*fGrid, category->Row(), NameColumn, ValueColumn, [colour](Grid& g) { g.SetCellForeColor(colour); });
  }
  RestoreCursor(saved);
  fGrid->SetRedraw(true);
}

void TPropertySheet::SetBackColor(int32_t colour) {
  backColor_ = colour;
  container_->PropertyChanged("BackColor");
  fGrid->SetBackColor(colour);
  fGrid->SetBackColorBkg(colour);
  fGrid->SetBackColorFixed(colour);
  fGrid->SetDispatchColor(165, colour);
  fGrid->SetGridColorFixed(colour);
  fGrid->SetRedraw(false);
  const CellCursor saved = SaveCursor();
  for (const auto& category : *categories_) {
    for (const auto& prop : *category->Properties()) {
      const auto paint = [colour](Grid& g) { g.SetCellBackColor(colour); };
      PaintCells(*fGrid, prop->Row(), NameColumn, ValueColumn, paint);
      PaintCells(*fGrid, prop->Row(), MarginColumn, MarginColumn, paint);
    }
  }
  RestoreCursor(saved);
  fGrid->SetRedraw(true);
}

void TPropertySheet::SetForeColor(int32_t colour) {
  foreColor_ = colour;
  container_->PropertyChanged("ForeColor");
  fGrid->SetRedraw(false);
  const CellCursor saved = SaveCursor();
  for (const auto& category : *categories_) {
    for (const auto& prop : *category->Properties()) {
      PaintCells(*fGrid, prop->Row(), NameColumn, ValueColumn, [colour](Grid& g) { g.SetCellForeColor(colour); });
    }
  }
  RestoreCursor(saved);
  fGrid->SetRedraw(true);
}

void TPropertySheet::SetSelBackColor(int32_t colour) {
  selBackColor_ = colour;
  container_->PropertyChanged("SelBackColor");
  Hilite(SelectedRow);
}

void TPropertySheet::SetSelForeColor(int32_t colour) {
  selForeColor_ = colour;
  container_->PropertyChanged("SelForeColor");
  Hilite(SelectedRow);
}

// ---- Fonts and pictures ---------------------------------------------------------------------------

void TPropertySheet::SetFont(FontRef font) {
  RequireFont(font);
  font_ = std::move(font);
  container_->Surface().SetFont(font_);
  container_->PropertyChanged("Font");
  Grid_Paint();
}

void TPropertySheet::SetCatFont(FontRef font) {
  RequireFont(font);
  catFont_ = std::move(font);
  if (categories_->Count() > 0) {
    fGrid->SetRedraw(false);
    const int32_t currentRow = fGrid->Row();
    const Font& f = *catFont_;
    for (const auto& category : *categories_) {
      PaintCells(*fGrid, category->Row(), NameColumn, ValueColumn, [&f](Grid& g) {
        g.SetCellFontName(f.Name());
        g.SetCellFontBold(f.Bold());
        g.SetCellFontItalic(f.Italic());
        g.SetCellFontStrikeThrough(f.Strikethrough());
        g.SetCellFontUnderline(f.Underline());
        g.SetCellFontSize(static_cast<float>(f.Size()));
      });
    }
    fGrid->SetRedraw(true);
    fGrid->SetRow(currentRow);
  }
  container_->PropertyChanged("CatFont");
  Grid_Paint();
}

void TPropertySheet::SetExpandedImage(int16_t index) {
  expandedImage_ = index;
  container_->PropertyChanged("ExpandedImage");
  Grid_Paint();
}

void TPropertySheet::SetCollapsedImage(int16_t index) {
  collapsedImage_ = index;
  container_->PropertyChanged("CollapsedImage");
  Grid_Paint();
}

}  // namespace propsheet

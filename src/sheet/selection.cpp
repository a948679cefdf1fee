// The highlighted row: painting and removing the highlight, the selected item,
// and the selection steps of a row change made by the user.
#include <memory>

#include "model/category.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "sheet/property_sheet.h"
#include "sheet/scoped_updates.h"

namespace propsheet {

namespace {

// An object that is neither a property nor a category is left as it is.
void SetSelectedFlag(Object& object, bool selected) {
  if (auto* prop = dynamic_cast<TProperty*>(&object)) {
    prop->SetSelected(selected);
  } else if (auto* category = dynamic_cast<TCategory*>(&object)) {
    category->SetSelected(selected);
  }
}

Variant ImageOf(const Object& object) {
  if (auto* prop = dynamic_cast<const TProperty*>(&object)) return prop->Image();
  if (auto* category = dynamic_cast<const TCategory*>(&object)) return category->Image();
  return Variant();
}

}  // namespace

// DeHilite runs first because it finds the row to clear through the old selectedRow_. On a row
// without an object the fields still change: selectedItem_ becomes null, and the sheet is left
// with no highlighted row.
void TPropertySheet::Hilite(int32_t row) {
  DeHilite();
  selectedRow_ = row;
  selectedItem_ = GetRowObject(row);
  if (!selectedItem_) return;
  RaisingAs("TPropertySheet.Hilite", [&] {
    SetSelectedFlag(*selectedItem_, true);
    const GridRedrawOff redrawOff(*fGrid());
    fGrid()->SetRow(row);
    fGrid()->SetCol(NameColumn);
    fGrid()->SetCellBackColor(settings_.selBackColor);
    fGrid()->SetCellForeColor(settings_.selForeColor);
    fGrid()->SetCol(ValueColumn);
    fGrid()->SetCellBackColor(settings_.backColor);
    // The value cell takes the grid's own text colour unless the property is read-only and has a
    // ForeColor other than -1, so an editable property's colour is not used here.
    int32_t valueFore = fGrid()->ForeColor();
    if (IsProperty(selectedItem_.get())) {
      const auto& prop = static_cast<const TProperty&>(*selectedItem_);
      if (prop.ReadOnly() && prop.ForeColor() != -1) valueFore = prop.ForeColor();
    }
    fGrid()->SetCellForeColor(valueFore);
    ComputeEditorMetrics();
    Cell_DrawPicture(row, NameColumn, ImageOf(*selectedItem_));
  });
}

void TPropertySheet::DeHilite() {
  // The object is looked up by row instead of taken from selectedItem_. A row that no longer has
  // an object needs no clearing.
  const ObjectRef object = GetRowObject(selectedRow_);
  if (!object) return;
  RaisingAs("TPropertySheet.DeHilite", [&] {
    const GridRedrawOff redrawOff(*fGrid());
    fGrid()->SetRow(selectedRow_);
    fGrid()->SetCol(NameColumn);
    // Extending the selection to ValueColumn lets one colour write below reach both the name and
    // the value cell.
    fGrid()->SetColSel(ValueColumn);
    SetSelectedFlag(*object, false);
    const RowColors colors = GetRowColors(*object);
    fGrid()->SetCellBackColor(colors.back);
    fGrid()->SetCellForeColor(colors.fore);
    Cell_DrawPicture(selectedRow_, NameColumn, ImageOf(*object));
  });
}

void TPropertySheet::fGrid_RowColChange() {
  try {
    // The row is read before FinishPendingEdit, so Hilite gets the row the user went to even if
    // finishing the edit moves the current cell.
    const int32_t newRow = fGrid()->Row();
    FinishPendingEdit();
    Hilite(newRow);
    if (IsProperty(selectedItem_.get())) {
      CloseDropDown();
      UpdateDescriptionPane();
      // This copy keeps the property alive through the host's handler, even if that handler
      // changes the selection.
      const auto prop = std::static_pointer_cast<TProperty>(selectedItem_);
      Events().SelectionChanged(prop);
      container_->EventRaised(8);
      // The editor opens as for a blank typed on the grid.
      int32_t blank = 32;
      fGrid_KeyPress(blank);
    } else if (selectedItem_) {
      HideEditors();
    }
  } catch (const Error&) {
    // A row change that fails leaves the sheet as far as it got.
  }
}

}  // namespace propsheet

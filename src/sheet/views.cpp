// The two views of the sheet (categorized and alphabetical), opening and
// closing a category with its optional animation, the expander picture, the
// sort of the rows and the view buttons.
#include <memory>
#include <optional>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/image_list.h"
#include "platform/values/locale.h"
#include "platform/controls/toolbar.h"
#include "sheet/entries_ahead.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"
#include "sheet/scoped_updates.h"
#include "sheet/scoped_value.h"

namespace propsheet {

namespace {

constexpr int32_t kAnimationStep = 15;  // twips per animation step

std::vector<std::shared_ptr<TProperty>> PropertiesOf(const TCategory& category) {
  std::vector<std::shared_ptr<TProperty>> list;
  for (const auto& prop : *category.Properties()) list.push_back(prop);
  return list;
}

}  // namespace

bool TPropertySheet::ShowsRowOf(const std::shared_ptr<TProperty>& prop) const {
  if (!prop || !IsLive(*prop)) return false;
  const int32_t row = prop->Row();
  return row >= 0 && row < fGrid()->Rows() && GetRowObject(row) == prop;
}

bool TPropertySheet::HasItsRow(const TCategory& category) const {
  const int32_t row = category.Row();
  return row >= 0 && row < fGrid()->Rows() && static_cast<uint32_t>(fGrid()->RowData(row)) == HandleOf(category);
}

bool TPropertySheet::AnimateRowHeight(const std::shared_ptr<TProperty>& prop, int32_t from, int32_t to) {
  const int32_t step = from < to ? kAnimationStep : -kAnimationStep;
  for (int32_t height = from; step > 0 ? height <= to : height >= to; height += step) {
    fGrid()->SetRowHeight(prop->Row(), height);
    Pause(0);
    // The pump may have run host code that cleared or re-sorted the sheet.
    if (!ShowsRowOf(prop)) return false;
  }
  fGrid()->SetRowHeight(prop->Row(), to);
  return true;
}

bool TPropertySheet::MayToggle(const TCategory& category) const {
  // The selected item may be a category the host has removed since, or one
  // the alphabetical view hides; a handler of the category's own event that
  // asks again is answered by the event it handles.
  return IsLive(category) && settings_.expandableCategories && settings_.showCategories &&
         reentry_.categoryDeciding != category.Handle();
}

bool TPropertySheet::HostAllowsToggle(const TCategory& category, bool expanding) {
  bool cancel = false;
  {
    const ScopedValue<uint32_t> deciding(reentry_.categoryDeciding, category.Handle());
    if (expanding) {
      Events().CategoryExpanded(cancel);
    } else {
      Events().CategoryCollapsed(cancel);
    }
  }
  container_->EventRaised(expanding ? 3 : 2);
  // A host that cleared the sheet or removed the category has left nothing to
  // do; in the alphabetical view, which it may have switched to, no category
  // opens or closes.
  return !cancel && IsLive(category) && settings_.showCategories;
}

void TPropertySheet::CollapseCategory(const std::shared_ptr<TCategory>& category) {
  if (!category || !category->Expanded() || !MayToggle(*category)) return;
  if (!HostAllowsToggle(*category, false)) return;

  const bool animate = settings_.effectStyle != 0;
  RaisingAs("TPropertySheet.CollapseCategory", [&] {
    int32_t row = selectedRow_;
    // The animation paints every step.
    std::optional<WindowUpdateLock> lock;
    if (!animate) lock.emplace(*this, container_->Surface().hwnd());
    const CellCursor saved = SaveCursor();
    const auto props = PropertiesOf(*category);
    for (auto it = props.rbegin(); it != props.rend(); ++it) {
      const auto& prop = *it;
      if (!ShowsRowOf(prop)) continue;
      if (animate) {
        if (!AnimateRowHeight(prop, fGrid()->RowHeight(prop->Row()), 0)) continue;
      } else {
        fGrid()->SetRowHeight(prop->Row(), 0);
      }
      fGrid()->SetRow(prop->Row());
      if (imageListHandle_ != 0) {
        Cell_ClearPicture(prop->Row(), NameColumn);
        Cell_ClearPicture(prop->Row(), ValueColumn);
      }
    }
    // After an animation the host may have re-sorted or removed the category.
    if (animate) row = category->Row();
    if (!animate || IsLive(*category)) {
      SetState(row, MarginColumn, false);
      category->SetExpanded(false);
      category->SetImage(Variant(settings_.collapsedImage));
      Cell_DrawPicture(row, NameColumn, category->Image());
    }
    Grid_Resize();
    RestoreCursor(saved);
  });
}

void TPropertySheet::ExpandCategory(const std::shared_ptr<TCategory>& category) {
  if (!category || category->Expanded() || !MayToggle(*category)) return;
  if (!HostAllowsToggle(*category, true)) return;

  const bool animate = settings_.effectStyle != 0;
  RaisingAs("TPropertySheet.ExpandCategory", [&] {
    std::optional<WindowUpdateLock> lock;
    if (!animate) lock.emplace(*this, container_->Surface().hwnd());
    PaintRowsComingIntoView(PropertiesOf(*category));
    // The host's display handler may have moved on meanwhile, or added to the
    // category: its rows are taken afresh.
    if (!IsLive(*category) || !settings_.showCategories) return;
    int32_t row = selectedRow_;
    const int32_t height = TextRowHeight(true);
    for (const auto& prop : PropertiesOf(*category)) {
      if (!ShowsRowOf(prop) || FilterHides(*prop)) continue;
      if (animate) {
        if (!AnimateRowHeight(prop, 0, height)) continue;
      } else {
        fGrid()->SetRowHeight(prop->Row(), height);
      }
      DrawRowPictures(*prop);
    }
    if (animate) row = category->Row();
    if (!animate || IsLive(*category)) {
      SetState(row, MarginColumn, true);
      category->SetExpanded(true);
      category->SetImage(Variant(settings_.expandedImage));
      Cell_DrawPicture(row, NameColumn, category->Image());
    }
    Grid_Resize();
  });
}

void TPropertySheet::ToggleCategory() {
  auto category = std::dynamic_pointer_cast<TCategory>(selectedItem_);
  if (!category) return;
  if (category->Expanded()) {
    CollapseCategory(category);
  } else {
    ExpandCategory(category);
  }
  // The host's handlers may have cleared the sheet or removed the category.
  selectedItem_ = IsLive(*category) ? category : nullptr;
}

void TPropertySheet::SetState(int32_t row, int32_t col, bool expanded) {
  RaisingAs("TPropertySheet.SetState", [&] {
    const GridRedrawOff redrawOff(*fGrid());
    const CellCursor saved = SaveCursor();
    fGrid()->SetRow(row);
    fGrid()->SetCol(col);
    fGrid()->SetCellPictureAlignment(4);
    fGrid()->SetCellPicture(StdImages()->PictureOf(Variant(expanded ? "minus" : "plus")));
    RestoreCursor(saved);
  });
}

std::vector<std::shared_ptr<TProperty>> TPropertySheet::HiddenPropertyRows() const {
  std::vector<std::shared_ptr<TProperty>> hidden;
  for (const auto& category : *categories_) {
    for (const auto& prop : *category->Properties()) {
      if (fGrid()->RowHeight(prop->Row()) == 0) hidden.push_back(prop);
    }
  }
  return hidden;
}

void TPropertySheet::PaintRowsComingIntoView(const std::vector<std::shared_ptr<TProperty>>& props) {
  if (props.empty()) return;
  const GridRedrawOff redrawOff(*fGrid());
  const CellCursor saved = SaveCursor();
  // The host's display handler may clear or re-sort the sheet between rows,
  // or rebuild it and so show them already.
  for (const auto& prop : props) {
    if (ShowsRowOf(prop) && fGrid()->RowHeight(prop->Row()) == 0) PaintPropertyRow(prop, false, TextRowHeight(false));
  }
  RestoreCursor(saved);
}

void TPropertySheet::Grid_ShowCategories(std::optional<RowsShownAt> rowsShownAt) {
  // Ends a rebuild's lock of the grid window too (see WindowUpdateLock).
  const WindowUpdateLock lock(*this, container_->Surface().hwnd());
  RaisingUnexpectedAs("TPropertySheet.Grid_ShowCategories", [&] {
    // Painted before the sort, which reads their names.
    if (!settings_.showCategories) PaintRowsComingIntoView(HiddenPropertyRows());
    const ObjectRef noted = GetRowObject(selectedRow_);
    HideEditors();
    const CellCursor saved = SaveCursor();
    const double px = container_->TwipsPerPixelX();
    if (settings_.showCategories) {
      fGrid()->SetColWidth(MarginColumn, RoundToEven(18 * px));
      const int32_t categoryHeight = TextRowHeight(false);
      for (const auto& category : *categories_) {
        if (HasItsRow(*category)) {
          fGrid()->SetRowHeight(category->Row(), categoryHeight);
          SetState(category->Row(), MarginColumn, category->Expanded());
        }
        if (category->Expanded()) continue;
        for (const auto& prop : *category->Properties()) fGrid()->SetRowHeight(prop->Row(), 0);
      }
      DoSort(0, fGrid()->Rows() - 1, SortKeyColumn, Grid::kSortNumericAscending);
    } else {
      fGrid()->SetColWidth(MarginColumn, 0);
      if (categories_->Count() > 0) {
        const int32_t rowHeight = TextRowHeight(false);
        for (const auto& category : *categories_) {
          if (HasItsRow(*category)) {
            fGrid()->SetRowHeight(category->Row(), 0);
            Cell_ClearPicture(category->Row(), MarginColumn);
          }
          for (const auto& prop : *category->Properties()) {
            const bool wasHidden = fGrid()->RowHeight(prop->Row()) == 0;
            fGrid()->SetRowHeight(prop->Row(), rowHeight);
            if (wasHidden) DrawRowPictures(*prop);
          }
        }
        DoSort(0, fGrid()->Rows() - 1, NameColumn, Grid::kSortStringNoCaseAscending);
      }
    }
    RenumberRows(rowsShownAt);
    if (Filtering()) FilterRows();
    if (noted) {
      selectedRow_ = ObjectRow(*noted);
    } else if (fGrid()->Rows() > 0) {
      selectedRow_ = 0;
    }
    RestoreCursor(saved);
    Grid_Resize();
  });
}

void TPropertySheet::DrawRowPictures(const TProperty& prop) {
  if (imageListHandle_ != 0) Cell_DrawPicture(prop.Row(), NameColumn, prop.Image());
  if (HasValuePicture(prop)) DrawValuePicture(prop, prop.Row());
}

void TPropertySheet::DoSort(int32_t firstRow, int32_t lastRow, int32_t col, int16_t mode) {
  const GridRedrawOff redrawOff(*fGrid());
  try {
    const CellCursor saved = SaveCursor();
    fGrid()->SetRow(firstRow);
    fGrid()->SetCol(col);
    fGrid()->SetColSel(col);
    fGrid()->SetRowSel(lastRow);
    fGrid()->SetSort(mode);
    RestoreCursor(saved);
  } catch (const Error&) {
    // A block the grid cannot sort (no rows) stays as it is.
  }
}

bool TPropertySheet::RowsShowTheirObjects() const {
  // Handles are unique and never reused: when the model's objects sit one
  // to a row at the rows they name and fill every row, the row of each live
  // object is already the one renumbering would give it.
  const int32_t rows = fGrid()->Rows();
  std::vector<bool> taken(static_cast<size_t>(rows));
  int32_t objects = 0;
  const auto atItsRow = [&](const Object& object, int32_t row) {
    if (row < 0 || row >= rows || taken[static_cast<size_t>(row)]) return false;
    if (static_cast<uint32_t>(fGrid()->RowData(row)) != HandleOf(object)) return false;
    taken[static_cast<size_t>(row)] = true;
    ++objects;
    return true;
  };
  for (const auto& category : *categories_) {
    if (!atItsRow(*category, category->Row())) return false;
    EntriesAhead ahead(*category->Properties());
    for (const auto& prop : *category->Properties()) {
      ahead.Step();
      if (!atItsRow(*prop, prop->Row())) return false;
    }
  }
  return objects == rows;
}

void TPropertySheet::RenumberRows(std::optional<RowsShownAt> rowsShownAt) {
  // Rows unchanged since they were seen showing their objects (a sort that
  // found them in order moves none), with no Row written since by a host's
  // handler, are spared the pass over every object.
  if ((rowsShownAt && fGrid()->Revision() == rowsShownAt->gridRevision && RowWrites::count == rowsShownAt->rowWrites) ||
      RowsShowTheirObjects()) {
    return;
  }
  const int32_t rows = fGrid()->Rows();
  // Nothing here runs host code: the rows' objects are not held, and
  // whether a property's category is on the sheet is asked once for each
  // run of rows that category's properties fill.
  uint32_t parent = 0;
  bool parentLive = false;
  for (int32_t i = 0; i < rows; ++i) {
    Object* object = ObjectFromHandleUnheld(static_cast<uint32_t>(fGrid()->RowData(i)));
    if (!object) continue;
    if (auto* prop = ObjectAs<TProperty>(*object)) {
      if (prop->ParentHandle() != parent) {
        parent = prop->ParentHandle();
        Object* found = parent != 0 ? ObjectFromHandleUnheld(parent) : nullptr;
        auto* category = found ? ObjectAs<TCategory>(*found) : nullptr;
        parentLive = category && IsLive(*category);
      }
      if (parentLive) prop->SetRow(i);
    } else if (auto* category = ObjectAs<TCategory>(*object)) {
      if (IsLive(*category)) category->SetRow(i);
    }
  }
}

// ---- Gestures ----------------------------------------------------------------

void TPropertySheet::tbrSort_ButtonClick(const std::string& key) {
  if (Locale::Current().EqualsIgnoreCase(key, "prop")) {
    SetShowCategories(true);
  } else if (Locale::Current().EqualsIgnoreCase(key, "sort")) {
    SetShowCategories(false);
  }
}

}  // namespace propsheet

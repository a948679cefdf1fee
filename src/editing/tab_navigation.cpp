// Tab navigation: Tab and Shift+Tab walk the editable properties of the
// sheet, round and round, committing the edit on the way.
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/system/container.h"
#include "sheet/property_sheet.h"

namespace propsheet {

int32_t TPropertySheet::NextEditableRow(bool forward) const {
  const int32_t rows = fGrid()->Rows();
  if (rows == 0) return -1;
  // Without a selection the walk starts at the first (or last) row.
  const int32_t from = SelectedItem() ? RowOfSelection() : (forward ? rows - 1 : 0);
  const int32_t step = forward ? 1 : -1;
  // One full turn, ending on the starting row itself: a sheet with one
  // editable property tabs onto that property again.
  for (int32_t n = 1; n <= rows; ++n) {
    const int32_t row = ((from + step * n) % rows + rows) % rows;
    if (fGrid()->RowHeight(row) == 0) continue;
    const ObjectRef object = GetRowObject(row);
    if (!IsProperty(object.get())) continue;
    if (!static_cast<const TProperty&>(*object).ReadOnly()) return row;
  }
  return -1;
}

void TPropertySheet::TabKey(int16_t shift) {
  if (settings_.requiresEnter && editDirty_) {
    container_->Beep();
    return;
  }
  if (editDirty_ && !popupOpen_) {
    const uint32_t errorsBefore = editErrorsRaised_;
    CommitEditorText();
    // A vetoed or refused text keeps the row, so it can be mended.
    if (editDirty_ || editErrorsRaised_ != errorsBefore) return;
  }
  // The only editable property tabs onto itself: its editor opens again.
  MoveToRow(NextEditableRow((shift & kShiftMask) == 0));
}

}  // namespace propsheet

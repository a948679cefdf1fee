// Tool tips: the grid shows the tool tip text of the row under the pointer.
// It is written only when that row changes, not on every move.
#include "model/categories.h"
#include "model/category.h"
#include "model/property.h"
#include "platform/system/container.h"
#include "platform/grid/grid.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::fGrid_MouseMove() {
  // Leaving the splitter band for the grid ends its sizing pointer.
  ControlSurface& surface = container_->Surface();
  if (surface.MousePointer() == kPointerSizeNS) surface.SetMousePointer(kPointerDefault);
  if (categories_->Count() == 0 || !settings_.showToolTips) return;
  const int32_t row = fGrid()->MouseRow();
  if (row == lastToolTipRow_) return;
  lastToolTipRow_ = row;
  const ObjectRef object = GetRowObject(row);
  if (auto property = std::dynamic_pointer_cast<TProperty>(object)) {
    fGrid()->SetToolTipText(property->TooltipText());
  } else if (auto category = std::dynamic_pointer_cast<TCategory>(object)) {
    fGrid()->SetToolTipText(category->TooltipText());
  }
}

}  // namespace propsheet

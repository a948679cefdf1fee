// Closing the open pop-up editor.
#include "platform/controls/control.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::CloseDropDown() {
  if (CurrentPopup && CurrentPopup->Visible()) CurrentPopup->SetVisible(false);
  PopupOpen = false;
}

}  // namespace propsheet

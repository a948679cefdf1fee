// Closing the open pop-up editor, until the editors' own topic takes it over.
#include "platform/control.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::CloseDropDown() {
  if (CurrentPopup && CurrentPopup->Visible()) CurrentPopup->SetVisible(false);
  PopupOpen = false;
}

}  // namespace propsheet

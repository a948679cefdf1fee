// Working on a property's list values without opening its list.
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::GetNextVisibleRowValue() {
  // Commits the list value after the one the editor shows. The list editors
  // that step and choose entries are not part of the sheet yet: nothing is
  // committed.
}

void TPropertySheet::TypeAhead(int32_t /*keyAscii*/) {
  // Shows the first list entry whose caption starts with the typed letter.
  // Until the list editors are part of the sheet the letter chooses nothing.
}

}  // namespace propsheet

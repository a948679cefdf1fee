#pragma once
// mDialogHook: the one slot that routes the dialogs' hook calls to the
// GCommonDialog object that is showing a hooked dialog. The slot does not
// keep the object alive; an object clears it when it ends.
#include <cstdint>

#include "platform/system/dialog_records.h"

namespace propsheet {

class GCommonDialog;

namespace mDialogHook {

// The object in the slot, or null.
GCommonDialog* Registered();
// Puts an object (or null) in the slot and returns the one it held.
GCommonDialog* Register(GCommonDialog* dialog);
// Empties the slot when it holds this object.
void Forget(const GCommonDialog* dialog);

// The hook procedure every dialog installs: passes the call to the object in
// the slot, 0 with the slot empty.
intptr_t HookProcedure(WindowHandle hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

}  // namespace mDialogHook
}  // namespace propsheet

/*
 * Holds the registered object in a function-local static and looks it up anew at each hook call;
 * Register hands back the former object so that a caller can restore it.
 */
#include "dialogs/dialog_hook.h"

#include "dialogs/g_common_dialog.h"

namespace propsheet::mDialogHook {

namespace {
GCommonDialog*& Slot() {
  static GCommonDialog* registered = nullptr;
  return registered;
}
}  // namespace

GCommonDialog* Registered() { return Slot(); }

GCommonDialog* Register(GCommonDialog* dialog) {
  GCommonDialog* previous = Slot();
  Slot() = dialog;
  return previous;
}

void Forget(const GCommonDialog* dialog) {
  // Another object may have taken the slot since; it must stay.
  if (Slot() == dialog) Slot() = nullptr;
}

intptr_t HookProcedure(WindowHandle hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  GCommonDialog* dialog = Slot();
  return dialog ? dialog->DialogHook(hDlg, msg, wParam, lParam) : 0;
}

}  // namespace propsheet::mDialogHook

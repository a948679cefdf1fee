// cCommonDialog: placing a dialog from its hook.
#include "dialogs/common_dialog.h"
#include "platform/system/dialog_backend.h"

namespace propsheet {

WindowHandle cCommonDialog::DialogWindow(WindowHandle hDlg) const {
  if (!fileDialog_) return hDlg;
  // A file dialog's hook window is a child of the real dialog.
  const WindowHandle parent = Dialogs().ParentOf(hDlg);
  return parent ? parent : hDlg;
}

void cCommonDialog::CentreDialog(WindowHandle hDlg, WindowHandle centreTo) const {
  DialogBackend& windows = Dialogs();
  PixelRect reference;
  if (centreTo != 0) {
    windows.WindowRect(centreTo, reference);
  } else if (!windows.WorkArea(reference)) {
    reference = windows.ScreenRect();
  }
  if (reference.right <= 0 || reference.bottom <= 0) return;
  const WindowHandle target = DialogWindow(hDlg);
  PixelRect dialog;
  if (!windows.WindowRect(target, dialog)) return;
  // Half the spare space goes on each side: a dialog 300 wide on a reference from 100 to 900
  // starts at 100 + 500 / 2 = 350. A dialog wider than the reference makes the spare space
  // negative and overhangs both sides.
  const int left = reference.left + (reference.Width() - dialog.Width()) / 2;
  const int top = reference.top + (reference.Height() - dialog.Height()) / 2;
  windows.MoveWindow(target, {left, top, left + dialog.Width(), top + dialog.Height()});
}

// For a file dialog the numbers describe the real dialog, not the hook window passed in; lW and lH
// are sizes, not edges.
void cCommonDialog::GetDialogSize(WindowHandle hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH) const {
  PixelRect dialog;
  Dialogs().WindowRect(DialogWindow(hDlg), dialog);
  lL = dialog.left;
  lT = dialog.top;
  lW = dialog.Width();
  lH = dialog.Height();
}

}  // namespace propsheet

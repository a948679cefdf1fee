#pragma once
// What a hooked dialog tells its owner while it is on screen. cCommonDialog
// is the sink the dialog services call; a host may give its own.
#include <cstdint>

#include "platform/system/window.h"

namespace propsheet {

class CommonDialogEvents {
 public:
  virtual ~CommonDialogEvents() = default;
  virtual int32_t InitDialog(WindowHandle hDlg) = 0;
  virtual int32_t FileChange(WindowHandle hDlg) = 0;
  virtual int32_t FolderChange(WindowHandle hDlg) = 0;
  virtual int32_t TypeChange(WindowHandle hDlg) = 0;
  // False keeps the file dialog open after the user pressed OK.
  virtual bool ConfirmOK() = 0;
  virtual int32_t DialogClose() = 0;
  virtual int32_t WMCommand(WindowHandle hDlg, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace propsheet

#pragma once
// cCommonDialog: the common dialogs as an object with a property per option
// and a show method per dialog. A cancelled dialog raises 20001 when
// CancelError asks for it; a dialog that failed raises eeBaseCommonDialog OR
// the extended error code. While a hooked dialog (HookDialog) is on screen
// its notifications arrive as the events below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_events.h"
#include "dialogs/g_common_dialog.h"
#include "platform/base/event.h"
#include "platform/base/object.h"
#include "platform/system/font.h"

namespace propsheet {

inline constexpr int32_t kErrUserCancelled = 20001;
inline constexpr int32_t kErrInvalidHelpCommand = 13705;
// The source that the dialog errors name.
inline constexpr const char* kCommonDialogSource = "propsheet.cCommonDialog";

class cCommonDialog : public propsheet::Object, public CommonDialogEvents {
 public:
  cCommonDialog();
  ~cCommonDialog() override;
  std::string TypeName() const override { return "cCommonDialog"; }

  // ---- Options: plain stored values ------------------------------------------
  bool CancelError = false;
  std::string Filename;
  std::string FileTitle;
  std::string Filter;
  int32_t FilterIndex = 1;
  std::string InitDir;
  std::string DefaultExt;
  std::string DialogTitle;
  int32_t flags = 0;
  int32_t hwnd = 0;
  int32_t Color = 0;
  int32_t FontColor = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Copies = 0;
  int32_t FromPage = 0;
  int32_t ToPage = 0;
  intptr_t hDC = 0;  // the print dialog's device context
  std::shared_ptr<PrinterTarget> Object;
  int16_t PrinterDefault = 0;
  int32_t MaxFileSize = 0;
  std::string HelpFile;
  int32_t HelpCommand = 0;  // EShowHelpCommands
  std::string HelpContext;
  std::string HelpKey;
  bool HookDialog = false;
  int32_t hInstance = 0;
  int32_t TemplateName = 0;

  // ---- Options kept elsewhere ---------------------------------------------------
  // Custom colour slot i (0 to 15) of this object's colour chooser.
  int32_t CustomColor(int32_t i);
  void SetCustomColor(int32_t i, int32_t color);
  // The font the font dialog starts from and fills; made on first use.
  const FontRef& GetFont();
  void SetFont(FontRef font);
  std::string FontName();
  void SetFontName(const std::string& name);
  // Whole points, rounded to the nearest (a half to even).
  int32_t FontSize();
  void SetFontSize(int32_t points);
  bool FontBold();
  void SetFontBold(bool bold);
  bool FontItalic();
  void SetFontItalic(bool italic);
  bool FontUnderline();
  void SetFontUnderline(bool underline);
  bool FontStrikethru();
  void SetFontStrikethru(bool strikethru);

  // ---- Dialogs ----------------------------------------------------------------
  void ShowOpen();
  void ShowSave();
  void ShowColor();
  void ShowFont();
  // Raises nothing on cancel.
  void ShowPrinter();
  // HELP_MULTIKEY and HELP_SETWINPOS are refused with 13705; a viewer that
  // fails raises the system's error code and text.
  void ShowHelp();
  void SetHelpPosition(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t eWindowType);

  // Splits Filename after a multiple selection into the folder and the
  // names (in order; iFileCount of them). A single name is split at its
  // last path separator.
  void ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles, int32_t& iFileCount) const;
  // Centres a dialog on a window (0: on the desktop's work area), typically
  // from InitDialog; GetDialogSize reads the place of the same window.
  void CentreDialog(WindowHandle hDlg, WindowHandle centreTo = 0) const;
  void GetDialogSize(WindowHandle hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH) const;

  // Dialog templates from a library are not loaded: a library found by name
  // would run code from the search path. hInstance stays 0, as after a
  // failed load.
  void cdLoadLibrary(const std::string& DllName);
  void cdFreeLibrary();

  // ---- Events, raised while a hooked dialog is on screen ----------------------
  struct EventList {
    Event<WindowHandle> InitDialog;
    Event<WindowHandle> FileChange;
    Event<WindowHandle> FolderChange;
    Event<bool&> DialogOK;  // set the flag to keep the file dialog open
    Event<WindowHandle> TypeChange;
    Event<> DialogClose;
    Event<WindowHandle, uintptr_t, intptr_t> WMCommand;
  } Events;

  // The event sink that GCommonDialog calls; each raises its event.
  int32_t InitDialog(WindowHandle hDlg) override;
  int32_t FileChange(WindowHandle hDlg) override;
  int32_t FolderChange(WindowHandle hDlg) override;
  int32_t TypeChange(WindowHandle hDlg) override;
  bool ConfirmOK() override;
  int32_t DialogClose() override;
  int32_t WMCommand(WindowHandle hDlg, uintptr_t wParam, intptr_t lParam) override;

 private:
  GCommonDialog& Dialog();
  // After a dialog returned false: the failure or, when asked for, the cancel.
  void ReportCancelOrFailure();
  void ShowFileDialog(bool save);
  // What every dialog's arguments take from this object: the owner, the
  // flags, the hook and this object as the event sink.
  template <class Args>
  void FillShared(Args& args);
  // The window CentreDialog moves: the real dialog of a file dialog's hook window.
  WindowHandle DialogWindow(WindowHandle hDlg) const;

  std::unique_ptr<GCommonDialog> dialog_;
  FontRef font_;
  bool fileDialog_ = false;
};

}  // namespace propsheet

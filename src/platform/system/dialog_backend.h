#pragma once
// The platform side of the common dialogs, the folder browser and the help
// viewer. The dialog services fill a record and hand it to the back end of the
// process; the back end shows the dialog and answers in the record.
//
// Every dialog call returns 1 when the user accepted, 0 when the user
// cancelled or the dialog could not be shown, and any other value when it
// failed; after a call that did not return 1, CommDlgExtendedError says why (0
// for a plain cancel). The public calls check each record before a back end
// sees it (its size, its buffers against their stated sizes) and check the
// back end's answer against the buffers it was given: a record or an answer
// that does not fit fails the call with the matching extended error.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/dialog_records.h"

namespace propsheet {

// Extended error codes the checks report.
inline constexpr uint32_t kCdErrStructSize = 0x0001;
inline constexpr uint32_t kCdErrInitialization = 0x0002;
inline constexpr uint32_t kFnErrBufferTooSmall = 0x3003;

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;

  int32_t GetOpenFileName(OpenFileRecord& record);
  int32_t GetSaveFileName(OpenFileRecord& record);
  int32_t ChooseColor(ChooseColorRecord& record);
  int32_t ChooseFont(ChooseFontRecord& record);
  int32_t PrintDlg(PrintDialogRecord& record);
  int32_t PageSetupDlg(PageSetupRecord& record);
  // The extended error of the last dialog call (0 when it was accepted or
  // cancelled).
  uint32_t CommDlgExtendedError() const { return extendedError_; }

  // The display title of a path written into a buffer of bufferSize
  // characters: 0 when done, the size needed when the buffer is too small, a
  // negative value for a path that has no title.
  virtual int16_t GetFileTitle(const std::string& path, std::string& title, uint16_t bufferSize);

  // The folder browser: the item the user chose, or 0 on cancel. The items
  // it returns are released with FreeFolderItem.
  virtual FolderItemId BrowseForFolder(const BrowseInfoRecord& record) = 0;
  // The file-system path of an item; false for an item that has none.
  virtual bool GetPathFromItem(FolderItemId item, std::string& path) = 0;
  virtual void FreeFolderItem(FolderItemId item) { (void)item; }

  // The help viewer: true when it took the command. `data` is the command's
  // argument (for kHelpSetWinPos the address of a HelpWindowRecord).
  virtual bool WinHelp(WindowHandle owner, const std::string& helpFile, uint32_t command, uintptr_t data) = 0;
  // The last system error code and the system's text for a code.
  virtual uint32_t LastSystemError() const { return 0; }
  virtual std::string SystemErrorText(uint32_t code) const;

  // The default printer's device context, 0 when there is no printer; a
  // context that is handed out is given back with ReleasePrinterDC.
  virtual intptr_t DefaultPrinterDC() { return 0; }
  virtual void ReleasePrinterDC(intptr_t dc) { (void)dc; }
  // Screen twips per pixel, vertically.
  virtual double TwipsPerPixelY() const { return 15; }

  // Dialog windows, for centring a dialog from its hook: the parent of a
  // window (0 for none), a window's screen rectangle, the desktop's work
  // area, the whole screen and moving a window.
  virtual WindowHandle ParentOf(WindowHandle window) const { (void)window; return 0; }
  virtual bool WindowRect(WindowHandle window, PixelRect& rect) const;
  virtual bool WorkArea(PixelRect& rect) const { (void)rect; return false; }
  virtual PixelRect ScreenRect() const { return {0, 0, 1024, 768}; }
  virtual void MoveWindow(WindowHandle window, const PixelRect& rect) { (void)window, (void)rect; }

 protected:
  virtual int32_t ShowOpenFile(OpenFileRecord& record) = 0;
  virtual int32_t ShowSaveFile(OpenFileRecord& record) = 0;
  virtual int32_t ShowColor(ChooseColorRecord& record) = 0;
  virtual int32_t ShowFont(ChooseFontRecord& record) = 0;
  virtual int32_t ShowPrint(PrintDialogRecord& record) = 0;
  virtual int32_t ShowPageSetup(PageSetupRecord& record) = 0;
  // A back end that fails a call says why.
  void SetExtendedError(uint32_t code) { extendedError_ = code; }

 private:
  int32_t ShowFileDialog(OpenFileRecord& record, bool save);
  int32_t Finish(int32_t result);

  uint32_t extendedError_ = 0;
};

// The back end of the process. Until one is installed, every dialog is one
// that cannot be shown (it returns 0) and the folder browser cancels.
DialogBackend& Dialogs();
// Installs a back end (null: the one that shows nothing) and returns the one
// it replaces.
std::shared_ptr<DialogBackend> SetDialogBackend(std::shared_ptr<DialogBackend> backend);

// Installs a back end for a scope and puts the previous one back after it.
class ScopedDialogBackend {
 public:
  explicit ScopedDialogBackend(std::shared_ptr<DialogBackend> backend)
      : previous_(SetDialogBackend(std::move(backend))) {}
  ~ScopedDialogBackend() { SetDialogBackend(std::move(previous_)); }
  ScopedDialogBackend(const ScopedDialogBackend&) = delete;
  ScopedDialogBackend& operator=(const ScopedDialogBackend&) = delete;

 private:
  std::shared_ptr<DialogBackend> previous_;
};

}  // namespace propsheet

#pragma once
// A dialog back end without a screen, for tests and for hosts that answer the
// dialogs themselves: it records every record it was given and answers as
// told. A dialog without an answer is cancelled.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/dialog_backend.h"

namespace propsheet {

class ScriptedDialogBackend : public DialogBackend {
 public:
  // The answers: each edits the record it gets and returns the dialog's
  // result. They may call the record's hook (SendHook, SendNotify).
  std::function<int32_t(OpenFileRecord&)> onOpen;
  std::function<int32_t(OpenFileRecord&)> onSave;
  std::function<int32_t(ChooseColorRecord&)> onColor;
  std::function<int32_t(ChooseFontRecord&)> onFont;
  std::function<int32_t(PrintDialogRecord&)> onPrint;
  std::function<int32_t(PageSetupRecord&)> onPageSetup;

  // What the dialogs were given, as they were given it.
  std::vector<OpenFileRecord> opens;
  std::vector<OpenFileRecord> saves;
  std::vector<ChooseColorRecord> colors;
  std::vector<ChooseFontRecord> fonts;
  std::vector<LogFontRecord> fontLogFonts;
  std::vector<PrintDialogRecord> prints;
  std::vector<PageSetupRecord> pageSetups;

  // A failure: sets the extended error and returns `result` for the answer.
  int32_t FailWith(uint32_t extendedError, int32_t result = 0) {
    SetExtendedError(extendedError);
    return result;
  }
  // The hook's answer to a message, or 0 without a hook.
  static intptr_t SendHook(DialogHookProc hook, WindowHandle hDlg, uint32_t msg, uintptr_t wParam = 0,
                           intptr_t lParam = 0);
  // A file dialog notification; the message result the hook left in `result`.
  static intptr_t SendNotify(DialogHookProc hook, WindowHandle hDlg, int32_t code, intptr_t* result = nullptr);

  // Folder browser: items of its tree (a path, or none for an item outside
  // the file system); the selections the user moves through once the browser
  // is up, then the item chosen (0: cancel).
  FolderItemId AddFolderItem(std::optional<std::string> path);
  std::vector<FolderItemId> folderSelections;
  FolderItemId folderChoice = 0;
  std::vector<BrowseInfoRecord> browses;
  std::vector<std::string> folderSelectionsSet;  // paths the browser was asked to open on
  std::vector<std::string> statusTexts;
  std::vector<FolderItemId> freedItems;

  // Help viewer.
  struct HelpCall {
    WindowHandle owner;
    std::string file;
    uint32_t command;
    uintptr_t data;
    std::optional<HelpWindowRecord> window;  // read from data for kHelpSetWinPos
  };
  std::vector<HelpCall> helpCalls;
  bool helpAccepts = true;
  uint32_t systemError = 0;
  std::string systemErrorText = "The system cannot find the file specified.";

  // Printer: the device context handed out (0: no printer) and those given back.
  intptr_t printerDC = 0;
  std::vector<intptr_t> releasedDCs;
  double twipsPerPixelY = 15;

  // Dialog windows.
  std::map<WindowHandle, PixelRect> windowRects;
  std::map<WindowHandle, WindowHandle> windowParents;
  std::optional<PixelRect> workArea;
  PixelRect screen{0, 0, 1024, 768};
  std::vector<std::pair<WindowHandle, PixelRect>> moves;

  FolderItemId BrowseForFolder(const BrowseInfoRecord& record) override;
  bool GetPathFromItem(FolderItemId item, std::string& path) override;
  void FreeFolderItem(FolderItemId item) override { freedItems.push_back(item); }
  bool WinHelp(WindowHandle owner, const std::string& helpFile, uint32_t command, uintptr_t data) override;
  uint32_t LastSystemError() const override { return systemError; }
  std::string SystemErrorText(uint32_t) const override { return systemErrorText; }
  intptr_t DefaultPrinterDC() override { return printerDC; }
  void ReleasePrinterDC(intptr_t dc) override { releasedDCs.push_back(dc); }
  double TwipsPerPixelY() const override { return twipsPerPixelY; }
  WindowHandle ParentOf(WindowHandle window) const override;
  bool WindowRect(WindowHandle window, PixelRect& rect) const override;
  bool WorkArea(PixelRect& rect) const override;
  PixelRect ScreenRect() const override { return screen; }
  void MoveWindow(WindowHandle window, const PixelRect& rect) override;

 protected:
  int32_t ShowOpenFile(OpenFileRecord& record) override;
  int32_t ShowSaveFile(OpenFileRecord& record) override;
  int32_t ShowColor(ChooseColorRecord& record) override;
  int32_t ShowFont(ChooseFontRecord& record) override;
  int32_t ShowPrint(PrintDialogRecord& record) override;
  int32_t ShowPageSetup(PageSetupRecord& record) override;

 private:
  class RecordingBrowser;
  std::map<FolderItemId, std::optional<std::string>> folderItems_;
  FolderItemId lastItem_ = 0;
};

}  // namespace propsheet

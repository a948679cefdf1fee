/*
 * Plays the part of the screen dialogs: each Show method saves a copy of the record it gets, then
 * lets the matching callback edit the record and choose the result. The folder browser, help and
 * window calls work from public fields that the host fills in beforehand and inspects afterwards.
 */
#include "platform/system/scripted_dialog_backend.h"

#include <cstring>

namespace propsheet {

namespace {

// Records what the dialog was given, then answers as told (a cancel without an answer).
template <class Record>
int32_t Answer(const std::function<int32_t(Record&)>& answer, std::vector<Record>& given, Record& record) {
  // Copied before the answer runs, so the list shows what the caller passed in and not the
  // answer's edits.
  given.push_back(record);
  return answer ? answer(record) : 0;
}

}  // namespace

intptr_t ScriptedDialogBackend::SendHook(DialogHookProc hook, WindowHandle hDlg, uint32_t msg, uintptr_t wParam,
                                         intptr_t lParam) {
  return hook ? hook(hDlg, msg, wParam, lParam) : 0;
}

intptr_t ScriptedDialogBackend::SendNotify(DialogHookProc hook, WindowHandle hDlg, int32_t code, intptr_t* result) {
  // Lives on this stack frame, so the hook may use the address in lParam only during the call.
  // Without a hook, result receives 0.
  DialogNotification notification{code, 0};
  const intptr_t answer = SendHook(hook, hDlg, kWmNotify, 0, reinterpret_cast<intptr_t>(&notification));
  if (result) *result = notification.result;
  return answer;
}

int32_t ScriptedDialogBackend::ShowOpenFile(OpenFileRecord& record) {
  return Answer(onOpen, opens, record);
}

int32_t ScriptedDialogBackend::ShowSaveFile(OpenFileRecord& record) {
  return Answer(onSave, saves, record);
}

int32_t ScriptedDialogBackend::ShowColor(ChooseColorRecord& record) {
  return Answer(onColor, colors, record);
}

int32_t ScriptedDialogBackend::ShowFont(ChooseFontRecord& record) {
  // The record only points to its font, which the answer may overwrite, so the font is copied
  // separately beforehand; lpLogFont must not be null.
  fontLogFonts.push_back(*record.lpLogFont);
  return Answer(onFont, fonts, record);
}

int32_t ScriptedDialogBackend::ShowPrint(PrintDialogRecord& record) {
  return Answer(onPrint, prints, record);
}

int32_t ScriptedDialogBackend::ShowPageSetup(PageSetupRecord& record) {
  return Answer(onPageSetup, pageSetups, record);
}

FolderItemId ScriptedDialogBackend::AddFolderItem(std::optional<std::string> path) {
  // Incrementing first makes the first id 1, which keeps 0 free to mean a cancel.
  folderItems_[++lastItem_] = std::move(path);
  return lastItem_;
}

class ScriptedDialogBackend::RecordingBrowser final : public FolderBrowserWindow {
 public:
  explicit RecordingBrowser(ScriptedDialogBackend& backend) : backend_(backend) {}
  void SetSelection(const std::string& path) override { backend_.folderSelectionsSet.push_back(path); }
  void SetStatusText(const std::string& text) override { backend_.statusTexts.push_back(text); }

 private:
  ScriptedDialogBackend& backend_;
};

FolderItemId ScriptedDialogBackend::BrowseForFolder(const BrowseInfoRecord& record) {
  browses.push_back(record);
  RecordingBrowser browser(*this);
  if (record.lpfn) {
    // Initialization is reported before the selections, so the callback can set up the browser
    // first; without a callback the selections are skipped.
    record.lpfn(browser, kBffmInitialized, 0, record.lParam);
    for (FolderItemId item : folderSelections) record.lpfn(browser, kBffmSelChanged, item, record.lParam);
  }
  return folderChoice;
}

bool ScriptedDialogBackend::GetPathFromItem(FolderItemId item, std::string& path) {
  const auto found = folderItems_.find(item);
  // An unknown item and one without a path both return false and leave path unchanged.
  if (found == folderItems_.end() || !found->second) return false;
  path = *found->second;
  return true;
}

bool ScriptedDialogBackend::WinHelp(WindowHandle owner, const std::string& helpFile, uint32_t command,
                                    uintptr_t data) {
  HelpCall call{owner, helpFile, command, data, std::nullopt};
  if (command == kHelpSetWinPos && data != 0) {
    HelpWindowRecord window;
    // Here data is an address, so the bytes are copied now; the recorded number alone would not
    // preserve them.
    std::memcpy(static_cast<void*>(&window), reinterpret_cast<const void*>(data), kHelpWindowRecordSize);
    call.window = window;
  }
  helpCalls.push_back(call);
  return helpAccepts;
}

WindowHandle ScriptedDialogBackend::ParentOf(WindowHandle window) const {
  const auto found = windowParents.find(window);
  return found == windowParents.end() ? 0 : found->second;
}

bool ScriptedDialogBackend::WindowRect(WindowHandle window, PixelRect& rect) const {
  const auto found = windowRects.find(window);
  if (found == windowRects.end()) return false;
  rect = found->second;
  return true;
}

bool ScriptedDialogBackend::WorkArea(PixelRect& rect) const {
  if (!workArea) return false;
  rect = *workArea;
  return true;
}

void ScriptedDialogBackend::MoveWindow(WindowHandle window, const PixelRect& rect) {
  moves.emplace_back(window, rect);
  // Later WindowRect calls then report the new position, even for a window that had no rectangle
  // before.
  windowRects[window] = rect;
}

}  // namespace propsheet

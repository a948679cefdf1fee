#include "dialogs/folder_browser.h"

#include <algorithm>
#include <utility>

#include "platform/system/dialog_backend.h"

namespace propsheet {

namespace {

// The folder the browser opens on, kept from the call until its
// initialisation notice.
std::string& InitialPath() {
  static std::string path;
  return path;
}

int32_t BrowserNotice(FolderBrowserWindow& browser, uint32_t msg, FolderItemId item, intptr_t) {
  // A failure inside the notice only leaves the browser as it is.
  try {
    if (msg == kBffmInitialized) {
      browser.SetSelection(InitialPath());
    } else if (msg == kBffmSelChanged) {
      // The item belongs to the browser: it is not released here.
      std::string path;
      if (Dialogs().GetPathFromItem(item, path)) browser.SetStatusText(path);
    }
  } catch (...) {
  }
  return 0;
}

// An item the browser handed out, released with the platform's allocator.
class ChosenItem {
 public:
  explicit ChosenItem(FolderItemId item) : item_(item) {}
  ~ChosenItem() {
    if (item_) Dialogs().FreeFolderItem(item_);
  }
  ChosenItem(const ChosenItem&) = delete;
  ChosenItem& operator=(const ChosenItem&) = delete;
  FolderItemId Get() const { return item_; }

 private:
  FolderItemId item_;
};

}  // namespace

bool ShowFolderBrowser(int32_t Owner, const std::string& Prompt, std::string& Path) {
  InitialPath() = Path;
  BrowseInfoRecord record;
  record.hwndOwner = static_cast<WindowHandle>(Owner);
  record.lpszTitle = Prompt;
  record.ulFlags = kBifReturnOnlyFsDirs | kBifDontGoBelowDomain | kBifStatusText;
  record.lpfn = BrowserNotice;

  const ChosenItem chosen(Dialogs().BrowseForFolder(record));
  if (!chosen.Get()) return false;
  std::string path;
  if (!Dialogs().GetPathFromItem(chosen.Get(), path)) return false;
  // Cut before the check: a path that starts with its NUL names no folder.
  path.resize(std::min(path.size(), path.find('\0')));
  if (path.empty()) return false;
  Path = std::move(path);
  return true;
}

}  // namespace propsheet

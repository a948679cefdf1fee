// ShowFolderBrowser with any owner, prompt and start path, against a browser
// whose tree holds items with paths (NULs and any bytes included) and items
// outside the file system, that moves through any selections (unknown items
// among them) and ends on any item or a cancel. Invariants: the browser gets
// the prompt, the owner and bits 7, opens on the start path and shows the
// path of every selected item that has one, in order; a true answer puts the
// chosen item's path, cut at its first NUL, into Path and it is never empty;
// a false one leaves Path as it was; the chosen item is released once and no
// selection item is.
#include <optional>
#include <vector>

#include "dialogs/folder_browser.h"
#include "fuzz_support.h"
#include "platform/system/dialog_backend.h"
#include "platform/system/scripted_dialog_backend.h"

using namespace propsheet;
using namespace propsheet::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  auto backend = std::make_shared<ScriptedDialogBackend>();
  ScopedDialogBackend scope(backend);
  const auto owner = static_cast<int32_t>(in.U32());
  const std::string prompt = in.Text(in.Bool() ? 4000 : 60);
  const std::string start = in.Text(in.Bool() ? 4000 : 60);

  std::vector<std::optional<std::string>> paths;
  for (uint32_t n = in.Below(6); n > 0; --n) {
    if (in.Byte() % 4 == 0) {
      paths.emplace_back(std::nullopt);
    } else {
      std::string path = in.Text(300);
      if (in.Byte() % 4 == 0) path.insert(in.Below(static_cast<uint32_t>(path.size()) + 1), 1 + in.Below(3), '\0');
      paths.emplace_back(path);
    }
    backend->AddFolderItem(paths.back());
  }
  // Ids 1 to the item count name items; the rest name none.
  const auto anyItem = [&] { return static_cast<FolderItemId>(in.Below(static_cast<uint32_t>(paths.size()) + 3)); };
  for (uint32_t n = in.Below(6); n > 0; --n) backend->folderSelections.push_back(anyItem());
  backend->folderChoice = anyItem();
  const auto pathOf = [&](FolderItemId id) -> std::optional<std::string> {
    return id >= 1 && id <= paths.size() ? paths[id - 1] : std::nullopt;
  };

  std::string path = start;
  const bool chose = ShowFolderBrowser(owner, prompt, path);
  const std::string call = "ShowFolderBrowser from " + Quoted(start.substr(0, 60)) + " choosing item " +
                           std::to_string(backend->folderChoice);

  FUZZ_CHECK(backend->browses.size() == 1, call + ": shown " + std::to_string(backend->browses.size()) + " times");
  const BrowseInfoRecord& record = backend->browses[0];
  FUZZ_CHECK(record.hwndOwner == static_cast<WindowHandle>(owner) && record.lpszTitle == prompt &&
                 record.ulFlags == 7 && record.pidlRoot == 0,
             call + ": the browse record");
  FUZZ_CHECK(backend->folderSelectionsSet == std::vector<std::string>{start}, call + ": did not open on the start path");
  std::vector<std::string> shown;
  for (FolderItemId item : backend->folderSelections)
    if (const auto p = pathOf(item)) shown.push_back(*p);
  FUZZ_CHECK(backend->statusTexts == shown, call + ": the status line did not follow the selection");
  const std::vector<FolderItemId> freed =
      backend->folderChoice ? std::vector<FolderItemId>{backend->folderChoice} : std::vector<FolderItemId>{};
  FUZZ_CHECK(backend->freedItems == freed, call + ": items released");

  const std::optional<std::string> chosen = pathOf(backend->folderChoice);
  const std::string cut = chosen ? chosen->substr(0, chosen->find('\0')) : "";
  if (chose) {
    FUZZ_CHECK(!path.empty() && path == cut, call + ": answered " + Quoted(path));
  } else {
    FUZZ_CHECK(path == start, call + ": Path changed by a false answer");
    FUZZ_CHECK(cut.empty(), call + ": a folder with a path was refused");
  }
  return 0;
}

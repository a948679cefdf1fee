/*
 * Checks dialog records, passes those that hold up to the Show methods a back end overrides, and
 * keeps the one back end the process uses. Each public dialog call clears the extended error and
 * tests the record first, so a refused record never reaches a back end. Only the file dialogs have
 * their answers measured against the caller's buffers afterwards. Callers get the back end from
 * Dialogs, and SetDialogBackend swaps it.
 */
#include "platform/system/dialog_backend.h"

#include <algorithm>
#include <utility>

namespace propsheet {

namespace {

constexpr int32_t kOfnAllowMultiSelect = 0x200;

// A buffer the caller made: exactly its stated size, ending in a NUL.
bool IsBuffer(const std::string& buffer, uint32_t size) {
  // Size 0 has to be settled before back(), which is undefined on an empty string.
  return buffer.size() == size && (size == 0 || buffer.back() == '\0');
}

// Pads a back end's answer to its buffer: false when the text and the NULs
// that end it do not fit.
bool FitBuffer(std::string& text, uint32_t size, size_t terminators) {
  // Only the NULs at the end are dropped, so those between the names of a multiple selection stay.
  // "a.txt" has length 5: with one terminator it fits a buffer of 8 and is padded to it, but a
  // buffer of 5 is refused.
  const size_t end = text.find_last_not_of('\0');
  const size_t length = end == std::string::npos ? 0 : end + 1;
  if (length + terminators > size) return false;
  text.resize(length);
  text.resize(size, '\0');
  return true;
}

class NoDialogs final : public DialogBackend {
 public:
  FolderItemId BrowseForFolder(const BrowseInfoRecord&) override { return 0; }
  bool GetPathFromItem(FolderItemId, std::string&) override { return false; }
  bool WinHelp(WindowHandle, const std::string&, uint32_t, uintptr_t) override { return false; }

 protected:
  int32_t ShowOpenFile(OpenFileRecord&) override { return 0; }
  int32_t ShowSaveFile(OpenFileRecord&) override { return 0; }
  int32_t ShowColor(ChooseColorRecord&) override { return 0; }
  int32_t ShowFont(ChooseFontRecord&) override { return 0; }
  int32_t ShowPrint(PrintDialogRecord&) override { return 0; }
  int32_t ShowPageSetup(PageSetupRecord&) override { return 0; }
};

std::shared_ptr<DialogBackend>& Slot() {
  static std::shared_ptr<DialogBackend> backend = std::make_shared<NoDialogs>();
  return backend;
}

}  // namespace

int32_t DialogBackend::Finish(int32_t result) {
  // Acceptance wipes any code the back end set on the way; for other results the code stays
  // readable.
  if (result == 1) extendedError_ = 0;
  return result;
}

int32_t DialogBackend::ShowFileDialog(OpenFileRecord& record, bool save) {
  extendedError_ = 0;
  if (record.lStructSize != kOpenFileRecordSize) return SetExtendedError(kCdErrStructSize), 0;
  // The two NULs are built by count because a plain literal would be read as a C string, end at
  // its first NUL and match every filter.
  const bool filterEnded = record.lpstrFilter.empty() || record.lpstrFilter.ends_with(std::string(2, '\0'));
  // The path buffer must have room, while a title buffer of size 0 is allowed.
  if (!IsBuffer(record.lpstrFile, record.nMaxFile) || record.nMaxFile == 0 ||
      !IsBuffer(record.lpstrFileTitle, record.nMaxFileTitle) || !filterEnded) {
    return SetExtendedError(kCdErrInitialization), 0;
  }
  const int32_t result = save ? ShowSaveFile(record) : ShowOpenFile(record);
  if (result != 1) return result;
  // A multiple selection ends in two NULs, so a list of five characters needs a buffer of 7, not
  // 6.
  const size_t terminators = (record.Flags & kOfnAllowMultiSelect) ? 2 : 1;
  if (!FitBuffer(record.lpstrFile, record.nMaxFile, terminators) ||
      (record.nMaxFileTitle > 0 && !FitBuffer(record.lpstrFileTitle, record.nMaxFileTitle, 1))) {
    return SetExtendedError(kFnErrBufferTooSmall), 0;
  }
  return Finish(result);
}

int32_t DialogBackend::GetOpenFileName(OpenFileRecord& record) { return ShowFileDialog(record, false); }
int32_t DialogBackend::GetSaveFileName(OpenFileRecord& record) { return ShowFileDialog(record, true); }

int32_t DialogBackend::ChooseColor(ChooseColorRecord& record) {
  extendedError_ = 0;
  if (record.lStructSize != kChooseColorRecordSize) return SetExtendedError(kCdErrStructSize), 0;
  if (record.lpCustColors == nullptr) return SetExtendedError(kCdErrInitialization), 0;
  return Finish(ShowColor(record));
}

int32_t DialogBackend::ChooseFont(ChooseFontRecord& record) {
  extendedError_ = 0;
  if (record.lStructSize != kChooseFontRecordSize) return SetExtendedError(kCdErrStructSize), 0;
  if (record.lpLogFont == nullptr) return SetExtendedError(kCdErrInitialization), 0;
  return Finish(ShowFont(record));
}

int32_t DialogBackend::PrintDlg(PrintDialogRecord& record) {
  extendedError_ = 0;
  if (record.lStructSize != kPrintDialogRecordSize) return SetExtendedError(kCdErrStructSize), 0;
  return Finish(ShowPrint(record));
}

int32_t DialogBackend::PageSetupDlg(PageSetupRecord& record) {
  extendedError_ = 0;
  if (record.lStructSize != kPageSetupRecordSize) return SetExtendedError(kCdErrStructSize), 0;
  return Finish(ShowPageSetup(record));
}

int16_t DialogBackend::GetFileTitle(const std::string& path, std::string& title, uint16_t bufferSize) {
  // "C:a.txt" gives "a.txt"; a path that ends in a separator gives an empty name and so -1.
  const size_t cut = path.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty() || name.find_first_of("*?\"<>|") != std::string::npos) return -1;
  // The size counts the NUL, so "a.txt" needs 6. The cap keeps a long name from wrapping to a
  // negative result, which would mean no title.
  if (name.size() + 1 > bufferSize) return static_cast<int16_t>(std::min<size_t>(name.size() + 1, INT16_MAX));
  title = std::move(name);
  return 0;
}

std::string DialogBackend::SystemErrorText(uint32_t code) const {
  return code == 0 ? "The operation completed successfully." : "System error " + std::to_string(code) + ".";
}

bool DialogBackend::WindowRect(WindowHandle window, PixelRect& rect) const {
  (void)window, (void)rect;
  return false;
}

// No null check is needed, since SetDialogBackend puts a NoDialogs in place of null. The reference
// does not keep the back end alive across a swap.
DialogBackend& Dialogs() { return *Slot(); }

std::shared_ptr<DialogBackend> SetDialogBackend(std::shared_ptr<DialogBackend> backend) {
  if (!backend) backend = std::make_shared<NoDialogs>();
  return std::exchange(Slot(), std::move(backend));
}

}  // namespace propsheet

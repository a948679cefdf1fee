// cCommonDialog: the help viewer.
#include <cstring>

#include "dialogs/common_dialog.h"
#include "dialogs/dialog_enums.h"
#include "dialogs/memory.h"
#include "platform/base/errors.h"
#include "platform/system/dialog_backend.h"

namespace propsheet {

namespace {

// The first `count` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
  // Each outer round takes one lead byte and then its continuation bytes (10xxxxxx), so the cut
  // never falls inside a character. With count 1, the bytes C3 A9 21 give at = 2 and both bytes of
  // the first character are kept.
  size_t at = 0;
  for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
    do ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  }
  return text.substr(0, at);
}

}  // namespace

void cCommonDialog::ShowHelp() {
  // Both commands need a data block with the call, while ShowHelp passes 0 as data;
  // SetHelpPosition sends HELP_SETWINPOS with its record.
  if (HelpCommand == HELP_MULTIKEY || HelpCommand == HELP_SETWINPOS) {
    throw Error(kErrInvalidHelpCommand, "Invalid WinHelp Command Passed to ShowHelp function.", kCommonDialogSource);
  }
  DialogBackend& viewer = Dialogs();
  if (viewer.WinHelp(static_cast<WindowHandle>(hwnd), HelpFile, static_cast<uint32_t>(HelpCommand), 0)) return;
  const uint32_t code = viewer.LastSystemError();
  // A viewer that failed without a system error must not look like success.
  if (code == 0) throw Error(kErrInvalidCall, "The help viewer could not be started.", kCommonDialogSource);
  // The system's code becomes the error number, and its text is cut to 256 characters.
  throw Error(static_cast<int32_t>(code), FirstCharacters(viewer.SystemErrorText(code), 256), kCommonDialogSource);
}

void cCommonDialog::SetHelpPosition(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t eWindowType) {
  // The block belongs to this function: its destructor unlocks and frees it after WinHelp has
  // returned, so the address passed is good only during that call.
  cMemory block;
  if (!block.AllocateMemory(kHelpWindowRecordSize, GPTR)) return;
  void* at = block.Pointer();
  if (!at) return;
  const HelpWindowRecord record{kHelpWindowRecordSize, x, y, dx, dy, eWindowType, {0, 0}};
  std::memcpy(at, &record, kHelpWindowRecordSize);
  Dialogs().WinHelp(static_cast<WindowHandle>(hwnd), HelpFile, HELP_SETWINPOS, reinterpret_cast<uintptr_t>(at));
}

}  // namespace propsheet

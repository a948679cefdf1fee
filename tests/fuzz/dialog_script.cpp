/*
 * Plays one dialog from fuzz bytes. PickAnswer settles beforehand how the dialog ends. While it is
 * up, SendHookMessages drives the hook, HostHandlers reacts to the events, and Give passes the
 * ending to the back end. Afterwards ExpectShowError and DialogSession::Dropped judge the outcome.
 * Handlers and messages draw from one shared Bytes, so an added or moved read changes what the
 * later bytes of an existing input mean.
 */
#include "dialog_script.h"

#include "dialogs/dialog_enums.h"

namespace propsheet::fuzz {

std::string DialogAnswer::Describe() const {
  return "result " + std::to_string(result) + ", extended error " + std::to_string(extendedError);
}

DialogAnswer PickAnswer(Bytes& in) {
  static constexpr uint32_t kCodes[] = {kCdErrStructSize, kCdErrInitialization, FNERR_INVALIDFILENAME,
                                        kFnErrBufferTooSmall, PDERR_NODEFAULTPRN, CFERR_NOFONTS,
                                        CFERR_MAXLESSTHANMIN, 0xFFFF};
  const uint8_t pick = in.Byte();
  // Exhausted input reads as 0 and so accepts. Of the 256 picks, 160 accept, 40 cancel, 40 fail
  // with result 0 and the last 16 fail with another result.
  if (pick < 160) return {1, 0};
  if (pick < 200) return {0, 0};
  const uint32_t code = kCodes[pick % 8];
  if (pick < 240) return {0, code};
  // A pick of 241 gives -1 with kCodes[1], while 240 gives 2 with no extended error, which is
  // neither accepted nor cancelled.
  return {pick % 2 ? -1 : 2, pick % 3 ? code : 0};
}

int32_t Give(ScriptedDialogBackend& backend, const DialogAnswer& answer) {
  return answer.extendedError ? backend.FailWith(answer.extendedError, answer.result) : answer.result;
}

// The handlers capture this, and dialog_ refers to the caller's own pointer. This object must
// therefore outlive the events, and a reset in Act empties the caller's pointer.
HostHandlers::HostHandlers(Bytes& in, std::shared_ptr<cCommonDialog>& dialog) : in_(in), dialog_(dialog) {
  auto& events = dialog->Events;
  events.InitDialog.Connect([this](WindowHandle) { Act(); });
  events.FileChange.Connect([this](WindowHandle) { Act(); });
  events.FolderChange.Connect([this](WindowHandle) { Act(); });
  events.TypeChange.Connect([this](WindowHandle) { Act(); });
  events.DialogClose.Connect([this] { Act(); });
  events.WMCommand.Connect([this](WindowHandle, uintptr_t, intptr_t) { Act(); });
  events.DialogOK.Connect([this](bool& cancel) {
    keptOpen_ = false;
    // The choice is stored before Act, which may throw. After a drop no byte is read here.
    if (!dropped_ && in_.Byte() % 2) cancel = keptOpen_ = true;
    Act();
  });
}

void HostHandlers::Act() {
  // Once dropped, dialog_ is null, and the re-entry cases below would dereference it.
  if (dropped_) return;
  switch (in_.Byte() % 8) {
    case 0:
      raised_ = true;
      throw Error(kHostError, "The host refused", "Host");
    case 1:
      // The host lets go of the dialog while it is on screen.
      dropped_ = true;
      dialog_.reset();
      return;
    case 2:
      // Re-entry: options no dialog reads back, and reads of the ones it does.
      dialog_->HelpKey = in_.Text(64);
      dialog_->PrinterDefault = static_cast<int16_t>(in_.U16());
      (void)dialog_->CustomColor(static_cast<int32_t>(in_.Byte()) - 8);
      (void)dialog_->FontName();
      return;
    case 3:
      // Re-entry into a dialog that is refused before it shows.
      try {
        // The command is put back before the error travels on, so the refused call leaves the
        // host's setting unchanged.
        const int32_t command = dialog_->HelpCommand;
        dialog_->HelpCommand = HELP_SETWINPOS;
        try {
          dialog_->ShowHelp();
        } catch (...) {
          dialog_->HelpCommand = command;
          throw;
        }
      } catch (const Error& e) {
        // The expected refusal ends here without setting raised_, so the outer show is not excused
        // for raising.
        ExpectNumber(e, {kErrInvalidHelpCommand}, "ShowHelp from a handler");
      }
      return;
    default:
      return;
  }
}

bool DialogSession::Dropped(const HostHandlers& host, const std::string& call) const {
  if (!host.Dropped()) return false;
  // The weak pointer expires when the last owner is gone, so a leaked reference stops the run.
  FUZZ_CHECK(watch.expired(), call + ": the dropped dialog outlived the call");
  return true;
}

void ExpectShowError(const Error& e, const DialogAnswer& answer, const HostHandlers& host, bool cancelError,
                     const std::string& call) {
  // A handler's error comes first because it can interrupt a dialog whose answer would have been
  // accepted.
  if (host.Raised()) return ExpectNumber(e, {kHostError}, call);
  FUZZ_CHECK(!answer.Accepted(), call + ": an accepted dialog raised " + std::to_string(e.Number()));
  if (answer.Cancelled()) {
    ExpectNumber(e, {kErrUserCancelled}, call);
    FUZZ_CHECK(cancelError, call + ": 20001 without CancelError");
  } else {
    ExpectNumber(e, {answer.FailureNumber()}, call);
  }
}

// Takes eight bytes, two for each field in this order. The casts let negative settings through:
// 0xFFFF becomes -1.
void AnswerPrinterMode(Bytes& in, PrinterModeRecord& mode) {
  mode.copies = static_cast<int16_t>(in.U16());
  mode.orientation = static_cast<int16_t>(in.U16());
  mode.paperSize = static_cast<int16_t>(in.U16());
  mode.printQuality = static_cast<int16_t>(in.U16());
}

void SendHookMessages(Bytes& in, DialogHookProc hook, const HostHandlers* host, const std::string& call) {
  const WindowHandle hDlg = 100 + in.Byte();
  for (uint32_t n = in.Below(8); n > 0; --n) {
    switch (in.Byte() % 10) {
      case 0: ScriptedDialogBackend::SendHook(hook, hDlg, kWmInitDialog); break;
      case 1: ScriptedDialogBackend::SendHook(hook, hDlg, kWmCommand, in.U16(), static_cast<intptr_t>(in.U32())); break;
      case 2: ScriptedDialogBackend::SendNotify(hook, hDlg, kCdnSelChange); break;
      case 3: ScriptedDialogBackend::SendNotify(hook, hDlg, kCdnFolderChange); break;
      case 4: ScriptedDialogBackend::SendNotify(hook, hDlg, kCdnTypeChange); break;
      case 5: {
        // Starts at a value the check below refuses, so a result left unwritten is noticed.
        intptr_t result = -1;
        const intptr_t answer = ScriptedDialogBackend::SendNotify(hook, hDlg, kCdnFileOk, &result);
        FUZZ_CHECK(answer == result && (answer == 0 || answer == 1), call + ": OK answered " + std::to_string(answer));
        // After a raise or a drop the handler's wish need not match the answer. The raised flag
        // lasts until NextDialog, so later OKs in the same dialog skip this too.
        if (host && !host->Raised() && !host->Dropped())
          FUZZ_CHECK(answer == (host->KeptOpen() ? 1 : 0), call + ": OK kept open against the host's word");
        break;
      }
      case 6: ScriptedDialogBackend::SendHook(hook, hDlg, kWmNotify, 0, 0); break;  // a notice without its record
      case 7: ScriptedDialogBackend::SendHook(hook, hDlg, in.U16()); break;
      case 8: ScriptedDialogBackend::SendNotify(hook, hDlg, static_cast<int32_t>(in.U32())); break;
      // Destruction does not end the loop, so further messages may follow it.
      default: ScriptedDialogBackend::SendHook(hook, hDlg, kWmDestroy); break;
    }
  }
}

}  // namespace propsheet::fuzz

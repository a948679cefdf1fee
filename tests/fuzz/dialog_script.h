#pragma once
// A dialog's time on screen as fuzz bytes, for the dialog targets: the answer
// the scripted back end gives, the messages it sends to the dialog's hook and
// the host's handlers on a cCommonDialog, which may raise, keep the file
// dialog open, re-enter the object or drop the host's last reference to it.
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/common_dialog.h"
#include "dialogs/dialog_enums.h"
#include "fuzz_support.h"
#include "platform/system/scripted_dialog_backend.h"

namespace propsheet::fuzz {

// What a host's handler raises; it reaches the dialog's caller unchanged.
inline constexpr int32_t kHostError = 31999;

// How the back end ends the dialog: accepted (mostly), cancelled, or failed
// with an extended error and a result of 0 or another value.
struct DialogAnswer {
  int32_t result = 1;
  uint32_t extendedError = 0;
  bool Accepted() const { return result == 1; }
  bool Cancelled() const { return result == 0 && extendedError == 0; }
  // The error a cCommonDialog raises for a failed dialog.
  int32_t FailureNumber() const { return eeBaseCommonDialog | static_cast<int32_t>(extendedError); }
  std::string Describe() const;
};
DialogAnswer PickAnswer(Bytes& in);
// Ends the dialog in the back end as `answer` says; the dialog's result.
int32_t Give(ScriptedDialogBackend& backend, const DialogAnswer& answer);

// The host's handlers on every event of a cCommonDialog. Each raise reads
// what to do from the bytes.
class HostHandlers {
 public:
  HostHandlers(Bytes& in, std::shared_ptr<cCommonDialog>& dialog);
  // For the next dialog on the same object.
  void NextDialog() { raised_ = keptOpen_ = false; }
  bool Raised() const { return raised_; }
  bool Dropped() const { return dropped_; }
  // Whether the last DialogOK asked to keep the dialog open.
  bool KeptOpen() const { return keptOpen_; }

 private:
  void Act();
  Bytes& in_;
  std::shared_ptr<cCommonDialog>& dialog_;
  bool raised_ = false;
  bool dropped_ = false;
  bool keptOpen_ = false;
};

// A scripted back end installed for one input, and a cCommonDialog on it as
// a host holds one.
struct DialogSession {
  std::shared_ptr<ScriptedDialogBackend> backend = std::make_shared<ScriptedDialogBackend>();
  ScopedDialogBackend scope{backend};
  std::shared_ptr<cCommonDialog> dialog = std::make_shared<cCommonDialog>();
  std::weak_ptr<cCommonDialog> watch = dialog;

  // Whether the host dropped the dialog during the call; it must be gone then.
  bool Dropped(const HostHandlers& host, const std::string& call) const;
};

// What a show of a cCommonDialog that raised may raise: the host's error,
// 20001 for a cancel with CancelError, a failed dialog's number; never an
// error for an accepted dialog.
void ExpectShowError(const Error& e, const DialogAnswer& answer, const HostHandlers& host, bool cancelError,
                     const std::string& call);

// The printer settings a print or page setup dialog answers with.
void AnswerPrinterMode(Bytes& in, PrinterModeRecord& mode);

// Sends up to seven messages to a hook as the bytes say (initialisation,
// commands, the file dialogs' notices, OK, unknown ones, destruction) and
// checks that OK keeps the dialog open exactly when the host asked for it.
void SendHookMessages(Bytes& in, DialogHookProc hook, const HostHandlers* host, const std::string& call);

}  // namespace propsheet::fuzz

#pragma once
// The time a hooked dialog is on screen: the GCommonDialog object sits in the
// mDialogHook slot and holds the event sink. The slot and the sink are given
// back however the call ends; End also raises what a handler raised inside
// the dialog.
#include <exception>
#include <utility>

#include "dialogs/dialog_hook.h"
#include "dialogs/g_common_dialog.h"
#include "platform/system/dialog_backend.h"

namespace propsheet {

class GCommonDialog::HookScope {
 public:
  HookScope(GCommonDialog& dialog, bool hook, CommonDialogEvents* sink) : dialog_(dialog), hook_(hook) {
    if (!hook_) return;
    previousSlot_ = mDialogHook::Register(&dialog_);
    previousSink_ = dialog_.sink_;
    previousError_ = std::exchange(dialog_.hookError_, nullptr);
    dialog_.sink_ = sink;
  }
  ~HookScope() { Restore(); }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

  void End() {
    std::exception_ptr raised = hook_ ? dialog_.hookError_ : nullptr;
    Restore();
    if (raised) std::rethrow_exception(raised);
  }

 private:
  void Restore() {
    if (!hook_) return;
    hook_ = false;
    mDialogHook::Register(previousSlot_);
    dialog_.sink_ = previousSink_;
    dialog_.hookError_ = previousError_;
  }

  GCommonDialog& dialog_;
  bool hook_;
  GCommonDialog* previousSlot_ = nullptr;
  CommonDialogEvents* previousSink_ = nullptr;
  std::exception_ptr previousError_;
};

template <class Record>
bool GCommonDialog::Show(int32_t (DialogBackend::*show)(Record&), Record& record, bool hook,
                         CommonDialogEvents* sink) {
  HookScope scope(*this, hook, sink);
  const int32_t result = (Dialogs().*show)(record);
  scope.End();
  return Answered(result);
}

}  // namespace propsheet

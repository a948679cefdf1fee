// The colour dialog of cCommonDialog with any start colour (system colours
// and invalid ones included), flags, custom colours written at any index, a
// hook and host handlers, and any answer of the dialog (colour, custom colour
// edits, cancel or failure). Invariants: the dialog starts on the translated
// colour (-1 for one that does not translate) with the bits the flags ask
// for; an accepted dialog answers the colour the dialog chose, without its
// top byte, and keeps the user's custom colours; a cancel or a failure leaves
// Color as it was and raises only when asked (20001) or for the failure's
// code; custom slots outside 0 to 15 read -1 and take nothing.
#include <array>

#include "dialog_script.h"
#include "dialogs/dialog_enums.h"
#include "platform/system/colors.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

int32_t StartColour(Bytes& in) {
  switch (in.Byte() % 4) {
    case 0: return SystemColorValue(in.Byte() % 40);  // some name no system colour
    case 1: return static_cast<int32_t>(in.U32() & 0x00FFFFFFu);
    default: return static_cast<int32_t>(in.U32());
  }
}

uint32_t Translated(int32_t colour) {
  try {
    return TranslateColor(colour);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrInvalidCall}, "TranslateColor");
    return 0xFFFFFFFFu;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  DialogSession session;
  auto& dialog = session.dialog;

  std::array<uint32_t, 16> custom;
  for (int i = 0; i < 16; ++i) custom[i] = SystemColor(i);
  for (uint32_t n = in.Below(6); n > 0; --n) {
    const int32_t slot = static_cast<int32_t>(in.Byte() % 24) - 4;
    const auto colour = static_cast<int32_t>(in.U32());
    dialog->SetCustomColor(slot, colour);
    if (slot >= 0 && slot < 16) custom[slot] = static_cast<uint32_t>(colour);
    FUZZ_CHECK(dialog->CustomColor(slot) == (slot >= 0 && slot < 16 ? colour : -1),
               "CustomColor(" + std::to_string(slot) + ")");
  }
  dialog->CancelError = in.Bool();
  dialog->HookDialog = in.Bool();
  dialog->flags = static_cast<int32_t>(in.U32());
  const int32_t start = StartColour(in);
  dialog->Color = start;
  const DialogAnswer answer = PickAnswer(in);
  const uint32_t chosen = in.U32();
  HostHandlers host(in, dialog);
  const int32_t flags = dialog->flags;
  const bool hooked = dialog->HookDialog;
  const bool cancelError = dialog->CancelError;
  const std::string call = "ShowColor from " + std::to_string(start) + " with flags " + std::to_string(flags) +
                           ", " + answer.Describe();

  bool shown = false;
  session.backend->onColor = [&](ChooseColorRecord& record) {
    shown = true;
    int32_t bits = ((flags & CC_ANYCOLOR) ? CC_ANYCOLOR : CC_SOLIDCOLOR) | CC_RGBINIT | (flags & CC_FULLOPEN) |
                   (flags & CC_PREVENTFULLOPEN);
    if (hooked) bits |= CC_ENABLEHOOK;
    FUZZ_CHECK(record.Flags == bits, call + ": bits " + std::to_string(record.Flags));
    FUZZ_CHECK(record.rgbResult == Translated(start), call + ": started on " + std::to_string(record.rgbResult));
    FUZZ_CHECK(*record.lpCustColors == custom, call + ": the custom colours the dialog got");
    SendHookMessages(in, record.lpfnHook, &host, call);
    for (uint32_t n = in.Below(4); n > 0; --n) {
      const uint32_t slot = in.Below(16);
      (*record.lpCustColors)[slot] = custom[slot] = in.U32();
    }
    record.rgbResult = chosen;
    return Give(*session.backend, answer);
  };

  try {
    dialog->ShowColor();
  } catch (const Error& e) {
    ExpectShowError(e, answer, host, cancelError, call);
    if (session.Dropped(host, call)) return 0;
    FUZZ_CHECK(dialog->Color == start, call + ": Color changed by a refused dialog");
    return 0;
  }
  FUZZ_CHECK(shown && !host.Raised(), call + ": the dialog did not show, or a handler's error was lost");
  if (session.Dropped(host, call)) return 0;
  if (answer.Accepted()) {
    FUZZ_CHECK(dialog->Color == static_cast<int32_t>(chosen & 0x00FFFFFFu),
               call + ": answered " + std::to_string(dialog->Color) + " for " + std::to_string(chosen));
  } else {
    FUZZ_CHECK(answer.Cancelled() && !cancelError, call + ": a failure or a cancel went unreported");
    FUZZ_CHECK(dialog->Color == start, call + ": Color changed by a cancel");
  }
  for (int i = 0; i < 16; ++i)
    FUZZ_CHECK(dialog->CustomColor(i) == static_cast<int32_t>(custom[i]), call + ": custom colour " + std::to_string(i));
  return 0;
}

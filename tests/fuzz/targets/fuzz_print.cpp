// The print dialog of cCommonDialog, twice on one object, with any flags,
// device context, page range and copies (negative and beyond 16 bits
// included), a printer object that refuses some settings, a hook and host
// handlers, and any answer (context, bits, pages, copies, printer settings,
// cancel or failure). Invariants: the dialog gets the flags without their
// hook and template bits, asking for a context, one print range, pages and
// copies clamped to 16 bits and the printer settings the last accepted
// dialog chose; an accepted dialog hands back its context, bits, pages and
// copies and gives the printer every setting it takes; anything else raises
// nothing (a handler's error aside) and changes nothing.
#include <algorithm>

#include "dialog_script.h"
#include "dialogs/dialog_enums.h"
#include "printer_target.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

struct Options {
  intptr_t hDC;
  int32_t flags, FromPage, ToPage, Copies;
  bool operator==(const Options&) const = default;
};

Options Of(const cCommonDialog& d) { return {d.hDC, d.flags, d.FromPage, d.ToPage, d.Copies}; }

int32_t AnyPage(Bytes& in) {
  switch (in.Byte() % 4) {
    case 0: return -1;
    case 1: return in.Byte();
    default: return static_cast<int32_t>(in.U32());
  }
}

uint16_t Clamped(int32_t page) { return static_cast<uint16_t>(std::clamp(page, 0, 0xFFFF)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  DialogSession session;
  auto& dialog = session.dialog;
  HostHandlers host(in, dialog);
  PrinterModeRecord settings;  // what the next dialog must start from

  for (int round = 0; round < 2 && !host.Dropped(); ++round) {
    host.NextDialog();
    auto printer = std::make_shared<RecordingPrinter>(in.Byte());
    dialog->Object = in.Bool() ? printer : nullptr;
    dialog->flags = static_cast<int32_t>(in.U32());
    dialog->hDC = static_cast<intptr_t>(in.U32());
    dialog->FromPage = AnyPage(in);
    dialog->ToPage = AnyPage(in);
    dialog->Copies = AnyPage(in);
    dialog->HookDialog = in.Bool();
    const DialogAnswer answer = PickAnswer(in);
    const Options before = Of(*dialog);
    const bool hooked = dialog->HookDialog;
    const bool hasPrinter = dialog->Object != nullptr;
    const std::string call = "ShowPrinter " + std::to_string(round) + " with flags " + std::to_string(before.flags) +
                             ", pages " + std::to_string(before.FromPage) + " to " + std::to_string(before.ToPage) +
                             ", " + answer.Describe();

    constexpr int32_t kHookAndTemplate = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE |
                                         PD_ENABLESETUPTEMPLATE_C | PD_ENABLEPRINTTEMPLATEHANDLE |
                                         PD_ENABLESETUPTEMPLATEHANDLE;
    int32_t bits = (before.flags & ~kHookAndTemplate) | PD_RETURNDC;
    if (bits & PD_SELECTION) bits &= ~PD_PAGENUMS;  // one range: the selection wins
    if (hooked) bits |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;

    bool shown = false;
    PrintDialogRecord answered;
    session.backend->onPrint = [&](PrintDialogRecord& record) {
      shown = true;
      FUZZ_CHECK(record.Flags == bits, call + ": bits " + std::to_string(record.Flags));
      FUZZ_CHECK(record.hDC == before.hDC, call + ": the context");
      FUZZ_CHECK(record.nFromPage == Clamped(before.FromPage) &&
                     record.nToPage == (before.ToPage == -1 ? 0xFFFF : Clamped(before.ToPage)) &&
                     record.nMinPage == 1 && record.nMaxPage == 0xFFFF && record.nCopies == Clamped(before.Copies),
                 call + ": pages " + std::to_string(record.nFromPage) + " to " + std::to_string(record.nToPage));
      const PrinterModeRecord& mode = record.devMode;
      FUZZ_CHECK(mode.copies == settings.copies && mode.orientation == settings.orientation &&
                     mode.paperSize == settings.paperSize && mode.printQuality == settings.printQuality &&
                     mode.deviceName == settings.deviceName,
                 call + ": the printer settings of the last dialog");
      FUZZ_CHECK((record.lpfnPrintHook != nullptr) == hooked, call + ": the hook");
      SendHookMessages(in, record.lpfnPrintHook, &host, call);
      record.hDC = static_cast<intptr_t>(in.U32());
      record.Flags = static_cast<int32_t>(in.U32());
      record.nFromPage = in.U16();
      record.nToPage = in.U16();
      record.nCopies = in.U16();
      record.devMode.deviceName = in.Text(40);
      AnswerPrinterMode(in, record.devMode);
      answered = record;
      return Give(*session.backend, answer);
    };

    try {
      dialog->ShowPrinter();
    } catch (const Error& e) {
      ExpectNumber(e, {kHostError}, call);
      FUZZ_CHECK(host.Raised(), call + ": raised without a handler's error");
      if (host.Dropped()) break;
      FUZZ_CHECK(Of(*dialog) == before && printer->calls == 0, call + ": changed by a refused dialog");
      continue;
    }
    FUZZ_CHECK(shown && !host.Raised(), call + ": the dialog did not show, or a handler's error was lost");
    if (host.Dropped()) break;
    if (!answer.Accepted()) {
      FUZZ_CHECK(Of(*dialog) == before && printer->calls == 0, call + ": changed by a dialog not accepted");
      continue;
    }
    const Options after{answered.hDC, answered.Flags, answered.nFromPage, answered.nToPage, answered.nCopies};
    FUZZ_CHECK(Of(*dialog) == after, call + ": the answer did not round-trip");
    FUZZ_CHECK(!hasPrinter || printer->Holds(answered.devMode), call + ": the printer did not get the settings");
    FUZZ_CHECK(hasPrinter || printer->calls == 0, call + ": a printer not given was set");
    settings = answered.devMode;
  }
  session.Dropped(host, "ShowPrinter");
  return 0;
}

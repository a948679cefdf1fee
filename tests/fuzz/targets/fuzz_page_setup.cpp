// GCommonDialog's page setup dialog, with Single or whole-number margins, on
// any margins (non-finite and beyond any unit included), paper, orientation,
// quality and units, switches, a printer that refuses some settings, a hook
// with host handlers, and any answer (margins, printer settings, cancel or
// failure). Invariants: a margin or setting that cannot reach the dialog is
// refused with 6 before it shows; otherwise the dialog gets the margins in
// its units, rounded, the settings, and only the bits of the switches, the
// units and the hook; an accepted dialog hands back its margins in the
// caller's units and its settings, and gives the printer those it takes;
// anything else changes nothing.
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "dialog_script.h"
#include "dialogs/dialog_enums.h"
#include "dialogs/g_common_dialog.h"
#include "printer_target.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

float AnyMargin(Bytes& in) {
  static constexpr float kMargins[] = {0, 0.5f, 1, 25.4f, 2147483.6f, 21474836.f, -1.25f, 3e38f};
  const uint8_t pick = in.Byte();
  if (pick < 160) return kMargins[pick % 8];
  const uint32_t bits = in.U32();
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Bytes below 200 give -4 to 195, small settings with a few negative ones; the rest give 32 raw
// bits, which mostly lie outside the 16-bit range that IsShort tests.
int32_t AnySetting(Bytes& in) {
  const uint8_t pick = in.Byte();
  return pick < 200 ? static_cast<int16_t>(pick) - 4 : static_cast<int32_t>(in.U32());
}

// The margin in the dialog's units as a Single product, rounded.
double Units(float margin, int32_t factor) { return std::nearbyint(margin * static_cast<float>(factor)); }

// Whether that is a 32-bit number.
bool Fits(float margin, int32_t factor) {
  // The limits are compared as doubles, which hold both ends of the 32-bit range exactly, so a
  // product of 2147483648 is refused rather than rounded onto the maximum.
  const double units = Units(margin, factor);
  return std::isfinite(units) && units >= std::numeric_limits<int32_t>::min() &&
         units <= std::numeric_limits<int32_t>::max();
}

bool IsShort(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Compares the margins, settings, units and flags, but not the switches, the hook, the printer or
// the event sink.
template <class Args>
bool SameArgs(const Args& a, const Args& b) {
  // Without the second half, an untouched NaN margin would differ from its own copy and be
  // reported as a change.
  const auto same = [](auto x, auto y) { return x == y || (x != x && y != y); };  // NaN is NaN here
  return same(a.LeftMargin, b.LeftMargin) && same(a.MinLeftMargin, b.MinLeftMargin) &&
         same(a.RightMargin, b.RightMargin) && same(a.MinRightMargin, b.MinRightMargin) &&
         same(a.TopMargin, b.TopMargin) && same(a.MinTopMargin, b.MinTopMargin) &&
         same(a.BottomMargin, b.BottomMargin) && same(a.MinBottomMargin, b.MinBottomMargin) &&
         a.PaperSize == b.PaperSize && a.Orientation == b.Orientation && a.PrintQuality == b.PrintQuality &&
         a.Units == b.Units && a.flags == b.flags;
}

// Draws the arguments, predicts from them whether the dialog can show, checks the record inside
// the backend's callback, then checks what came back. The type of LeftMargin selects Single or
// whole-number margins throughout.
template <class Args>
void Run(Bytes& in, Args args, const std::string& kind) {
  auto backend = std::make_shared<ScriptedDialogBackend>();
  ScopedDialogBackend scope(backend);
  // The event sink: a cCommonDialog, kept alive here however its handlers drop it.
  auto sink = std::make_shared<cCommonDialog>();
  const auto keep = sink;
  HostHandlers host(in, sink);
  GCommonDialog dialog;
  auto printer = std::make_shared<RecordingPrinter>(in.Byte());

  using Margin = decltype(args.LeftMargin);
  Margin* margins[] = {&args.LeftMargin, &args.TopMargin, &args.RightMargin, &args.BottomMargin,
                       &args.MinLeftMargin, &args.MinTopMargin, &args.MinRightMargin, &args.MinBottomMargin};
  // The order of the draws gives each input byte its meaning, so reordering this array or the
  // draws below makes a saved input test something else.
  for (Margin* m : margins) {
    const float f = AnyMargin(in);
    // Converting a float outside the 32-bit range to an integer is undefined, so only finite
    // values below 2e9 in size are truncated (25.4 becomes 25, -1.25 becomes -1); others are
    // replaced by 32 raw bits.
    if constexpr (std::is_same_v<Margin, float>) {
      *m = f;
    } else {
      *m = std::isfinite(f) && std::fabs(f) < 2e9f ? static_cast<int32_t>(f) : static_cast<int32_t>(in.U32());
    }
  }
  const uint8_t switches = in.Byte();
  args.DisableMargins = switches & 1;
  args.DisableOrientation = switches & 2;
  args.DisablePaper = switches & 4;
  args.DisablePrinter = switches & 8;
  args.Hook = switches & 16;
  args.Printer = (switches & 32) ? printer : nullptr;
  // Without the switch, a byte less one gives -1 to 254, so units other than 0 are tried as well;
  // they all count as hundredths of a millimeter below.
  args.Units = (switches & 64) ? 0 : static_cast<int32_t>(in.Byte()) - 1;
  args.PaperSize = AnySetting(in);
  args.Orientation = AnySetting(in);
  args.PrintQuality = AnySetting(in);
  // Random bits go in although none may reach the dialog: the expected bits in the callback are
  // built without them.
  args.flags = static_cast<int32_t>(in.U32());
  // This is a bare pointer, so it relies on `keep` to stay valid if a handler resets `sink` during
  // the dialog.
  args.EventSink = sink.get();
  const DialogAnswer answer = PickAnswer(in);
  const Args before = args;
  // With units 0 a margin of 0.5 becomes 500; with other units 25.4 becomes 2540.
  const int32_t factor = args.Units == 0 ? 1000 : 100;
  const std::string call = kind + " in units " + std::to_string(args.Units) + " with paper " +
                           std::to_string(args.PaperSize) + ", " + answer.Describe();

  bool reachable = IsShort(args.PaperSize) && IsShort(args.Orientation) && IsShort(args.PrintQuality);
  // The pointers lead into `args`, which an accepted dialog overwrites, so this must be worked out
  // before the call. One margin that does not fit is enough to expect a refusal.
  for (Margin* m : margins) reachable = reachable && Fits(static_cast<float>(*m), factor);

  bool shown = false;
  PageSetupRecord answered;
  backend->onPageSetup = [&](PageSetupRecord& record) {
    shown = true;
    int32_t bits = args.Units == 0 ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
    if (before.DisableMargins) bits |= PSD_DISABLEMARGINS;
    if (before.DisableOrientation) bits |= PSD_DISABLEORIENTATION;
    if (before.DisablePaper) bits |= PSD_DISABLEPAPER;
    if (before.DisablePrinter) bits |= PSD_DISABLEPRINTER;
    if (before.Hook) bits |= PSD_ENABLEPAGESETUPHOOK;
    // Equality, not a mask test, so a stray extra bit fails as well as a missing one.
    FUZZ_CHECK(record.Flags == bits, call + ": bits " + std::to_string(record.Flags));
    const auto units = [factor](Margin m) { return static_cast<int32_t>(Units(static_cast<float>(m), factor)); };
    const RectRecord margin{units(before.LeftMargin), units(before.TopMargin), units(before.RightMargin),
                            units(before.BottomMargin)};
    const RectRecord least{units(before.MinLeftMargin), units(before.MinTopMargin), units(before.MinRightMargin),
                           units(before.MinBottomMargin)};
    FUZZ_CHECK(record.rtMargin == margin && record.rtMinMargin == least, call + ": the margins in units");
    FUZZ_CHECK(record.devMode.paperSize == before.PaperSize && record.devMode.orientation == before.Orientation &&
                   record.devMode.printQuality == before.PrintQuality,
               call + ": the settings");
    // The hook runs after the checks on what the dialog was given and before the answer overwrites
    // the record.
    SendHookMessages(in, record.lpfnPageSetupHook, &host, call);
    // Each side gets either 32 raw bits or 0 to 65535, the least margins included, since those are
    // handed back too.
    for (int32_t* side : {&record.rtMargin.left, &record.rtMargin.top, &record.rtMargin.right,
                          &record.rtMargin.bottom, &record.rtMinMargin.left, &record.rtMinMargin.top,
                          &record.rtMinMargin.right, &record.rtMinMargin.bottom})
      *side = in.Bool() ? static_cast<int32_t>(in.U32()) : in.U16();
    AnswerPrinterMode(in, record.devMode);
    // Copied after the last edit, so the checks after the call compare with exactly what the
    // dialog answered.
    answered = record;
    return Give(*backend, answer);
  };

  bool accepted;
  try {
    if constexpr (std::is_same_v<Margin, float>) {
      accepted = dialog.VBPageSetupDlg2(args);
    } else {
      accepted = dialog.VBPageSetupDlg(args);
    }
  } catch (const Error& e) {
    // A handler's error is expected under its own number; without one, the sole excuse for raising
    // is a value that does not fit, and then the dialog must not have shown.
    if (host.Raised()) {
      ExpectNumber(e, {kHostError}, call);
    } else {
      ExpectNumber(e, {kErrOverflow}, call);
      FUZZ_CHECK(!reachable && !shown, call + ": refused settings that fit");
    }
    FUZZ_CHECK(SameArgs(args, before) && printer->calls == 0, call + ": changed by a refused dialog");
    return;
  }
  // Reaching this point means nothing was raised, so a value that should have been refused, or a
  // handler's error that got lost, fails here.
  FUZZ_CHECK(reachable && shown && !host.Raised(), call + ": settings that cannot reach the dialog went through");
  FUZZ_CHECK(accepted == answer.Accepted(), call + ": the answer");
  if (!accepted) {
    FUZZ_CHECK(SameArgs(args, before) && printer->calls == 0, call + ": changed by a dialog not accepted");
    return;
  }
  const auto back = [factor](int32_t units) {
    // The division is done in Single so that the exact comparisons below hold: above 16777216 a
    // Single drops low digits, and a double would keep them.
    const float single = static_cast<float>(units) / static_cast<float>(factor);
    if constexpr (std::is_same_v<Margin, float>) {
      return single;
    } else {
      // Whole margins are rounded, not truncated, and under the default rounding mode halves go to
      // the even number: 2540 hundredths give 25, and 250 give 2.
      return static_cast<int32_t>(std::nearbyint(single));
    }
  };
  const RectRecord& m = answered.rtMargin;
  const RectRecord& least = answered.rtMinMargin;
  FUZZ_CHECK(args.LeftMargin == back(m.left) && args.TopMargin == back(m.top) && args.RightMargin == back(m.right) &&
                 args.BottomMargin == back(m.bottom),
             call + ": the margins back");
  FUZZ_CHECK(args.MinLeftMargin == back(least.left) && args.MinTopMargin == back(least.top) &&
                 args.MinRightMargin == back(least.right) && args.MinBottomMargin == back(least.bottom),
             call + ": the least margins back");
  FUZZ_CHECK(args.PaperSize == answered.devMode.paperSize && args.Orientation == answered.devMode.orientation &&
                 args.PrintQuality == answered.devMode.printQuality,
             call + ": the settings back");
  // With no printer passed in, the recorder must not have been called at all; otherwise it is
  // compared with the answered settings.
  FUZZ_CHECK(args.Printer == nullptr ? printer->calls == 0 : printer->Holds(answered.devMode),
             call + ": the printer did not get the settings");
}

}  // namespace

// The first draw picks the Single or the whole-number form, and the rest of the input feeds Run.
// An exception other than Error is not caught there, so it ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  if (in.Bool()) {
    Run(in, PageSetupArgs{}, "VBPageSetupDlg2");
  } else {
    Run(in, PageSetupWholeArgs{}, "VBPageSetupDlg");
  }
  return 0;
}

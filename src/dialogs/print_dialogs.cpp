// GCommonDialog: the print and page setup dialogs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "dialogs/dialog_enums.h"
#include "dialogs/dialog_hook.h"
#include "dialogs/g_common_dialog.h"
#include "dialogs/hook_scope.h"
#include "dialogs/option_bits.h"
#include "platform/base/errors.h"
#include "platform/system/dialog_backend.h"

namespace propsheet {

namespace {

WindowHandle OwnerWindow(int32_t owner) { return owner == -1 ? 0 : static_cast<WindowHandle>(owner); }

// Out-of-range numbers stop at the ends instead of wrapping: -5 gives 0, and 70000 gives 65535
// rather than 4464. The copy count goes through here too.
uint16_t PageNumber(int32_t page) { return static_cast<uint16_t>(std::clamp(page, 0, 0xFFFF)); }

// The chosen settings reach the printer as far as it takes them.
void CopyToPrinter(PrinterTarget* printer, const PrinterModeRecord& mode) {
  if (!printer) return;
  // Each setter gets its own try, so a printer that refuses the paper size is still offered the
  // print quality.
  const auto attempt = [](auto&& set) {
    try {
      set();
    } catch (...) {
    }
  };
  attempt([&] { printer->SetCopies(mode.copies); });
  attempt([&] { printer->SetOrientation(mode.orientation); });
  attempt([&] { printer->SetPaperSize(mode.paperSize); });
  attempt([&] { printer->SetPrintQuality(mode.printQuality); });
}

// Taken out of the caller's flags, because each of these bits promises a procedure or template in
// the record. VBPrintDlg puts back just the two hook bits, together with their procedures, when
// Hook is on.
constexpr int32_t kHookAndTemplateBits = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE |
                                         PD_ENABLESETUPTEMPLATE_C | PD_ENABLEPRINTTEMPLATEHANDLE |
                                         PD_ENABLESETUPTEMPLATEHANDLE;

constexpr const char* kSource = "GCommonDialog";

[[noreturn]] void Overflow() { throw Error(kErrOverflow, StandardErrorDescription(kErrOverflow), kSource); }

// A margin in the dialog's units, rounded; one that no 32-bit number holds
// (infinity and NaN among them) is refused before the dialog shows.
int32_t ToUnits(float margin, int32_t factor) {
  const double units = std::nearbyint(margin * static_cast<float>(factor));
  // The test is negated so that NaN, which fails every comparison, ends in Overflow too. A double
  // holds both 32-bit limits exactly.
  if (!(units >= std::numeric_limits<int32_t>::min() && units <= std::numeric_limits<int32_t>::max())) Overflow();
  return static_cast<int32_t>(units);
}

// The printer's settings are 16-bit: a larger one would reach it as another.
int16_t ToSetting(int32_t value) {
  // Unchecked, 65537 would arrive as 1.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) Overflow();
  return static_cast<int16_t>(value);
}

// Each side's margin and minimum margin, with the side of the record's
// rectangles they go to.
template <class Margin>
struct MarginSide {
  Margin PageSetupArgsOf<Margin>::*margin;
  Margin PageSetupArgsOf<Margin>::*minimum;
  int32_t RectRecord::*side;
};

// ShowPageSetup walks this table both to fill the record and to read it back, so a side cannot be
// written to one field and read from another.
template <class Margin>
constexpr MarginSide<Margin> kMarginSides[] = {
    {&PageSetupArgsOf<Margin>::LeftMargin, &PageSetupArgsOf<Margin>::MinLeftMargin, &RectRecord::left},
    {&PageSetupArgsOf<Margin>::TopMargin, &PageSetupArgsOf<Margin>::MinTopMargin, &RectRecord::top},
    {&PageSetupArgsOf<Margin>::RightMargin, &PageSetupArgsOf<Margin>::MinRightMargin, &RectRecord::right},
    {&PageSetupArgsOf<Margin>::BottomMargin, &PageSetupArgsOf<Margin>::MinBottomMargin, &RectRecord::bottom},
};

}  // namespace

// Builds the flags and the record from args, shows the dialog through Show, and writes the answer
// back only on acceptance. After a cancel, or an exception raised by the event sink, args and
// printer_ are as they were.
bool GCommonDialog::VBPrintDlg(PrintDlgArgs& args) {
  int32_t bits = (args.flags & ~kHookAndTemplateBits) | PD_RETURNDC;
  // PrintRange alone decides the range: bits left in args.flags from an earlier call would
  // otherwise compete with it.
  bits &= ~(PD_SELECTION | PD_PAGENUMS);
  if (args.PrintRange == 1) bits |= PD_PAGENUMS;
  if (args.PrintRange == 2) bits |= PD_SELECTION;
  if (!args.ShowPrintToFile) bits |= PD_HIDEPRINTTOFILE;
  bits |= BitsOfOptions(args, kPrintOptionBits);

  PrintDialogRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  // Starts from the settings of the last accepted dialog, print or page setup, since both store
  // them in printer_.
  record.devMode = printer_;
  record.hDC = args.hdc;
  record.nFromPage = PageNumber(args.FromPage);
  // -1 has to be caught before PageNumber, which would clamp it to 0.
  record.nToPage = args.ToPage == -1 ? 0xFFFF : PageNumber(args.ToPage);
  record.nMinPage = 1;
  record.nMaxPage = 0xFFFF;
  record.nCopies = PageNumber(args.Copies);
  // One static procedure serves both hooks; it can reach this object because Show registers it in
  // the mDialogHook slot for the time of the call.
  if (args.Hook) {
    bits |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    record.lpfnPrintHook = mDialogHook::HookProcedure;
    record.lpfnSetupHook = mDialogHook::HookProcedure;
  }
  record.Flags = bits;

  if (!Show(&DialogBackend::PrintDlg, record, args.Hook, args.EventSink)) return false;

  args.hdc = record.hDC;
  args.flags = record.Flags;
  // Selection is tested first and wins if both bits are set; neither bit means 0.
  args.PrintRange = (record.Flags & PD_SELECTION) ? 2 : (record.Flags & PD_PAGENUMS) ? 1 : 0;
  args.FromPage = record.nFromPage;
  args.ToPage = record.nToPage;
  args.Copies = record.nCopies;
  args.Collate = (record.Flags & PD_COLLATE) != 0;
  args.PrintToFile = (record.Flags & PD_PRINTTOFILE) != 0;
  printer_ = record.devMode;
  CopyToPrinter(args.Printer.get(), printer_);
  return true;
}

template <class Margin>
bool GCommonDialog::ShowPageSetup(PageSetupArgsOf<Margin>& args) {
  // The factor and the unit bit must agree, as the record holds whole units: with Units 0, 0.75
  // inches becomes 750 thousandths; otherwise 12.5 millimetres becomes 1250 hundredths.
  const int32_t factor = args.Units == 0 ? 1000 : 100;
  int32_t bits = args.Units == 0 ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
  bits |= BitsOfOptions(args, kPageSetupOptionBits<Margin>);

  PageSetupRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  record.devMode = printer_;
  // These three replace the values copied from printer_; the copy count stays. A value beyond 16
  // bits raises here, before the dialog shows and before args or printer_ change.
  record.devMode.paperSize = ToSetting(args.PaperSize);
  record.devMode.orientation = ToSetting(args.Orientation);
  record.devMode.printQuality = ToSetting(args.PrintQuality);
  for (const auto& [margin, minimum, side] : kMarginSides<Margin>) {
    record.rtMargin.*side = ToUnits(static_cast<float>(args.*margin), factor);
    record.rtMinMargin.*side = ToUnits(static_cast<float>(args.*minimum), factor);
  }
  if (args.Hook) {
    bits |= PSD_ENABLEPAGESETUPHOOK;
    record.lpfnPageSetupHook = mDialogHook::HookProcedure;
  }
  record.Flags = bits;

  if (!Show(&DialogBackend::PageSetupDlg, record, args.Hook, args.EventSink)) return false;

  // Whole-number margins are the fractional ones rounded.
  const auto back = [factor](int32_t units) {
    const float margin = static_cast<float>(units) / static_cast<float>(factor);
    // In the default rounding mode halves go to the even number: 1500 thousandths are 1.5 and give
    // 2, and 2500 are 2.5 and also give 2.
    if constexpr (std::is_integral_v<Margin>) return static_cast<Margin>(std::nearbyint(margin));
    else return margin;
  };
  for (const auto& [margin, minimum, side] : kMarginSides<Margin>) {
    args.*margin = back(record.rtMargin.*side);
    args.*minimum = back(record.rtMinMargin.*side);
  }
  args.PaperSize = record.devMode.paperSize;
  args.Orientation = record.devMode.orientation;
  args.PrintQuality = record.devMode.printQuality;
  // Kept before the printer is told, so a setter's refusal does not alter what the next dialog
  // starts from.
  printer_ = record.devMode;
  CopyToPrinter(args.Printer.get(), printer_);
  return true;
}

// The two entry points differ only in the margin type, which selects the template instance and
// with it the rounding on the way back.
bool GCommonDialog::VBPageSetupDlg2(PageSetupArgs& args) { return ShowPageSetup(args); }
bool GCommonDialog::VBPageSetupDlg(PageSetupWholeArgs& args) { return ShowPageSetup(args); }

}  // namespace propsheet

// GCommonDialog: the print and page setup dialogs.
#include <algorithm>
#include <cmath>

#include "dialogs/dialog_enums.h"
#include "dialogs/dialog_hook.h"
#include "dialogs/g_common_dialog.h"
#include "dialogs/hook_scope.h"
#include "platform/system/dialog_backend.h"

namespace propsheet {

namespace {

WindowHandle OwnerWindow(int32_t owner) { return owner == -1 ? 0 : static_cast<WindowHandle>(owner); }

uint16_t PageNumber(int32_t page) { return static_cast<uint16_t>(std::clamp(page, 0, 0xFFFF)); }

// The chosen settings reach the printer as far as it takes them.
void CopyToPrinter(PrinterTarget* printer, const PrinterModeRecord& mode) {
  if (!printer) return;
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

constexpr int32_t kHookAndTemplateBits = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE |
                                         PD_ENABLESETUPTEMPLATE_C | PD_ENABLEPRINTTEMPLATEHANDLE |
                                         PD_ENABLESETUPTEMPLATEHANDLE;

int32_t ToUnits(float margin, int32_t factor) { return static_cast<int32_t>(std::nearbyint(margin * factor)); }

}  // namespace

bool GCommonDialog::VBPrintDlg(PrintDlgArgs& args) {
  int32_t bits = (args.flags & ~kHookAndTemplateBits) | PD_RETURNDC;
  bits &= ~(PD_SELECTION | PD_PAGENUMS);
  if (args.PrintRange == 1) bits |= PD_PAGENUMS;
  if (args.PrintRange == 2) bits |= PD_SELECTION;
  if (args.DisablePageNumbers) bits |= PD_NOPAGENUMS;
  if (args.DisableSelection) bits |= PD_NOSELECTION;
  if (!args.ShowPrintToFile) bits |= PD_HIDEPRINTTOFILE;
  if (args.DisablePrintToFile) bits |= PD_DISABLEPRINTTOFILE;
  if (args.PrintToFile) bits |= PD_PRINTTOFILE;
  if (args.Collate) bits |= PD_COLLATE;
  if (args.PreventWarning) bits |= PD_NOWARNING;

  PrintDialogRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  record.devMode = printer_;
  record.hDC = args.hdc;
  record.nFromPage = PageNumber(args.FromPage);
  record.nToPage = args.ToPage == -1 ? 0xFFFF : PageNumber(args.ToPage);
  record.nMinPage = 1;
  record.nMaxPage = 0xFFFF;
  record.nCopies = PageNumber(args.Copies);
  if (args.Hook) {
    bits |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    record.lpfnPrintHook = mDialogHook::HookProcedure;
    record.lpfnSetupHook = mDialogHook::HookProcedure;
  }
  record.Flags = bits;

  if (!Show(&DialogBackend::PrintDlg, record, args.Hook, args.EventSink)) return false;

  args.hdc = record.hDC;
  args.flags = record.Flags;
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

bool GCommonDialog::VBPageSetupDlg2(PageSetupArgs& args) {
  const int32_t factor = args.Units == 0 ? 1000 : 100;
  int32_t bits = args.Units == 0 ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
  if (args.DisableMargins) bits |= PSD_DISABLEMARGINS;
  if (args.DisableOrientation) bits |= PSD_DISABLEORIENTATION;
  if (args.DisablePaper) bits |= PSD_DISABLEPAPER;
  if (args.DisablePrinter) bits |= PSD_DISABLEPRINTER;

  PageSetupRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  record.devMode = printer_;
  record.devMode.paperSize = static_cast<int16_t>(args.PaperSize);
  record.devMode.orientation = static_cast<int16_t>(args.Orientation);
  record.devMode.printQuality = static_cast<int16_t>(args.PrintQuality);
  record.rtMargin = {ToUnits(args.LeftMargin, factor), ToUnits(args.TopMargin, factor),
                     ToUnits(args.RightMargin, factor), ToUnits(args.BottomMargin, factor)};
  record.rtMinMargin = {ToUnits(args.MinLeftMargin, factor), ToUnits(args.MinTopMargin, factor),
                        ToUnits(args.MinRightMargin, factor), ToUnits(args.MinBottomMargin, factor)};
  if (args.Hook) {
    bits |= PSD_ENABLEPAGESETUPHOOK;
    record.lpfnPageSetupHook = mDialogHook::HookProcedure;
  }
  record.Flags = bits;

  if (!Show(&DialogBackend::PageSetupDlg, record, args.Hook, args.EventSink)) return false;

  const auto back = [factor](int32_t units) { return static_cast<float>(units) / static_cast<float>(factor); };
  args.LeftMargin = back(record.rtMargin.left);
  args.TopMargin = back(record.rtMargin.top);
  args.RightMargin = back(record.rtMargin.right);
  args.BottomMargin = back(record.rtMargin.bottom);
  args.MinLeftMargin = back(record.rtMinMargin.left);
  args.MinTopMargin = back(record.rtMinMargin.top);
  args.MinRightMargin = back(record.rtMinMargin.right);
  args.MinBottomMargin = back(record.rtMinMargin.bottom);
  args.PaperSize = record.devMode.paperSize;
  args.Orientation = record.devMode.orientation;
  args.PrintQuality = record.devMode.printQuality;
  printer_ = record.devMode;
  CopyToPrinter(args.Printer.get(), printer_);
  return true;
}

bool GCommonDialog::VBPageSetupDlg(PageSetupWholeArgs& args) {
  PageSetupArgs single;
  single.Owner = args.Owner;
  single.DisableMargins = args.DisableMargins;
  single.DisableOrientation = args.DisableOrientation;
  single.DisablePaper = args.DisablePaper;
  single.DisablePrinter = args.DisablePrinter;
  single.PaperSize = args.PaperSize;
  single.Orientation = args.Orientation;
  single.PrintQuality = args.PrintQuality;
  single.Units = args.Units;
  single.Printer = args.Printer;
  single.flags = args.flags;
  single.Hook = args.Hook;
  single.EventSink = args.EventSink;
  int32_t* whole[] = {&args.LeftMargin, &args.MinLeftMargin, &args.RightMargin, &args.MinRightMargin,
                      &args.TopMargin, &args.MinTopMargin, &args.BottomMargin, &args.MinBottomMargin};
  float* singles[] = {&single.LeftMargin, &single.MinLeftMargin, &single.RightMargin, &single.MinRightMargin,
                      &single.TopMargin, &single.MinTopMargin, &single.BottomMargin, &single.MinBottomMargin};
  for (int i = 0; i < 8; ++i) *singles[i] = static_cast<float>(*whole[i]);

  const bool accepted = VBPageSetupDlg2(single);
  if (!accepted) return false;
  for (int i = 0; i < 8; ++i) *whole[i] = static_cast<int32_t>(std::nearbyint(*singles[i]));
  args.PaperSize = single.PaperSize;
  args.Orientation = single.Orientation;
  args.PrintQuality = single.PrintQuality;
  return accepted;
}

}  // namespace propsheet

#pragma once
// GCommonDialog: the common dialogs as functions, every option an argument
// (the fields of an argument record, with the defaults an omitted argument
// takes), true returned when the user accepts. The out-values are written back
// into the record. The object keeps the last dialog's return code, the last
// extended error code, the colour chooser's 16 custom colours and the
// printer settings of the last print dialog.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "dialogs/dialog_events.h"
#include "platform/system/dialog_records.h"
#include "platform/system/font.h"

namespace propsheet {

class DialogBackend;

// A printer that the print and page setup dialogs pass their choices to. A
// setter may refuse a value by raising; the dialogs ignore that.
class PrinterTarget {
 public:
  virtual ~PrinterTarget() = default;
  virtual void SetCopies(int16_t copies) = 0;
  virtual void SetOrientation(int16_t orientation) = 0;
  virtual void SetPaperSize(int16_t paperSize) = 0;
  virtual void SetPrintQuality(int16_t quality) = 0;
};

// What the open and save dialogs share. Owner -1: no owner window.
struct FileDialogArgs {
  std::string Filename;
  std::string FileTitle;
  std::string Filter = "All (*.*)| *.*";
  int32_t FilterIndex = 1;
  std::string InitDir;
  std::string DlgTitle;
  std::string DefaultExt;
  int32_t Owner = -1;
  int32_t flags = 0;
  bool Hook = false;
  int32_t hInstance = 0;
  int32_t TemplateName = 0;
  CommonDialogEvents* EventSink = nullptr;
};

struct OpenFileArgs : FileDialogArgs {
  bool FileMustExist = true;
  bool MultiSelect = false;
  bool ReadOnly = false;
  bool HideReadOnly = false;
};

struct SaveFileArgs : FileDialogArgs {
  bool OverWritePrompt = true;
};

struct ChooseColorArgs {
  int32_t Color = 0;
  bool AnyColor = true;
  bool FullOpen = false;
  bool DisableFullOpen = false;
  int32_t Owner = -1;
  int32_t flags = 0;
  bool Hook = false;
  CommonDialogEvents* EventSink = nullptr;
};

struct ChooseFontArgs {
  FontRef CurFont;
  intptr_t PrinterDC = -1;
  int32_t Owner = -1;
  int32_t Color = 0;
  int32_t MinSize = 0;
  int32_t MaxSize = 0;
  int32_t flags = 0;
  bool Hook = false;
  CommonDialogEvents* EventSink = nullptr;
};

struct PrintDlgArgs {
  intptr_t hdc = 0;
  int32_t PrintRange = 0;  // EPrintRange
  bool DisablePageNumbers = false;
  int32_t FromPage = 1;
  int32_t ToPage = -1;  // -1: the last page
  bool DisableSelection = false;
  int32_t Copies = 0;
  bool ShowPrintToFile = false;
  bool DisablePrintToFile = true;
  bool PrintToFile = false;
  bool Collate = false;
  bool PreventWarning = false;
  int32_t Owner = -1;
  std::shared_ptr<PrinterTarget> Printer;
  int32_t flags = 0;
  bool Hook = false;
  CommonDialogEvents* EventSink = nullptr;
};

template <class Margin>
struct PageSetupArgsOf {
  int32_t Owner = -1;
  bool DisableMargins = false;
  bool DisableOrientation = false;
  bool DisablePaper = false;
  bool DisablePrinter = false;
  Margin LeftMargin = 0;
  Margin MinLeftMargin = 0;
  Margin RightMargin = 0;
  Margin MinRightMargin = 0;
  Margin TopMargin = 0;
  Margin MinTopMargin = 0;
  Margin BottomMargin = 0;
  Margin MinBottomMargin = 0;
  int32_t PaperSize = 1;     // EPaperSize
  int32_t Orientation = 1;   // EOrientation
  int32_t PrintQuality = -1;  // EPrintQuality
  int32_t Units = 0;         // EPageSetupUnits
  std::shared_ptr<PrinterTarget> Printer;
  int32_t flags = 0;
  bool Hook = false;
  CommonDialogEvents* EventSink = nullptr;
};
using PageSetupArgs = PageSetupArgsOf<float>;
using PageSetupWholeArgs = PageSetupArgsOf<int32_t>;

class GCommonDialog {
 public:
  GCommonDialog() = default;
  ~GCommonDialog();
  GCommonDialog(const GCommonDialog&) = delete;
  GCommonDialog& operator=(const GCommonDialog&) = delete;

  bool VBGetOpenFileName2(OpenFileArgs& args);
  // The same without a custom template: bit 64 of flags, hInstance and
  // TemplateName are cleared.
  bool VBGetOpenFileName(OpenFileArgs& args);
  bool VBGetSaveFileName2(SaveFileArgs& args);
  bool VBGetSaveFileName(SaveFileArgs& args);
  // The platform's display title of a path, "" when it has none.
  std::string VBGetFileTitle(const std::string& sFile);
  bool VBChooseColor(ChooseColorArgs& args);
  bool VBChooseFont(ChooseFontArgs& args);
  bool VBPrintDlg(PrintDlgArgs& args);
  bool VBPageSetupDlg2(PageSetupArgs& args);
  // Whole-number margins: rounded back from what VBPageSetupDlg2 returned.
  bool VBPageSetupDlg(PageSetupWholeArgs& args);

  // Custom colour slot i, 0 to 15; reading outside gives -1, writing
  // outside does nothing.
  int32_t CustomColor(int32_t i);
  void SetCustomColor(int32_t i, int32_t color);

  // A hook's call while this object shows a hooked dialog: routed to the
  // dialog's event sink by message.
  intptr_t DialogHook(WindowHandle hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

  int32_t APIReturn() const { return apiReturn_; }
  uint32_t ExtendedError() const { return extendedError_; }
  // The printer settings of the last accepted print dialog.
  const PrinterModeRecord& PrinterSettings() const { return printer_; }

 private:
  class HookScope;
  // Shows a dialog, with this object in the hook slot when asked, and keeps
  // its answer; true when the user accepted.
  template <class Record>
  bool Show(int32_t (DialogBackend::*show)(Record&), Record& record, bool hook, CommonDialogEvents* sink);
  std::array<uint32_t, 16>& CustomColors();
  // The open and save dialogs past their own option bits: buffers, hook,
  // template, the call and the out-values.
  bool ShowFileDialog(FileDialogArgs& args, int32_t optionBits, bool multiSelect, bool save);
  // Both page setup dialogs: whole-number margins are the fractional ones rounded.
  template <class Margin>
  bool ShowPageSetup(PageSetupArgsOf<Margin>& args);
  // Stores the platform's return code and, when it did not accept, its
  // extended error code.
  bool Answered(int32_t result);

  int32_t apiReturn_ = 0;
  uint32_t extendedError_ = 0;
  std::array<uint32_t, 16> customColors_{};
  bool customColorsFilled_ = false;
  CommonDialogEvents* sink_ = nullptr;
  std::exception_ptr hookError_;  // raised by the sink inside a hook
  PrinterModeRecord printer_;
};

}  // namespace propsheet

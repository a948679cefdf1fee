/*
 * Runs each dialog by copying the stored options into an argument struct, handing it to one
 * GCommonDialog and copying the results back. FillShared adds the owner, the flags, the hook
 * switch and this object as the event sink, so the notifications of a hooked dialog come back here
 * and are raised as events. The show methods set fileDialog_ before the dialog opens, because a
 * handler may centre the dialog while it is up. A refused file, colour or font dialog ends in
 * ReportCancelOrFailure; the printer dialog just returns.
 */
#include "dialogs/common_dialog.h"

#include <cmath>

#include "dialogs/dialog_enums.h"
#include "dialogs/option_bits.h"
#include "platform/base/errors.h"

namespace propsheet {

cCommonDialog::cCommonDialog() = default;
cCommonDialog::~cCommonDialog() = default;

// Made on first use and kept, so the custom colours and the outcome of the last dialog outlive a
// single call.
GCommonDialog& cCommonDialog::Dialog() {
  if (!dialog_) dialog_ = std::make_unique<GCommonDialog>();
  return *dialog_;
}

// Must directly follow the dialog call, since it reads what that call left in GCommonDialog. A
// plain cancel leaves both the return value and the extended error at 0 and is silent unless
// CancelError is set; anything else is a failure and raises with or without CancelError.
void cCommonDialog::ReportCancelOrFailure() {
  const GCommonDialog& dialog = Dialog();
  if (dialog.APIReturn() != 0 || dialog.ExtendedError() != 0) {
    throw Error(eeBaseCommonDialog | static_cast<int32_t>(dialog.ExtendedError()),
                "Application-defined or object-defined error", kCommonDialogSource);
  }
  if (CancelError) throw Error(kErrUserCancelled, "User selected cancel.", kCommonDialogSource);
}

// ---- Options kept elsewhere ---------------------------------------------------

int32_t cCommonDialog::CustomColor(int32_t i) { return Dialog().CustomColor(i); }
void cCommonDialog::SetCustomColor(int32_t i, int32_t color) { Dialog().SetCustomColor(i, color); }

// After SetFont with an empty reference the next read makes a new font, so the accessors below can
// dereference the result.
const FontRef& cCommonDialog::GetFont() {
  if (!font_) font_ = std::make_shared<Font>();
  return font_;
}

void cCommonDialog::SetFont(FontRef font) { font_ = std::move(font); }
std::string cCommonDialog::FontName() { return GetFont()->Name(); }
void cCommonDialog::SetFontName(const std::string& name) { GetFont()->SetName(name); }
int32_t cCommonDialog::FontSize() { return static_cast<int32_t>(std::nearbyint(GetFont()->Size())); }
void cCommonDialog::SetFontSize(int32_t points) { GetFont()->SetSize(points); }
bool cCommonDialog::FontBold() { return GetFont()->Bold(); }
void cCommonDialog::SetFontBold(bool bold) { GetFont()->SetBold(bold); }
bool cCommonDialog::FontItalic() { return GetFont()->Italic(); }
void cCommonDialog::SetFontItalic(bool italic) { GetFont()->SetItalic(italic); }
bool cCommonDialog::FontUnderline() { return GetFont()->Underline(); }
void cCommonDialog::SetFontUnderline(bool underline) { GetFont()->SetUnderline(underline); }
bool cCommonDialog::FontStrikethru() { return GetFont()->Strikethrough(); }
void cCommonDialog::SetFontStrikethru(bool strikethru) { GetFont()->SetStrikethrough(strikethru); }

// ---- Dialogs ------------------------------------------------------------------

template <class Args>
void cCommonDialog::FillShared(Args& args) {
  args.Owner = hwnd;
  args.flags = flags;
  args.Hook = HookDialog;
  args.EventSink = this;
}

void cCommonDialog::ShowFileDialog(bool save) {
  // A host may drop this object from one of its events while the dialog is up.
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = true;
  // Without a positive module handle there is no template to use, so the bit is cleared in the
  // stored flags before fill copies them.
  if ((flags & OFN_ENABLETEMPLATE) && hInstance <= 0) flags &= ~OFN_ENABLETEMPLATE;

  const auto fill = [this](FileDialogArgs& args) {
    args.Filename = Filename;
    args.FileTitle = FileTitle;
    args.Filter = Filter;
    args.FilterIndex = FilterIndex;
    args.InitDir = InitDir;
    args.DlgTitle = DialogTitle;
    args.DefaultExt = DefaultExt;
    args.hInstance = hInstance;
    args.TemplateName = TemplateName;
    FillShared(args);
  };
  // Runs after a refused dialog too: Filename, FileTitle and Filter then come back empty and flags
  // 0.
  const auto readBack = [this](const FileDialogArgs& args) {
    Filename = args.Filename;
    FileTitle = args.FileTitle;
    Filter = args.Filter;
    FilterIndex = args.FilterIndex;
    flags = args.flags;
  };

  bool accepted;
  if (save) {
    SaveFileArgs args;
    fill(args);
    args.OverWritePrompt = (flags & OFN_OVERWRITEPROMPT) != 0;
    accepted = Dialog().VBGetSaveFileName2(args);
    readBack(args);
  } else {
    if (FilterIndex == 0) FilterIndex = 1;
    OpenFileArgs args;
    fill(args);
    // The open call builds its platform bits from the option members, not from args.flags, so the
    // flags have to be spread over them first.
    OptionsFromBits(args, flags, kOpenFileOptionBits);
    accepted = Dialog().VBGetOpenFileName2(args);
    readBack(args);
  }
  if (!accepted) ReportCancelOrFailure();
}

void cCommonDialog::ShowOpen() { ShowFileDialog(false); }
void cCommonDialog::ShowSave() { ShowFileDialog(true); }

void cCommonDialog::ShowColor() {
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = false;
  ChooseColorArgs args;
  args.Color = Color;
  args.AnyColor = (flags & CC_ANYCOLOR) != 0;
  OptionsFromBits(args, flags, kChooseColorOptionBits);
  FillShared(args);
  // The early return keeps Color as it was, though args.Color is then -1.
  if (!Dialog().VBChooseColor(args)) return ReportCancelOrFailure();
  Color = args.Color;
}

void cCommonDialog::ShowFont() {
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = false;
  ChooseFontArgs args;
  // The dialog call writes the choice into this shared font itself, so only the flags and the
  // colour are copied back.
  args.CurFont = GetFont();
  // -1 stands for no device context given; CF_PRINTERFONTS in flags then brings in the default
  // printer's.
  args.PrinterDC = -1;
  args.Color = FontColor;
  args.MinSize = Min;
  args.MaxSize = Max;
  FillShared(args);
  if (!Dialog().VBChooseFont(args)) return ReportCancelOrFailure();
  flags = args.flags;
  FontColor = args.Color;
}

void cCommonDialog::ShowPrinter() {
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = false;
  PrintDlgArgs args;
  args.hdc = hDC;
  // A selection wins over page numbers when both bits are set; with neither, the range is
  // everything.
  args.PrintRange = (flags & PD_SELECTION) ? eprSelection : (flags & PD_PAGENUMS) ? eprPageNumbers : eprAll;
  args.FromPage = FromPage;
  args.ToPage = ToPage;
  args.Copies = Copies;
  args.ShowPrintToFile = (flags & PD_HIDEPRINTTOFILE) == 0;
  OptionsFromBits(args, flags, kPrintOptionBits);
  args.Printer = Object;
  FillShared(args);
  if (!Dialog().VBPrintDlg(args)) return;
  hDC = args.hdc;
  flags = args.flags;
  FromPage = args.FromPage;
  ToPage = args.ToPage;
  Copies = args.Copies;
}

void cCommonDialog::cdLoadLibrary(const std::string& DllName) {
  (void)DllName;
  hInstance = 0;
}

void cCommonDialog::cdFreeLibrary() {
  if (hInstance > 0) hInstance = 0;
}

// ---- The event sink -------------------------------------------------------------

namespace {

// Raises a sink event; the hook's answer is 0, the dialog's own handling.
template <class... Sent, class... Args>
int32_t Raised(const Event<Sent...>& event, Args... args) {
  event.Raise(args...);
  return 0;
}

}  // namespace

int32_t cCommonDialog::InitDialog(WindowHandle hDlg) { return Raised(Events.InitDialog, hDlg); }
int32_t cCommonDialog::FileChange(WindowHandle hDlg) { return Raised(Events.FileChange, hDlg); }
int32_t cCommonDialog::FolderChange(WindowHandle hDlg) { return Raised(Events.FolderChange, hDlg); }
int32_t cCommonDialog::TypeChange(WindowHandle hDlg) { return Raised(Events.TypeChange, hDlg); }
int32_t cCommonDialog::DialogClose() { return Raised(Events.DialogClose); }
int32_t cCommonDialog::WMCommand(WindowHandle hDlg, uintptr_t wParam, intptr_t lParam) {
  return Raised(Events.WMCommand, hDlg, wParam, lParam);
}
// The flag starts false, so without a handler OK is accepted; a handler that sets it turns the
// answer to false, and DialogHook then keeps the dialog open.
bool cCommonDialog::ConfirmOK() {
  bool cancel = false;
  Events.DialogOK(cancel);
  return !cancel;
}

}  // namespace propsheet

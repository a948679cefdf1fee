#include "dialogs/common_dialog.h"

#include <cmath>

#include "dialogs/dialog_enums.h"
#include "platform/base/errors.h"

namespace propsheet {

cCommonDialog::cCommonDialog() = default;
cCommonDialog::~cCommonDialog() = default;

GCommonDialog& cCommonDialog::Dialog() {
  if (!dialog_) dialog_ = std::make_unique<GCommonDialog>();
  return *dialog_;
}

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

void cCommonDialog::ShowFileDialog(bool save) {
  // A host may drop this object from one of its events while the dialog is up.
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = true;
  if ((flags & OFN_ENABLETEMPLATE) && hInstance <= 0) flags &= ~OFN_ENABLETEMPLATE;

  const auto fill = [this](FileDialogArgs& args) {
    args.Filename = Filename;
    args.FileTitle = FileTitle;
    args.Filter = Filter;
    args.FilterIndex = FilterIndex;
    args.InitDir = InitDir;
    args.DlgTitle = DialogTitle;
    args.DefaultExt = DefaultExt;
    args.Owner = hwnd;
    args.flags = flags;
    args.Hook = HookDialog;
    args.hInstance = hInstance;
    args.TemplateName = TemplateName;
    args.EventSink = this;
  };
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
    args.FileMustExist = (flags & OFN_FILEMUSTEXIST) != 0;
    args.MultiSelect = (flags & OFN_ALLOWMULTISELECT) != 0;
    args.ReadOnly = (flags & OFN_READONLY) != 0;
    args.HideReadOnly = (flags & OFN_HIDEREADONLY) != 0;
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
  args.FullOpen = (flags & CC_FULLOPEN) != 0;
  args.DisableFullOpen = (flags & CC_PREVENTFULLOPEN) != 0;
  args.Owner = hwnd;
  args.flags = flags;
  args.Hook = HookDialog;
  args.EventSink = this;
  if (!Dialog().VBChooseColor(args)) return ReportCancelOrFailure();
  Color = args.Color;
}

void cCommonDialog::ShowFont() {
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = false;
  ChooseFontArgs args;
  args.CurFont = GetFont();
  args.PrinterDC = -1;
  args.Owner = hwnd;
  args.Color = FontColor;
  args.MinSize = Min;
  args.MaxSize = Max;
  args.flags = flags;
  args.Hook = HookDialog;
  args.EventSink = this;
  if (!Dialog().VBChooseFont(args)) return ReportCancelOrFailure();
  flags = args.flags;
  FontColor = args.Color;
}

void cCommonDialog::ShowPrinter() {
  const auto keepAlive = weak_from_this().lock();
  fileDialog_ = false;
  PrintDlgArgs args;
  args.hdc = hDC;
  args.PrintRange = (flags & PD_SELECTION) ? eprSelection : (flags & PD_PAGENUMS) ? eprPageNumbers : eprAll;
  args.DisablePageNumbers = (flags & PD_NOPAGENUMS) != 0;
  args.FromPage = FromPage;
  args.ToPage = ToPage;
  args.DisableSelection = (flags & PD_NOSELECTION) != 0;
  args.Copies = Copies;
  args.ShowPrintToFile = (flags & PD_HIDEPRINTTOFILE) == 0;
  args.DisablePrintToFile = (flags & PD_DISABLEPRINTTOFILE) != 0;
  args.PrintToFile = (flags & PD_PRINTTOFILE) != 0;
  args.Collate = (flags & PD_COLLATE) != 0;
  args.PreventWarning = (flags & PD_NOWARNING) != 0;
  args.Owner = hwnd;
  args.Printer = Object;
  args.flags = flags;
  args.Hook = HookDialog;
  args.EventSink = this;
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

int32_t cCommonDialog::InitDialog(WindowHandle hDlg) {
  Events.InitDialog(hDlg);
  return 0;
}
int32_t cCommonDialog::FileChange(WindowHandle hDlg) {
  Events.FileChange(hDlg);
  return 0;
}
int32_t cCommonDialog::FolderChange(WindowHandle hDlg) {
  Events.FolderChange(hDlg);
  return 0;
}
int32_t cCommonDialog::TypeChange(WindowHandle hDlg) {
  Events.TypeChange(hDlg);
  return 0;
}
bool cCommonDialog::ConfirmOK() {
  bool cancel = false;
  Events.DialogOK(cancel);
  return !cancel;
}
int32_t cCommonDialog::DialogClose() {
  Events.DialogClose();
  return 0;
}
int32_t cCommonDialog::WMCommand(WindowHandle hDlg, uintptr_t wParam, intptr_t lParam) {
  Events.WMCommand(hDlg, wParam, lParam);
  return 0;
}

}  // namespace propsheet

/*
 * Turns the options of each dialog into a platform record, runs it through Show and, once the user
 * accepts, copies the choice back into the caller's arguments. Open and save share ShowFileDialog;
 * colour and font build their own records. Answered keeps the return value and the extended error,
 * from which a caller can tell a cancel from a failure. In a hooked dialog the platform calls
 * HookProcedure, which reaches DialogHook here, and that passes the notifications to the sink. The
 * custom colours stay in the object between calls.
 */
#include "dialogs/g_common_dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "dialogs/dialog_enums.h"
#include "dialogs/dialog_hook.h"
#include "dialogs/hook_scope.h"
#include "dialogs/option_bits.h"
#include "platform/base/errors.h"
#include "platform/system/colors.h"
#include "platform/system/dialog_backend.h"

namespace propsheet {

namespace {

// File name buffers, in characters. Paths here may be far longer than the
// classic 260, so the buffers hold any path the platform can name; a name
// chosen in the dialog that still does not fit fails the call.
constexpr size_t kFileBuffer = 32768;
// Eight times the single buffer, because one field has to take the folder and all the chosen names
// together.
constexpr size_t kMultiFileBuffer = 262144;
// The filter is walked with a 16-bit counter.
constexpr size_t kMaxFilterLength = 32767;

constexpr const char* kSource = "GCommonDialog";

WindowHandle OwnerWindow(int32_t owner) { return owner == -1 ? 0 : static_cast<WindowHandle>(owner); }

// A text padded with NULs to a buffer of `size` characters; a text that does
// not fit (with its ending NUL) is refused before any dialog shows.
std::string Buffer(const std::string& text, size_t size) {
  // The ending NUL needs a place: 32767 characters fit a buffer of 32768, 32768 do not.
  if (text.size() >= size) throw Error(kErrOverflow, "The name does not fit its buffer", kSource);
  std::string buffer = text;
  buffer.resize(size, '\0');
  return buffer;
}

std::string UpToNul(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

// "|" and ":" separate the filter's descriptions and patterns.
std::string PlatformFilter(const std::string& filter) {
  if (filter.size() > kMaxFilterLength) throw Error(kErrOverflow, StandardErrorDescription(kErrOverflow), kSource);
  std::string converted = filter;
  std::replace(converted.begin(), converted.end(), '|', '\0');
  std::replace(converted.begin(), converted.end(), ':', '\0');
  // One NUL ends the last pattern, the second ends the list. They are built by count because a
  // "\0\0" literal would append nothing.
  return converted + std::string(2, '\0');
}

// The description and pattern of filter `index` (1-based), joined by a NUL.
std::string ChosenFilter(const std::string& platformFilter, int32_t index) {
  std::vector<std::string> parts;
  for (size_t start = 0; start < platformFilter.size();) {
    const size_t end = platformFilter.find('\0', start);
    // An empty part ends the walk; in a well-formed filter that is the second closing NUL.
    if (end == std::string::npos || end == start) break;
    parts.push_back(platformFilter.substr(start, end - start));
    start = end + 1;
  }
  // Index 2 needs four parts and takes parts[2] and parts[3]. Testing for values below 1 first
  // keeps a negative index out of the unsigned conversion.
  if (index < 1 || static_cast<size_t>(index) * 2 > parts.size()) return "";
  return parts[index * 2 - 2] + '\0' + parts[index * 2 - 1];
}

}  // namespace

// Otherwise HookProcedure could call an object that is gone.
GCommonDialog::~GCommonDialog() { mDialogHook::Forget(this); }

bool GCommonDialog::Answered(int32_t result) {
  apiReturn_ = result;
  // Fetched after a cancel too: a dialog that could not be shown returns 0
  // and says why only here.
  extendedError_ = result == 1 ? 0 : Dialogs().CommDlgExtendedError();
  return result == 1;
}

// The record's flags come from optionBits; of args.flags just the template bit is looked at, and
// it counts only with a positive hInstance.
bool GCommonDialog::ShowFileDialog(FileDialogArgs& args, int32_t optionBits, bool multiSelect, bool save) {
  const size_t bufferSize = multiSelect ? kMultiFileBuffer : kFileBuffer;
  OpenFileRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  record.lpstrInitialDir = args.InitDir;
  record.lpstrTitle = args.DlgTitle;
  record.lpstrDefExt = args.DefaultExt;
  if ((args.flags & OFN_ENABLETEMPLATE) && args.hInstance > 0) {
    optionBits |= OFN_ENABLETEMPLATE;
    record.hInstance = args.hInstance;
    record.lpTemplateName = args.TemplateName;
  }
  if (args.Hook) {
    // The hook relies on the Explorer style, whose notifications arrive through WM_NOTIFY with the
    // codes DialogHook reads.
    optionBits |= OFN_EXPLORER | OFN_ENABLEHOOK;
    record.lpfnHook = mDialogHook::HookProcedure;
  }
  record.Flags = optionBits;
  record.lpstrFilter = PlatformFilter(args.Filter);
  record.nFilterIndex = args.FilterIndex;
  record.lpstrFile = Buffer(args.Filename, bufferSize);
  record.nMaxFile = static_cast<uint32_t>(bufferSize);
  record.lpstrFileTitle = Buffer(args.FileTitle, bufferSize);
  record.nMaxFileTitle = static_cast<uint32_t>(bufferSize);

  const auto show = save ? &DialogBackend::GetSaveFileName : &DialogBackend::GetOpenFileName;
  if (!Show(show, record, args.Hook, args.EventSink)) {
    // A refusal wipes the caller's values instead of leaving the old ones; the filter index
    // becomes 0 for save and -1 for open.
    args.Filename.clear();
    args.FileTitle.clear();
    args.flags = 0;
    args.FilterIndex = save ? 0 : -1;
    args.Filter.clear();
    return false;
  }
  if (multiSelect) {
    // The folder and the names, each ended by a NUL, the list by two.
    const size_t end = record.lpstrFile.find(std::string(2, '\0'));
    // Keeps both closing NULs: the folder C:\pics with a.png and b.png stays C:\pics NUL a.png NUL
    // b.png NUL NUL.
    args.Filename = record.lpstrFile.substr(0, end == std::string::npos ? std::string::npos : end + 2);
  } else {
    args.Filename = UpToNul(record.lpstrFile);
  }
  args.FileTitle = UpToNul(record.lpstrFileTitle);
  args.flags = record.Flags;
  args.FilterIndex = record.nFilterIndex;
  args.Filter = ChosenFilter(record.lpstrFilter, record.nFilterIndex);
  return true;
}

bool GCommonDialog::VBGetOpenFileName2(OpenFileArgs& args) {
  int32_t bits = BitsOfOptions(args, kOpenFileOptionBits);
  // With several files the old dialog style separates the names by spaces; the Explorer style uses
  // the NULs that ShowFileDialog looks for.
  if (args.MultiSelect) bits |= OFN_EXPLORER;
  const bool accepted = ShowFileDialog(args, bits, args.MultiSelect, false);
  // After a refusal args.flags is 0 and says nothing about the box, so ReadOnly is left as passed
  // in.
  if (accepted) args.ReadOnly = (args.flags & OFN_READONLY) != 0;
  return accepted;
}

bool GCommonDialog::VBGetOpenFileName(OpenFileArgs& args) {
  args.flags &= ~OFN_ENABLETEMPLATE;
  args.hInstance = 0;
  args.TemplateName = 0;
  return VBGetOpenFileName2(args);
}

bool GCommonDialog::VBGetSaveFileName2(SaveFileArgs& args) {
  const int32_t bits = (args.OverWritePrompt ? OFN_OVERWRITEPROMPT : 0) | OFN_HIDEREADONLY;
  return ShowFileDialog(args, bits, false, true);
}

bool GCommonDialog::VBGetSaveFileName(SaveFileArgs& args) {
  args.flags &= ~OFN_ENABLETEMPLATE;
  args.hInstance = 0;
  args.TemplateName = 0;
  return VBGetSaveFileName2(args);
}

std::string GCommonDialog::VBGetFileTitle(const std::string& sFile) {
  std::string title;
  // 0 means success; any other answer, such as for a title too long for the 260 characters, gives
  // an empty text.
  return Dialogs().GetFileTitle(sFile, title, 260) == 0 ? title : "";
}

std::array<uint32_t, 16>& GCommonDialog::CustomColors() {
  if (!customColorsFilled_) {
    // Filled once, before the first read or write, so setting one slot leaves the other fifteen at
    // their system colours.
    for (int i = 0; i < 16; ++i) customColors_[i] = SystemColor(i);
    customColorsFilled_ = true;
  }
  return customColors_;
}

int32_t GCommonDialog::CustomColor(int32_t i) {
  if (i < 0 || i > 15) return -1;
  return static_cast<int32_t>(CustomColors()[i]);
}

void GCommonDialog::SetCustomColor(int32_t i, int32_t color) {
  if (i < 0 || i > 15) return;
  CustomColors()[i] = static_cast<uint32_t>(color);
}

bool GCommonDialog::VBChooseColor(ChooseColorArgs& args) {
  ChooseColorRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  try {
    record.rgbResult = TranslateColor(args.Color);
  } catch (const Error&) {
    record.rgbResult = 0xFFFFFFFFu;
  }
  int32_t bits = (args.AnyColor ? CC_ANYCOLOR : CC_SOLIDCOLOR) | CC_RGBINIT | BitsOfOptions(args, kChooseColorOptionBits);
  if (args.Hook) {
    bits |= CC_ENABLEHOOK;
    record.lpfnHook = mDialogHook::HookProcedure;
  }
  record.Flags = bits;
  // The dialog works on the object's own array, so slots the user changes there are kept for the
  // next call.
  record.lpCustColors = &CustomColors();

  if (!Show(&DialogBackend::ChooseColor, record, args.Hook, args.EventSink)) {
    args.Color = -1;
    return false;
  }
  // Keeping the low 24 bits makes the answer 0 or more, so it cannot equal the -1 of a refusal.
  args.Color = static_cast<int32_t>(record.rgbResult & 0x00FFFFFFu);
  return true;
}

namespace {

// The default printer's device context, given back however the call ends.
class PrinterContext {
 public:
  PrinterContext() : dc_(Dialogs().DefaultPrinterDC()) {}
  ~PrinterContext() {
    if (dc_ != 0) Dialogs().ReleasePrinterDC(dc_);
  }
  // A copy would release the same device context twice.
  PrinterContext(const PrinterContext&) = delete;
  PrinterContext& operator=(const PrinterContext&) = delete;
  intptr_t Get() const { return dc_; }

 private:
  intptr_t dc_;
};

int32_t TenthsOfPoint(double points) {
  // 8.25 points make 82.5 tenths, which round to the even 82. The upper limit is tested before the
  // cast, since converting a double too large for the integer is undefined.
  const double tenths = std::nearbyint(points * 10);
  return tenths > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(tenths);
}

}  // namespace

bool GCommonDialog::VBChooseFont(ChooseFontArgs& args) {
  if (!args.CurFont) throw Error(kErrObjectNotSet, StandardErrorDescription(kErrObjectNotSet), kSource);
  Font& font = *args.CurFont;
  int32_t bits = args.flags;
  // Lives until the method ends, so the default printer's context is still held while the dialog
  // shows and is released on each way out. A context passed in by the caller is not released here.
  std::optional<PrinterContext> printer;
  intptr_t dc = 0;
  if (args.PrinterDC != -1) {
    dc = args.PrinterDC;
    bits |= CF_PRINTERFONTS;
  } else if (bits & CF_PRINTERFONTS) {
    printer.emplace();
    dc = printer->Get();
    // Without a printer the chooser offers the screen's fonts.
    if (dc == 0) bits &= ~CF_PRINTERFONTS;
  }
  if (!(bits & CF_PRINTERFONTS)) bits |= CF_SCREENFONTS;
  if (args.Color != 0) bits |= CF_EFFECTS;
  if (args.MinSize != 0 || args.MaxSize != 0) bits |= CF_LIMITSIZE;
  // These bits may come in with args.flags, but the hook and template bits mean nothing without
  // their data; the hook bit is set again below, together with its procedure.
  bits &= ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY);
  bits |= CF_INITTOLOGFONTSTRUCT;

  LogFontRecord logFont;
  // A point is 20 twips: 12 points at 15 twips per pixel are 240 / 15 = 16 pixels, stored as -16.
  // The minus sign asks for character height rather than cell height, and the cap of 1e9 keeps the
  // cast in range.
  const double pixels = font.Size() * 20 / Dialogs().TwipsPerPixelY();
  logFont.lfHeight = -static_cast<int32_t>(std::nearbyint(std::min(pixels, 1e9)));
  logFont.lfWeight = font.Weight();
  logFont.lfItalic = font.Italic();
  logFont.lfUnderline = font.Underline();
  logFont.lfStrikeOut = font.Strikethrough();
  logFont.lfCharSet = static_cast<uint8_t>(font.Charset());
  logFont.lfFaceName = font.Name();

  ChooseFontRecord record;
  record.hwndOwner = OwnerWindow(args.Owner);
  record.hDC = dc;
  record.lpLogFont = &logFont;
  record.iPointSize = TenthsOfPoint(font.Size());
  record.rgbColors = static_cast<uint32_t>(args.Color);
  record.nSizeMin = args.MinSize;
  record.nSizeMax = args.MaxSize;
  if (args.Hook) {
    bits |= CF_ENABLEHOOK;
    record.lpfnHook = mDialogHook::HookProcedure;
  }
  record.Flags = bits;

  if (!Show(&DialogBackend::ChooseFont, record, args.Hook, args.EventSink)) return false;
  args.flags = record.Flags;
  args.Color = static_cast<int32_t>(record.rgbColors);
  font.SetBold((record.nFontType & Bold_FontType) != 0);
  font.SetItalic(logFont.lfItalic != 0);
  font.SetStrikethrough(logFont.lfStrikeOut != 0);
  font.SetUnderline(logFont.lfUnderline != 0);
  font.SetWeight(static_cast<int16_t>(std::clamp(logFont.lfWeight, 0, 1000)));
  font.SetSize(std::max(record.iPointSize, 0) / 10.0);
  // The face field is NUL-padded, as the platform fills it.
  font.SetName(UpToNul(logFont.lfFaceName));
  return true;
}

intptr_t GCommonDialog::DialogHook(WindowHandle hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (!sink_) return 0;
  // The platform cannot carry an error through its dialog: the first one a
  // handler raises waits for the end of the dialog call.
  try {
    switch (msg) {
      case kWmDestroy: return sink_->DialogClose();
      case kWmInitDialog: return sink_->InitDialog(hDlg);
      case kWmCommand: return sink_->WMCommand(hDlg, wParam, lParam);
      case kWmNotify: {
        auto* notification = reinterpret_cast<DialogNotification*>(lParam);
        if (!notification) return 0;
        switch (notification->code) {
          case kCdnSelChange: return sink_->FileChange(hDlg);
          case kCdnFolderChange: return sink_->FolderChange(hDlg);
          case kCdnTypeChange: return sink_->TypeChange(hDlg);
          case kCdnFileOk: {
            const bool keepOpen = !sink_->ConfirmOK();
            // The platform wants both the stored result and a non-zero return before it keeps the
            // dialog open.
            notification->result = keepOpen ? 1 : 0;
            return keepOpen ? 1 : 0;
          }
          default: return 0;
        }
      }
      default: return 0;
    }
  } catch (...) {
    // Later errors are dropped, and the 0 lets the dialog carry on.
    if (!hookError_) hookError_ = std::current_exception();
    return 0;
  }
}

}  // namespace propsheet

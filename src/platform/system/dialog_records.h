#pragma once
// The records that the common dialogs, the folder browser and the help viewer
// take: plain structs laid out after the platform's published ones, each
// opening with its size where the published one does. Texts are UTF-8; a text
// buffer is the text padded with NUL characters to its stated size.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/window.h"

namespace propsheet {

// A dialog's hook: the window that the hook sees, the message and its two
// parameters; the answer is the hook's result.
using DialogHookProc = intptr_t (*)(WindowHandle hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Dialog messages a hook receives.
inline constexpr uint32_t kWmDestroy = 2;
inline constexpr uint32_t kWmNotify = 78;
inline constexpr uint32_t kWmInitDialog = 272;
inline constexpr uint32_t kWmCommand = 273;
// Notification codes of the file dialogs (with kWmNotify).
inline constexpr int32_t kCdnSelChange = -602;
inline constexpr int32_t kCdnFolderChange = -603;
inline constexpr int32_t kCdnFileOk = -606;
inline constexpr int32_t kCdnTypeChange = -607;

// What lParam of kWmNotify points to. The hook writes the dialog's message
// result into `result`; for kCdnFileOk a result of 1 keeps the dialog open.
struct DialogNotification {
  int32_t code = 0;
  intptr_t result = 0;
};

// Published record sizes, checked when a record reaches a back end.
inline constexpr uint32_t kOpenFileRecordSize = 76;
inline constexpr uint32_t kChooseColorRecordSize = 36;
inline constexpr uint32_t kChooseFontRecordSize = 60;
inline constexpr uint32_t kPrintDialogRecordSize = 66;
inline constexpr uint32_t kPageSetupRecordSize = 84;
inline constexpr uint32_t kHelpWindowRecordSize = 26;

// Open and save file dialogs.
struct OpenFileRecord {
  uint32_t lStructSize = kOpenFileRecordSize;
  WindowHandle hwndOwner = 0;
  int32_t hInstance = 0;
  // Description and pattern pairs, each text ended by a NUL, the list by two.
  std::string lpstrFilter;
  int32_t nFilterIndex = 0;  // 1-based; the chosen filter on return
  std::string lpstrFile;     // nMaxFile characters
  uint32_t nMaxFile = 0;
  std::string lpstrFileTitle;  // nMaxFileTitle characters
  uint32_t nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  int32_t Flags = 0;
  std::string lpstrDefExt;
  DialogHookProc lpfnHook = nullptr;
  int32_t lpTemplateName = 0;
};

// Colour dialog.
struct ChooseColorRecord {
  uint32_t lStructSize = kChooseColorRecordSize;
  WindowHandle hwndOwner = 0;
  uint32_t rgbResult = 0;  // 0x00BBGGRR
  std::array<uint32_t, 16>* lpCustColors = nullptr;
  int32_t Flags = 0;
  DialogHookProc lpfnHook = nullptr;
};

// A logical font, as the font dialog starts from and answers with.
struct LogFontRecord {
  int32_t lfHeight = 0;  // negative: character height in pixels
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  std::string lfFaceName;
};

// Font types of the font dialog's answer.
inline constexpr uint16_t kBoldFontType = 0x100;
inline constexpr uint16_t kRegularFontType = 0x400;
inline constexpr uint16_t kScreenFontType = 0x2000;

// Font dialog.
struct ChooseFontRecord {
  uint32_t lStructSize = kChooseFontRecordSize;
  WindowHandle hwndOwner = 0;
  intptr_t hDC = 0;  // printer device context, 0 for none
  LogFontRecord* lpLogFont = nullptr;
  int32_t iPointSize = 0;  // tenths of a point
  int32_t Flags = 0;
  uint32_t rgbColors = 0;
  DialogHookProc lpfnHook = nullptr;
  uint16_t nFontType = 0;
  int32_t nSizeMin = 0;
  int32_t nSizeMax = 0;
};

// A printer's settings that the print and page setup dialogs read and change.
struct PrinterModeRecord {
  std::string deviceName;
  int16_t copies = 1;
  int16_t orientation = 1;   // 1 portrait, 2 landscape
  int16_t paperSize = 1;     // 1 letter ... 256 user-defined
  int16_t printQuality = -1;  // -1 draft ... -4 high, or dots per inch
  bool collate = false;
};

// Print dialog.
struct PrintDialogRecord {
  uint32_t lStructSize = kPrintDialogRecordSize;
  WindowHandle hwndOwner = 0;
  PrinterModeRecord devMode;
  intptr_t hDC = 0;
  int32_t Flags = 0;
  uint16_t nFromPage = 0;
  uint16_t nToPage = 0;
  uint16_t nMinPage = 0;
  uint16_t nMaxPage = 0;
  uint16_t nCopies = 0;
  DialogHookProc lpfnPrintHook = nullptr;
  DialogHookProc lpfnSetupHook = nullptr;
};

// Rectangles in pixels or, for margins, in the page setup's units.
struct RectRecord {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const RectRecord&) const = default;
};

// Page setup dialog: margins in thousandths of an inch or hundredths of a
// millimetre, as Flags say.
struct PageSetupRecord {
  uint32_t lStructSize = kPageSetupRecordSize;
  WindowHandle hwndOwner = 0;
  PrinterModeRecord devMode;
  int32_t Flags = 0;
  int32_t ptPaperSizeX = 0;
  int32_t ptPaperSizeY = 0;
  RectRecord rtMinMargin;
  RectRecord rtMargin;
  DialogHookProc lpfnPageSetupHook = nullptr;
};

// The help viewer's window placement, as the viewer reads it from memory.
struct HelpWindowRecord {
  int32_t wStructSize = kHelpWindowRecordSize;
  int32_t x = 0;
  int32_t y = 0;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t wMax = 0;  // show state
  char rgchMember[2] = {0, 0};
};
static_assert(sizeof(int32_t) * 6 + 2 == kHelpWindowRecordSize);

// Help viewer commands.
inline constexpr uint32_t kHelpContext = 1;
inline constexpr uint32_t kHelpQuit = 2;
inline constexpr uint32_t kHelpContents = 3;
inline constexpr uint32_t kHelpMultiKey = 513;
inline constexpr uint32_t kHelpSetWinPos = 515;

// Folder browser. An item of the browser's tree is named by an id; 0 is none.
using FolderItemId = uint64_t;

class FolderBrowserWindow {
 public:
  virtual ~FolderBrowserWindow() = default;
  // Opens the tree on a folder given by its path.
  virtual void SetSelection(const std::string& path) = 0;
  // The status line under the prompt.
  virtual void SetStatusText(const std::string& text) = 0;
};

// Notices to the browser's notification procedure.
inline constexpr uint32_t kBffmInitialized = 1;
inline constexpr uint32_t kBffmSelChanged = 2;
using FolderBrowserProc = int32_t (*)(FolderBrowserWindow& browser, uint32_t msg, FolderItemId item, intptr_t data);

// Option bits of the folder browser.
inline constexpr uint32_t kBifReturnOnlyFsDirs = 1;
inline constexpr uint32_t kBifDontGoBelowDomain = 2;
inline constexpr uint32_t kBifStatusText = 4;

struct BrowseInfoRecord {
  WindowHandle hwndOwner = 0;
  FolderItemId pidlRoot = 0;  // 0: the desktop
  std::string lpszTitle;      // the prompt above the tree
  uint32_t ulFlags = 0;
  FolderBrowserProc lpfn = nullptr;
  intptr_t lParam = 0;
};

// Screen rectangle of a window, in pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace propsheet

/*
 * Runs the common dialogs as modal Qt dialogs whose settings travel in and out through the
 * caller's record. Each Show function fills a dialog from the record, runs exec(), and writes the
 * record back only after the user accepts, returning 1; otherwise it returns 0 with the record
 * untouched. When the record carries a hook, Track gives the dialog a handle while it runs, and
 * ParentOf, WindowRect and MoveWindow resolve such handles through the same table. Folder items
 * live in a second table and outlast the chooser until FreeFolderItem drops them. WinHelp starts a
 * separate viewer process and leaves its failure code in lastError_.
 */
#include "qt/qt_dialog_backend.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/system/file_system.h"
#include "qt/folder_chooser.h"
#include "qt/qt_picture_reader.h"

namespace propsheet {

namespace {

// Option bits the back end reads.
constexpr int32_t kOfnReadOnly = 0x1, kOfnOverwritePrompt = 0x2, kOfnHideReadOnly = 0x4,
                  kOfnAllowMultiSelect = 0x200, kOfnFileMustExist = 0x1000;
// kPdCollate and kPdPrintToFile only report the user's choice on return; the kPdNo... and
// kPdHide... bits are only read, to decide what the dialog offers.
constexpr int32_t kPdSelection = 0x1, kPdPageNums = 0x2, kPdNoSelection = 0x4, kPdNoPageNums = 0x8,
                  kPdCollate = 0x10, kPdPrintToFile = 0x20, kPdHidePrintToFile = 0x100000;
// Chooses the unit of page setup lengths: thousandths of an inch when set, hundredths of a
// millimetre when not.
constexpr int32_t kPsdInThousandthsOfInches = 0x4;

// The buffer up to its first NUL, or all of it when it has none, since substr accepts npos as a
// length. "/a\0x\0y\0\0" gives "/a".
QString Text(const std::string& buffer) { return QString::fromStdString(buffer.substr(0, buffer.find('\0'))); }

// "Text\0*.txt;*.md\0...\0\0" as Qt's "Text (*.txt *.md)" filters.
QStringList NameFilters(const std::string& filter) {
  // Cuts the list at its NULs. A part counts only when a NUL closes it, and an empty part, the
  // second NUL of the end mark, stops the scan.
  QStringList parts;
  for (size_t start = 0; start < filter.size();) {
    const size_t end = filter.find('\0', start);
    if (end == std::string::npos || end == start) break;
    parts << QString::fromStdString(filter.substr(start, end - start));
    start = end + 1;
  }
  QStringList filters;
  // Parts pair up as label and patterns; a label left without patterns is skipped. "Text" with
  // "*.txt; *.md" becomes "Text (*.txt *.md)", because Qt separates patterns by spaces.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    filters << parts[i] + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
  }
  return filters;
}

// Red goes into the lowest byte, unlike Qt's own QRgb: red 255, green 128, blue 0 gives
// 0x000080FF.
uint32_t BgrOf(const QColor& color) {
  return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
         (static_cast<uint32_t>(color.blue()) << 16);
}
// The inverse of BgrOf; bits above the low 24 are ignored.
QColor FromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Calls the hook synchronously with a notification that lives on this stack frame, so the hook
// must not keep the pointer. The answer is what the hook stores in `result`; its return value is
// ignored.
intptr_t Notify(DialogHookProc hook, WindowHandle window, int32_t code) {
  DialogNotification notification{code, 0};
  hook(window, kWmNotify, 0, reinterpret_cast<intptr_t>(&notification));
  return notification.result;
}

// A dialog's time on screen for its hook: a handle while it is up, the
// initialisation notice once it shows, the destroy notice when it ends.
class HookedWindow {
 public:
  // Without a hook nothing is tracked and both handles stay 0. `hookWindow` is the window the hook
  // is told about when that is not the dialog itself.
  HookedWindow(QtDialogBackend& backend, QWidget& dialog, DialogHookProc hook, QWidget* hookWindow = nullptr)
      : backend_(backend), hook_(hook) {
    if (!hook_) return;
    dialog_ = backend_.Track(&dialog);
    window_ = hookWindow ? backend_.Track(hookWindow) : dialog_;
    // A zero timer fires only once exec() runs the event loop, so the hook hears of initialisation
    // after the dialog has been set up. The dialog is the timer's context, which cancels the call
    // if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [hook = hook_, window = window_] { hook(window, kWmInitDialog, 0, 0); });
  }
  // The destroy notice goes out while the handles still resolve, so the hook can use them one last
  // time. Declare this object after its dialog: it is then destroyed first, on the accepted and
  // the cancelled path alike. Where both handles are equal, the second Untrack finds nothing to
  // remove.
  ~HookedWindow() {
    if (!hook_) return;
    hook_(window_, kWmDestroy, 0, 0);
    backend_.Untrack(window_);
    backend_.Untrack(dialog_);
  }
  // A copy would send the destroy notice twice.
  HookedWindow(const HookedWindow&) = delete;
  HookedWindow& operator=(const HookedWindow&) = delete;
  WindowHandle Window() const { return window_; }

 private:
  QtDialogBackend& backend_;
  DialogHookProc hook_;
  WindowHandle dialog_ = 0;
  WindowHandle window_ = 0;
};

// The file dialog asks its hook before it closes on OK.
class HookedFileDialog : public QFileDialog {
 public:
  HookedFileDialog(QWidget* owner, DialogHookProc hook) : QFileDialog(owner), hook_(hook) {}
  // Set after construction because the handle comes from HookedWindow, which itself needs the
  // finished dialog. Until then accept() does not consult the hook.
  void SetHookWindow(WindowHandle window) { window_ = window; }
  void accept() override {
    // A result of 1 keeps the dialog open. The hook is asked ahead of Qt's own checks in
    // QFileDialog::accept, so it may hear of a choice that Qt then declines.
    if (hook_ && window_ && Notify(hook_, window_, kCdnFileOk) == 1) return;
    QFileDialog::accept();
  }

 private:
  DialogHookProc hook_;
  WindowHandle window_ = 0;
};

// Printer settings to and from a printer.
struct PaperNumber {
  QPageSize::PageSizeId id;
  int16_t number;
};
// Searched in both directions: by number in ApplyMode, by page size in ModeOf. Each id and each
// number must stay unique, or the last match would win.
constexpr PaperNumber kPapers[] = {
    {QPageSize::Letter, 1},         {QPageSize::Tabloid, 3},         {QPageSize::Ledger, 4},
    {QPageSize::Legal, 5},          {QPageSize::Statement, 6},       {QPageSize::Executive, 7},
    {QPageSize::A3, 8},             {QPageSize::A4, 9},              {QPageSize::A5, 11},
    {QPageSize::JisB4, 12},         {QPageSize::JisB5, 13},          {QPageSize::Folio, 14},
    {QPageSize::Quarto, 15},        {QPageSize::Imperial10x14, 16},  {QPageSize::Note, 18},
    {QPageSize::Envelope9, 19},     {QPageSize::Envelope10, 20},     {QPageSize::Envelope11, 21},
    {QPageSize::Envelope12, 22},    {QPageSize::Envelope14, 23},     {QPageSize::AnsiC, 24},
    {QPageSize::AnsiD, 25},         {QPageSize::AnsiE, 26},          {QPageSize::EnvelopeDL, 27},
    {QPageSize::EnvelopeC5, 28},    {QPageSize::EnvelopeC3, 29},     {QPageSize::EnvelopeC4, 30},
    {QPageSize::EnvelopeC6, 31},    {QPageSize::EnvelopeC65, 32},    {QPageSize::EnvelopeB4, 33},
    {QPageSize::EnvelopeB5, 34},    {QPageSize::EnvelopeB6, 35},     {QPageSize::EnvelopeItalian, 36},
    {QPageSize::EnvelopeMonarch, 37}, {QPageSize::EnvelopePersonal, 38}, {QPageSize::FanFoldUS, 39},
    {QPageSize::FanFoldGerman, 40}, {QPageSize::FanFoldGermanLegal, 41},
};

// Sets up the printer before its dialog opens. A copy count below 1 becomes 1, an orientation
// other than 2 means portrait, and a paper number that is not in the table leaves the printer's
// own page size.
void ApplyMode(QPrinter& printer, const PrinterModeRecord& mode) {
  printer.setCopyCount(std::max<int>(mode.copies, 1));
  printer.setPageOrientation(mode.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  for (const PaperNumber& paper : kPapers) {
    if (paper.number == mode.paperSize) printer.setPageSize(QPageSize(paper.id));
  }
  printer.setCollateCopies(mode.collate);
}

// Reads back what the user chose. Starting from `before` keeps the fields that are not set here.
PrinterModeRecord ModeOf(const QPrinter& printer, const PrinterModeRecord& before) {
  PrinterModeRecord mode = before;
  mode.deviceName = printer.printerName().toStdString();
  mode.copies = static_cast<int16_t>(printer.copyCount());
  mode.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  // Stays in place when the table has no number for the chosen page size.
  mode.paperSize = 256;
  for (const PaperNumber& paper : kPapers) {
    if (paper.id == printer.pageLayout().pageSize().id()) mode.paperSize = paper.number;
  }
  mode.printQuality = static_cast<int16_t>(printer.resolution());
  mode.collate = printer.collateCopies();
  return mode;
}

}  // namespace

// The handle's value is not looked up, only whether it is 0. With no active window the dialog
// simply has no parent.
QWidget* DialogOwner(WindowHandle owner) { return owner ? QApplication::activeWindow() : nullptr; }

QtDialogBackend::QtDialogBackend() = default;

// Handles count upwards and are not reused after Untrack, so a stale one finds nothing. The table
// holds QPointers: a widget destroyed while still tracked reads back as null.
WindowHandle QtDialogBackend::Track(QWidget* window) {
  windows_.insert(++lastWindow_, window);
  return lastWindow_;
}

// Numbers start at 1, which leaves 0 to mean "no folder". Asking twice for one path makes two
// items, each freed on its own.
FolderItemId QtDialogBackend::ItemFor(const QString& path) {
  folderItems_.insert(++lastItem_, path);
  return lastItem_;
}

int32_t QtDialogBackend::ShowFileDialog(OpenFileRecord& record, bool save) {
  HookedFileDialog dialog(DialogOwner(record.hwndOwner), record.lpfnHook);
  // Set before the other properties, as Qt requires. The check box added below also needs the
  // layout of Qt's own dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  const QString title = QString::fromStdString(record.lpstrTitle);
  dialog.setWindowTitle(!title.isEmpty() ? title : save ? QFileDialog::tr("Save As") : QFileDialog::tr("Open"));
  const bool multiSelect = (record.Flags & kOfnAllowMultiSelect) != 0;
  if (multiSelect) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    // Only an open dialog with kOfnFileMustExist insists on an existing file. Multiple selection,
    // above, always does.
    dialog.setFileMode(!save && (record.Flags & kOfnFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  // Qt confirms overwriting by default, so the prompt has to be switched off when the caller did
  // not ask for it.
  if (save && !(record.Flags & kOfnOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = NameFilters(record.lpstrFilter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The record counts filters from 1; 0 or a number past the end leaves Qt's default, the first
    // filter.
    if (record.nFilterIndex >= 1 && record.nFilterIndex <= filters.size()) {
      dialog.selectNameFilter(filters[record.nFilterIndex - 1]);
    }
  }
  const QString initialDir = QString::fromStdString(record.lpstrInitialDir);
  const QFileInfo start(Text(record.lpstrFile));
  // The order matters: an absolute file name overrides the initial folder, a relative one keeps it
  // and only preselects the name. With the initial folder "/home" and the file "/tmp/a.txt" the
  // dialog opens in "/tmp" on "a.txt".
  if (!initialDir.isEmpty()) dialog.setDirectory(initialDir);
  if (!start.filePath().isEmpty()) {
    if (start.isAbsolute()) dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  dialog.setDefaultSuffix(QString::fromStdString(record.lpstrDefExt));
  QCheckBox* readOnly = nullptr;
  if (!save && !(record.Flags & kOfnHideReadOnly)) {
    readOnly = new QCheckBox(QFileDialog::tr("Open as &read-only"), &dialog);
    readOnly->setChecked(record.Flags & kOfnReadOnly);
    // Takes a new row below the existing ones; a column span of -1 stretches it to the right edge.
    // The dialog owns the box.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
  }

  // The hook gets a hidden child instead of the dialog, so that ParentOf on its handle leads to
  // the dialog's handle, as hooks written for a child dialog expect.
  QWidget* hookWindow = record.lpfnHook ? new QWidget(&dialog) : nullptr;
  if (hookWindow) hookWindow->hide();
  HookedWindow hooked(*this, dialog, record.lpfnHook, hookWindow);
  if (record.lpfnHook) {
    const DialogHookProc hook = record.lpfnHook;
    const WindowHandle window = hooked.Window();
    dialog.SetHookWindow(window);
    // The handlers copy the hook and the handle, so they depend on no local variable. These
    // notices ignore the hook's result; only kCdnFileOk can hold the dialog open.
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [=] { Notify(hook, window, kCdnSelChange); });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [=] { Notify(hook, window, kCdnFolderChange); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [=] { Notify(hook, window, kCdnTypeChange); });
  }
  if (dialog.exec() != QDialog::Accepted) return 0;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return 0;

  // Choosing /a/x.txt and /a/y.txt gives "/a\0x.txt\0y.txt\0\0". A single file comes back as a
  // plain full path even when several were allowed.
  if (multiSelect && files.size() > 1) {
    // The folder and the names, each ended by a NUL, the list by two.
    std::string list = QFileInfo(files[0]).absolutePath().toStdString();
    list += '\0';
    for (const QString& file : files) list += QFileInfo(file).fileName().toStdString() + '\0';
    record.lpstrFile = list + '\0';
  } else {
    record.lpstrFile = files[0].toStdString();
  }
  record.lpstrFileTitle = QFileInfo(files[0]).fileName().toStdString();
  // Without the check box (saving, or kOfnHideReadOnly) the caller's read-only bit stays as it
  // was.
  if (readOnly) record.Flags = readOnly->isChecked() ? (record.Flags | kOfnReadOnly) : (record.Flags & ~kOfnReadOnly);
  // A filter text that is not in the caller's list gives -1 and keeps the old index.
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  if (chosen >= 0) record.nFilterIndex = static_cast<int32_t>(chosen + 1);
  return 1;
}

int32_t QtDialogBackend::ShowOpenFile(OpenFileRecord& record) { return ShowFileDialog(record, false); }
int32_t QtDialogBackend::ShowSaveFile(OpenFileRecord& record) { return ShowFileDialog(record, true); }

int32_t QtDialogBackend::ShowColor(ChooseColorRecord& record) {
  QColorDialog dialog(DialogOwner(record.hwndOwner));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Qt keeps one set of custom colours: each dialog starts from its caller's.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, FromBgr((*record.lpCustColors)[i]));
  // All bits set means that the caller has no starting colour.
  if (record.rgbResult != 0xFFFFFFFFu) dialog.setCurrentColor(FromBgr(record.rgbResult));
  HookedWindow hooked(*this, dialog, record.lpfnHook);
  if (dialog.exec() != QDialog::Accepted) return 0;
  record.rgbResult = BgrOf(dialog.currentColor());
  // lpCustColors must point to 16 entries. They are updated only on acceptance, so cancelling
  // drops edits to the custom colours.
  for (int i = 0; i < 16; ++i) (*record.lpCustColors)[i] = BgrOf(QColorDialog::customColor(i));
  return 1;
}

int32_t QtDialogBackend::ShowFont(ChooseFontRecord& record) {
  LogFontRecord& logFont = *record.lpLogFont;
  QFont initial(QString::fromStdString(logFont.lfFaceName));
  // The size is in tenths of a point: 105 means 10.5 points. Zero or less keeps the default size.
  if (record.iPointSize > 0) initial.setPointSizeF(record.iPointSize / 10.0);
  // A weight of 0 or less means normal; others are held to 1 to 1000, the range QFont accepts.
  initial.setWeight(logFont.lfWeight > 0 ? static_cast<QFont::Weight>(std::clamp(logFont.lfWeight, 1, 1000))
                                         : QFont::Normal);
  initial.setItalic(logFont.lfItalic);
  initial.setUnderline(logFont.lfUnderline);
  initial.setStrikeOut(logFont.lfStrikeOut);
  QFontDialog dialog(initial, DialogOwner(record.hwndOwner));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  HookedWindow hooked(*this, dialog, record.lpfnHook);
  if (dialog.exec() != QDialog::Accepted) return 0;
  const QFont chosen = dialog.selectedFont();
  // pointSizeF is -1 for a font sized in pixels; the size the caller gave is used then.
  const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : record.iPointSize / 10.0;
  logFont.lfFaceName = chosen.family().toStdString();
  logFont.lfWeight = chosen.weight();
  logFont.lfItalic = chosen.italic();
  logFont.lfUnderline = chosen.underline();
  logFont.lfStrikeOut = chosen.strikeOut();
  // A negative height in pixels. 12 points are 240 twips; at 15 twips per pixel (96 dpi) that is
  // 16 pixels, stored as -16.
  logFont.lfHeight = -static_cast<int32_t>(std::lround(points * 20 / TwipsPerPixelY()));
  record.iPointSize = static_cast<int32_t>(std::lround(points * 10));
  // Weights from DemiBold (600) upwards are reported as bold.
  record.nFontType = (chosen.weight() >= QFont::DemiBold ? kBoldFontType : kRegularFontType) | kScreenFontType;
  return 1;
}

int32_t QtDialogBackend::ShowPrint(PrintDialogRecord& record) {
  QPrinter printer;
  ApplyMode(printer, record.devMode);
  QPrintDialog dialog(&printer, DialogOwner(record.hwndOwner));
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintCollateCopies |
                                                     QAbstractPrintDialog::PrintShowPageSize;
  if (!(record.Flags & kPdNoSelection)) options |= QAbstractPrintDialog::PrintSelection;
  if (!(record.Flags & kPdNoPageNums)) options |= QAbstractPrintDialog::PrintPageRange;
  if (!(record.Flags & kPdHidePrintToFile)) options |= QAbstractPrintDialog::PrintToFile;
  dialog.setOptions(options);
  dialog.setMinMax(record.nMinPage, record.nMaxPage);
  // A range that is reversed or starts before the first allowed page is not passed on.
  if (record.nFromPage >= record.nMinPage && record.nFromPage <= record.nToPage) {
    printer.setFromTo(record.nFromPage, record.nToPage);
  }
  if (record.Flags & kPdPageNums) dialog.setPrintRange(QAbstractPrintDialog::PageRange);
  // Comes second, so the selection wins when the caller set both bits.
  if (record.Flags & kPdSelection) dialog.setPrintRange(QAbstractPrintDialog::Selection);
  HookedWindow hooked(*this, dialog, record.lpfnPrintHook);
  if (dialog.exec() != QDialog::Accepted) return 0;
  // Clears the four bits that report the outcome and sets them afresh from the dialog; the
  // caller's other bits pass through.
  int32_t flags = record.Flags & ~(kPdSelection | kPdPageNums | kPdCollate | kPdPrintToFile);
  if (dialog.printRange() == QAbstractPrintDialog::PageRange) flags |= kPdPageNums;
  if (dialog.printRange() == QAbstractPrintDialog::Selection) flags |= kPdSelection;
  if (printer.collateCopies()) flags |= kPdCollate;
  if (!printer.outputFileName().isEmpty()) flags |= kPdPrintToFile;
  record.Flags = flags;
  record.nFromPage = static_cast<uint16_t>(printer.fromPage());
  record.nToPage = static_cast<uint16_t>(printer.toPage());
  record.nCopies = static_cast<uint16_t>(printer.copyCount());
  record.devMode = ModeOf(printer, record.devMode);
  record.hDC = 0;  // Qt prints through QPrinter, not a device context
  return 1;
}

int32_t QtDialogBackend::ShowPageSetup(PageSetupRecord& record) {
  QPrinter printer;
  ApplyMode(printer, record.devMode);
  const bool inches = (record.Flags & kPsdInThousandthsOfInches) != 0;
  // Record units per inch or per millimetre: a margin of 2540 in metric units is 25.4 mm, one of
  // 1000 in inch units is 1 inch.
  const double factor = inches ? 1000 : 100;
  const QPageLayout::Unit unit = inches ? QPageLayout::Inch : QPageLayout::Millimeter;
  const RectRecord& m = record.rtMargin;
  // Follows ApplyMode because the margins belong to the page size and orientation chosen there.
  printer.setPageMargins(QMarginsF(m.left / factor, m.top / factor, m.right / factor, m.bottom / factor), unit);
  QPageSetupDialog dialog(&printer, DialogOwner(record.hwndOwner));
  HookedWindow hooked(*this, dialog, record.lpfnPageSetupHook);
  if (dialog.exec() != QDialog::Accepted) return 0;
  const QMarginsF chosen = printer.pageLayout().margins(unit);
  // Rounds back to the record's units, so 25.4 mm returns as 2540. A4 paper, 210 by 297 mm, is
  // reported as 21000 by 29700.
  const auto units = [factor](double value) { return static_cast<int32_t>(std::lround(value * factor)); };
  record.rtMargin = {units(chosen.left()), units(chosen.top()), units(chosen.right()), units(chosen.bottom())};
  const QSizeF paper = printer.pageLayout().pageSize().size(inches ? QPageSize::Inch : QPageSize::Millimeter);
  record.ptPaperSizeX = units(paper.width());
  record.ptPaperSizeY = units(paper.height());
  record.devMode = ModeOf(printer, record.devMode);
  return 1;
}

// The item returned belongs to the caller, who turns it into a path with GetPathFromItem and
// releases it with FreeFolderItem. 0 means cancelled or no path.
FolderItemId QtDialogBackend::BrowseForFolder(const BrowseInfoRecord& record) {
  FolderChooser chooser(DialogOwner(record.hwndOwner), *this, record);
  if (chooser.exec() != QDialog::Accepted) return 0;
  const QString chosen = chooser.SelectedPath();
  return chosen.isEmpty() ? 0 : ItemFor(chosen);
}

// An unknown or freed item, or one with an empty path, returns false and leaves `path` alone.
bool QtDialogBackend::GetPathFromItem(FolderItemId item, std::string& path) {
  const auto found = folderItems_.constFind(item);
  if (found == folderItems_.constEnd() || found->isEmpty()) return false;
  path = found->toStdString();
  return true;
}

void QtDialogBackend::SetHelpViewer(QString program, QStringList arguments) {
  helpProgram_ = std::move(program);
  helpArguments_ = std::move(arguments);
}

bool QtDialogBackend::WinHelp(WindowHandle, const std::string& helpFile, uint32_t command, uintptr_t) {
  // The desktop's viewer is a program of its own: there is nothing to close
  // or place.
  if (command == kHelpQuit || command == kHelpSetWinPos) return true;
  const QString file = QString::fromStdString(helpFile);
  // Checked here because a successful start says only that the viewer runs, not that it found the
  // file.
  if (!QFileInfo(file).isFile()) {
    lastError_ = ENOENT;
    return false;
  }
  // An argument vector: the path reaches the viewer as one argument, never
  // through a shell.
  if (!QProcess::startDetached(helpProgram_, helpArguments_ + QStringList{QFileInfo(file).absoluteFilePath()})) {
    lastError_ = ENOEXEC;
    return false;
  }
  lastError_ = 0;
  return true;
}

// Codes are errno values, matching the ENOENT and ENOEXEC that WinHelp records.
std::string QtDialogBackend::SystemErrorText(uint32_t code) const { return std::strerror(static_cast<int>(code)); }

// An inch has 1440 twips, so 96 dpi gives 15, which is also the answer when no screen or
// resolution is known.
double QtDialogBackend::TwipsPerPixelY() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->logicalDotsPerInchY() > 0 ? 1440.0 / screen->logicalDotsPerInchY() : 15.0;
}

WindowHandle QtDialogBackend::ParentOf(WindowHandle window) const {
  const QWidget* widget = windows_.value(window);
  if (!widget || !widget->parentWidget()) return 0;
  // A reverse lookup through the whole table; a parent that is not tracked gives 0.
  return windows_.key(widget->parentWidget(), 0);
}

bool QtDialogBackend::WindowRect(WindowHandle window, PixelRect& rect) const {
  const QWidget* widget = windows_.value(window);
  if (!widget) return false;
  // A top-level window is measured with its frame; a child's corner is mapped to screen
  // coordinates to match.
  const QRect frame = widget->isWindow() ? widget->frameGeometry()
                                         : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  // Right and bottom lie one past the last pixel. QRect::right() would be one less, hence left
  // plus width.
  rect = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
  return true;
}

// The primary screen without the areas the desktop reserves, such as panels; ScreenRect covers the
// whole screen.
bool QtDialogBackend::WorkArea(PixelRect& rect) const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QRect area = screen->availableGeometry();
  rect = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return true;
}

PixelRect QtDialogBackend::ScreenRect() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return DialogBackend::ScreenRect();
  const QRect area = screen->geometry();
  return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// Only the position is applied, the size in `rect` is ignored. An unknown handle does nothing.
void QtDialogBackend::MoveWindow(WindowHandle window, const PixelRect& rect) {
  if (QWidget* widget = windows_.value(window)) widget->move(rect.left, rect.top);
}

void InstallQtDialogs() {
  static bool installed = false;
  // A repeated call must not replace a back end that was installed after the first one.
  if (installed) return;
  installed = true;
  SetDialogBackend(std::make_shared<QtDialogBackend>());
  SetPictureFormatLoader(ReadPictureWithQt);
}

}  // namespace propsheet

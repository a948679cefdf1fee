#pragma once
// The dialog back end of a Qt program: the common dialogs as Qt's own
// (non-native) file, colour, font, print and page setup dialogs, the folder
// browser as a folder chooser, the help viewer as the desktop's viewer of the
// help file. InstallQtDialogs puts it in place for the process, together with
// the toolkit's picture reader (PNG, JPEG, ...).
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

#include "platform/system/dialog_backend.h"

namespace propsheet {

class QtDialogBackend : public DialogBackend {
 public:
  QtDialogBackend();

  FolderItemId BrowseForFolder(const BrowseInfoRecord& record) override;
  bool GetPathFromItem(FolderItemId item, std::string& path) override;
  void FreeFolderItem(FolderItemId item) override { folderItems_.remove(item); }
  bool WinHelp(WindowHandle owner, const std::string& helpFile, uint32_t command, uintptr_t data) override;
  uint32_t LastSystemError() const override { return lastError_; }
  std::string SystemErrorText(uint32_t code) const override;
  double TwipsPerPixelY() const override;
  WindowHandle ParentOf(WindowHandle window) const override;
  bool WindowRect(WindowHandle window, PixelRect& rect) const override;
  bool WorkArea(PixelRect& rect) const override;
  PixelRect ScreenRect() const override;
  void MoveWindow(WindowHandle window, const PixelRect& rect) override;

  // The help viewer: a program and the arguments before the help file's path
  // (by default the desktop's opener, xdg-open). Started without a shell.
  void SetHelpViewer(QString program, QStringList arguments = {});

  // A folder the chooser lists (an item of its tree), for the chooser.
  FolderItemId ItemFor(const QString& path);

  // The handle a dialog window has while it is on screen, for its hook.
  WindowHandle Track(QWidget* window);
  void Untrack(WindowHandle handle) { windows_.remove(handle); }

 protected:
  int32_t ShowOpenFile(OpenFileRecord& record) override;
  int32_t ShowSaveFile(OpenFileRecord& record) override;
  int32_t ShowColor(ChooseColorRecord& record) override;
  int32_t ShowFont(ChooseFontRecord& record) override;
  int32_t ShowPrint(PrintDialogRecord& record) override;
  int32_t ShowPageSetup(PageSetupRecord& record) override;

 private:
  int32_t ShowFileDialog(OpenFileRecord& record, bool save);

  QHash<WindowHandle, QPointer<QWidget>> windows_;
  WindowHandle lastWindow_ = 0x40000000;  // apart from the sheets' own windows
  QHash<FolderItemId, QString> folderItems_;
  FolderItemId lastItem_ = 0;
  QString helpProgram_ = QStringLiteral("xdg-open");
  QStringList helpArguments_;
  uint32_t lastError_ = 0;
};

// The dialog owner for an owner handle: the window the user works in (the
// handles belong to each sheet's own window system), none for 0.
QWidget* DialogOwner(WindowHandle owner);

// Puts the Qt back end and picture reader in place, once per process; a back
// end installed later (a test's) takes precedence.
void InstallQtDialogs();

}  // namespace propsheet

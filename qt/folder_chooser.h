#pragma once
// The folder browser of the Qt back end: the prompt above a tree of the
// file system's folders, the selected folder's path in a status line below.
#include <QDialog>
#include <QString>

#include "platform/system/dialog_records.h"

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace propsheet {

class QtDialogBackend;

class FolderChooser : public QDialog, public FolderBrowserWindow {
  Q_OBJECT
 public:
  FolderChooser(QWidget* owner, QtDialogBackend& backend, const BrowseInfoRecord& record);

  void SetSelection(const std::string& path) override;
  void SetStatusText(const std::string& text) override;

  // The folder selected now ("" for none) and the status line's text.
  QString SelectedPath() const;
  QString StatusText() const;
  // Selects a folder as the user does.
  void Select(const QString& path);

 private:
  void SelectionMoved();

  QtDialogBackend& backend_;
  BrowseInfoRecord record_;
  QFileSystemModel* model_;
  QTreeView* tree_;
  QLabel* status_;
};

}  // namespace propsheet

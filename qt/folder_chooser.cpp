/*
 * Builds a folder-picking dialog over Qt's file system model and reports to the callback in the
 * caller's record. The callback is called once when the dialog is built, then after each change of
 * the tree's current item. It receives the dialog itself, so it can set the selection or status
 * text from inside the call. A selection set that way comes back through SelectionMoved as another
 * notice.
 */
#include "qt/folder_chooser.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "qt/qt_dialog_backend.h"

namespace propsheet {

FolderChooser::FolderChooser(QWidget* owner, QtDialogBackend& backend, const BrowseInfoRecord& record)
    : QDialog(owner), backend_(backend), record_(record), model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)), status_(new QLabel(this)) {
  setWindowTitle(tr("Browse for Folder"));
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QDir::rootPath());
  tree_->setModel(model_);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->header()->hide();
  tree_->setRootIndex(model_->index(QDir::rootPath()));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setVisible((record.ulFlags & kBifStatusText) != 0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(QString::fromStdString(record.lpszTitle), this);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  layout->addWidget(tree_, 1);
  layout->addWidget(status_);
  layout->addWidget(buttons);
  resize(420, 460);
  // Must follow setModel, which gives the tree the selection model connected here.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionMoved(); });
  // Comes last because the callback may call SetSelection or SetStatusText at once, and these need
  // the model, the tree, the label and the connection above.
  if (record_.lpfn) record_.lpfn(*this, kBffmInitialized, 0, record_.lParam);
}

void FolderChooser::SetSelection(const std::string& path) {
  const QString folder = QString::fromStdString(path);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;  // opens at its own starting place
  Select(folder);
}

void FolderChooser::Select(const QString& path) {
  // A path the model can't find gives an invalid index, and the current selection stays.
  const QModelIndex index = model_->index(path);
  if (!index.isValid()) return;
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
}

void FolderChooser::SetStatusText(const std::string& text) { status_->setText(QString::fromStdString(text)); }

QString FolderChooser::SelectedPath() const {
  const QModelIndex current = tree_->currentIndex();
  return current.isValid() ? model_->filePath(current) : QString();
}

QString FolderChooser::StatusText() const { return status_->text(); }

void FolderChooser::SelectionMoved() {
  if (!record_.lpfn) return;
  // The item of a selection notice is the browser's own: released here.
  const FolderItemId item = backend_.ItemFor(SelectedPath());
  // The callback can use the item only during this call, as it is freed right after.
  record_.lpfn(*this, kBffmSelChanged, item, record_.lParam);
  backend_.FreeFolderItem(item);
}

}  // namespace propsheet

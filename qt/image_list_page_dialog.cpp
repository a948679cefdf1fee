/*
 * Shows a property page in a dialog with Ok, Cancel and Apply, and acts as the site and widget
 * host the page and its views call back into. The constructor builds the page, then a view for
 * each of its controls, then the buttons, and last has the page read the selection. Edits reach
 * the sheet through Apply, which Ok also runs before it closes.
 */
#include "qt/image_list_page_dialog.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "design/image_list_page.h"
#include "qt/combo_box_view.h"
#include "qt/editor_views.h"
#include "qt/pane_views.h"
#include "sheet/property_sheet.h"

namespace propsheet {

ImageListPageDialog::ImageListPageDialog(const std::shared_ptr<TPropertySheet>& sheet, QWidget* parent)
    : QDialog(parent), sheet_(sheet), system_(std::make_shared<WindowSystem>()) {
  setWindowTitle(tr("Property Pages"));
  // The page measures in the sheet's screen units.
  if (sheet) {
    // Set before the page is built, as its controls and the panel size below depend on these
    // units.
    system_->SetTwipsPerPixel(sheet->GetContainer()->TwipsPerPixelX(), sheet->GetContainer()->TwipsPerPixelY());
  }
  PropertyPageSite& site = *this;
  page_ = std::make_unique<design::ImageList>(site, *system_);

  // Has no parent yet; addTab takes it over, and the views are its children.
  panel_ = new QWidget;
  panel_->setFixedSize(static_cast<int>(std::lround(design::ImageList::kWidth / system_->TwipsPerPixelX())),
                       static_cast<int>(std::lround(design::ImageList::kHeight / system_->TwipsPerPixelY())));
  const WidgetHosts& hosts = *this;
  // Qt's default Tab order follows creation, so the order of this list also decides how the focus
  // moves through the page.
  views_ = {new LabelView(page_->Label1, hosts, panel_),
            new ComboBoxView(page_->cmbImageList, hosts, panel_),
            new LabelView(page_->lblExpandedIconIndex, hosts, panel_),
            new TextBoxView(page_->txtExpandedImage, hosts, panel_),
            new LabelView(page_->lblCollapsedIconIndex, hosts, panel_),
            new TextBoxView(page_->txtCollapsedImage, hosts, panel_)};
  for (QWidget* view : views_) view->show();

  auto* tabs = new QTabWidget;
  tabs->addTab(panel_, QString::fromLatin1(design::ImageList::kCaption));
  error_ = new QLabel;
  error_->setWordWrap(true);
  error_->setObjectName(QStringLiteral("error"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
  apply_ = buttons->button(QDialogButtonBox::Apply);
  connect(buttons, &QDialogButtonBox::accepted, this, &ImageListPageDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(error_);
  layout->addWidget(buttons);

  SetChanged(false);
  // Comes last because the page may now call back into this object, and those methods use the
  // widgets made above.
  page_->SelectionChanged();
}

ImageListPageDialog::~ImageListPageDialog() {
  // The views watch the page's controls: they go first.
  for (QWidget* view : views_) delete view;
}

QWidget* ImageListPageDialog::ViewOf(const QString& fieldName) const {
  for (QWidget* view : views_) {
    if (view->objectName() == fieldName) return view;
  }
  return nullptr;
}

std::vector<ObjectRef> ImageListPageDialog::SelectedControls() const {
  // The sheet is held weakly, so one that is gone yields an empty selection instead of being kept
  // alive by the dialog.
  if (auto sheet = sheet_.lock()) return {sheet};
  return {};
}

void ImageListPageDialog::SetChanged(bool changed) {
  changed_ = changed;
  // Ok does not follow the flag: accept() applies even when nothing is marked as changed.
  if (apply_) apply_->setEnabled(changed);
}

QWidget* ImageListPageDialog::WidgetFor(WindowHandle window) const {
  return window == page_->GetWindow().Handle() ? panel_ : nullptr;
}

void ImageListPageDialog::ReportError(const Error& error) const {
  error_->setText(tr("Error %1: %2").arg(error.Number()).arg(QString::fromStdString(error.Description())));
}

bool ImageListPageDialog::Apply() {
  try {
    page_->ApplyChanges();
  } catch (const Error& error) {
    ReportError(error);
    // The changed flag is left alone, so Apply keeps its state and the user can correct the entry
    // and try again.
    return false;
  }
  error_->clear();
  SetChanged(false);
  // Sent after the error and the flag are cleared, so a listener finds the dialog already settled.
  emit applied();
  return true;
}

void ImageListPageDialog::accept() {
  // A failed Apply keeps the dialog open with the error in view.
  if (Apply()) QDialog::accept();
}

}  // namespace propsheet

#pragma once
// A form designer's property dialog for one sheet, showing the "ImageList"
// property page: the page's fields as real widgets, and OK, Cancel and Apply.
// Apply is enabled while the page has changes; a failed apply is shown in the
// dialog, as a designer reports it, and the dialog stays open.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "platform/system/property_page_site.h"
#include "qt/control_binding.h"

namespace propsheet {

class TPropertySheet;
namespace design {
class ImageList;  // the page itself is the library's own (design/image_list_page.h)
}

class ImageListPageDialog : public QDialog, private WidgetHosts, private PropertyPageSite {
  Q_OBJECT
 public:
  // `sheet` is the control selected on its form. The dialog does not keep it
  // alive: once the host has released it, Apply writes nothing.
  explicit ImageListPageDialog(const std::shared_ptr<TPropertySheet>& sheet, QWidget* parent = nullptr);
  ~ImageListPageDialog() override;

  design::ImageList& Page() const { return *page_; }
  QPushButton* ApplyButton() const { return apply_; }
  // The widget that shows one of the page's fields (by its name), or null.
  QWidget* ViewOf(const QString& fieldName) const;
  // What the last apply reported ("" when it went through).
  QString ErrorText() const { return error_->text(); }
  // The Apply button's work; false when it failed.
  bool Apply();
  // OK: applies, and closes only when that went through.
  void accept() override;

 signals:
  // An apply went through.
  void applied();

 private:
  // PropertyPageSite: the designer's side.
  std::vector<ObjectRef> SelectedControls() const override;
  bool Changed() const override { return changed_; }
  void SetChanged(bool changed) override;
  // WidgetHosts: where the page's windows are shown.
  QWidget* WidgetFor(WindowHandle window) const override;
  WindowHandle FormWindow() const override { return 0; }
  QWidget* Form() const override { return panel_; }
  void ReportError(const Error& error) const override;

  std::weak_ptr<TPropertySheet> sheet_;
  std::shared_ptr<WindowSystem> system_;
  std::unique_ptr<design::ImageList> page_;
  QWidget* panel_;
  QLabel* error_;
  QPushButton* apply_ = nullptr;
  std::vector<QWidget*> views_;
  bool changed_ = false;
};

}  // namespace propsheet

#pragma once
// The demo's designer view: beside the sheet as a form designer shows it, a
// properties window that lists every setting of the control with its
// description, as a designer's property browser does, and a button that
// opens the image-list property page. The form holds two image lists for the
// page to offer.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/image_list.h"
#include "qt/property_sheet_widget.h"

namespace demo {

// One setting of the control as the properties window shows it.
struct DesignedSetting {
  const char* category;
  const char* name;
  propsheet::psPropertyType type;
  const char* description;
  std::function<propsheet::Variant(propsheet::TPropertySheet&)> get;
  // Null for a setting that is read only here.
  std::function<void(propsheet::TPropertySheet&, const propsheet::Variant&)> set;
  std::vector<std::pair<int32_t, const char*>> choices;  // a drop-down list's values
};
const std::vector<DesignedSetting>& DesignedSettings();

class DesignerPanel : public QWidget {
  Q_OBJECT
 public:
  explicit DesignerPanel(propsheet::PropertySheetWidget& designed, QWidget* parent = nullptr);
  propsheet::PropertySheetWidget& Browser() const { return *browser_; }
  // Opens the property dialog with the image-list page (modeless).
  void OpenImageListPage();

 signals:
  // A setting refused by the control, or another note for the event log.
  void note(const QString& line);

 private:
  void Fill();
  void ShowSetting(const std::string& name);

  propsheet::PropertySheetWidget& designed_;
  propsheet::PropertySheetWidget* browser_;
  std::vector<propsheet::ImageListRef> imageLists_;
  bool applying_ = false;
};

}  // namespace demo

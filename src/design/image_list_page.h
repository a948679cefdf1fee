#pragma once
// The "ImageList" property page: the panel on which a form designer picks,
// among the image lists on the form, the one a sheet draws its pictures
// from, and types the picture indexes of expanded and collapsed categories.
// It only moves values: it fills its fields from the first selected sheet
// when the selection changes, and writes them back when the designer applies.
#include <memory>
#include <string>

#include "platform/controls/combo_box.h"
#include "platform/controls/label.h"
#include "platform/controls/text_box.h"
#include "platform/system/property_page_site.h"
#include "platform/system/window.h"

namespace propsheet {

class TPropertySheet;

namespace design {

// A name that is no longer on the form ("Control '...' not found").
inline constexpr int32_t kErrControlNotFound = 730;

class ImageList : public PropertyPage {
 public:
  static constexpr const char* kCaption = "ImageList";
  static constexpr double kWidth = 5925;  // twips
  static constexpr double kHeight = 3495;
  static constexpr const char* kNone = "(None)";

  // The page's panel is a window of its own, a child of `parent` if given.
  ImageList(PropertyPageSite& site, WindowSystem& system, Window* parent = nullptr);
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;

  Window& GetWindow() { return window_; }

  // Fills the fields from the first selected control; a setting that cannot
  // be read leaves its field as it was. The list offers "(None)" and the
  // name of every image list on that control's form, and selects the
  // control's current list. Filling sets the site's Changed flag.
  void SelectionChanged() override;
  // Writes CollapsedImage, then ExpandedImage (16-bit whole numbers; other
  // texts raise 13 or 6), then the image list chosen (none for "(None)").
  // The first failure ends it and reaches the designer; what was written
  // before stays written.
  void ApplyChanges() override;

 private:
  std::shared_ptr<TPropertySheet> SelectedSheet() const;
  void MarkChanged() { site_.SetChanged(true); }

  PropertyPageSite& site_;
  Window window_;

 public:
  // The fields, as a front end mirrors them.
  Label Label1;
  ComboBox cmbImageList;
  Label lblExpandedIconIndex;
  TextBox txtExpandedImage;
  Label lblCollapsedIconIndex;
  TextBox txtCollapsedImage;
};

}  // namespace design
}  // namespace propsheet

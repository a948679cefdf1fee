// The browse button beside the text editor and the browse action it runs.
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/command_button.h"
#include "platform/controls/image_list.h"
#include "platform/controls/text_box.h"
#include "platform/system/container.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::BrowseProperty() {
  // The browse action opens the pop-up or dialog of the property's type. No
  // type has one yet, so it opens nothing and leaves the editing state alone.
}

void TPropertySheet::ShowBrowseButton() {
  try {
    const auto prop = SelectedProperty();
    if (!prop) return;
    const double px = container_->TwipsPerPixelX();
    const EditorMetrics& m = metrics_;
    cmdBrowse->Move(m.ButtonLeft - px, m.EditTopAbove, m.ScrollBarWidth, m.ButtonHeight);
    cmdBrowse->SetPicture(StdImages->PictureOf(Variant(UsesDotsButton(*prop) ? "dots" : "drop")));
    cmdBrowse->SetVisible(true);
    // The two overlap by one pixel.
    txtBox->SetWidth(txtBox->Width() - cmdBrowse->Width() + px);
  } catch (const Error&) {
    txtBox->SetVisible(false);
  }
}

void TPropertySheet::cmdBrowse_Click() {
  RaisingAs("TPropertySheet.cmdBrowse_Click", [&] {
    BrowseProperty();
  });
}

}  // namespace propsheet

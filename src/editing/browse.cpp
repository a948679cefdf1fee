// The browse button beside the text editor and the browse action it runs.
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/command_button.h"
#include "platform/controls/control.h"
#include "platform/controls/image_list.h"
#include "platform/controls/text_box.h"
#include "platform/system/container.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::BrowseProperty() {
  try {
    if (popupOpen_) {
      // The toggle: a second press closes what the first opened.
      try {
        if (currentPopup_) currentPopup_->SetVisible(false);
      } catch (const Error&) {
        // a pop-up that is already gone
      }
      popupOpen_ = false;
      return;
    }
    const auto prop = SelectedProperty();
    if (!prop) return;
    popupOpen_ = true;
    const HostForm* form = container_->ExtenderParent();
    const double left = metrics_.DropLeft + (form ? form->Left() : 0) + 2 * container_->TwipsPerPixelX();
    const double top = metrics_.DropTop + (form ? form->Top() : 0) + 2 * container_->TwipsPerPixelY();
    Events().Browse(Variant(left), Variant(top), Variant(static_cast<double>(metrics_.DropWidth)), prop);
    container_->EventRaised(1);
    container_->DoEvents();
    // The host may have moved on meanwhile: no dialog for a property that is
    // no longer the one being edited.
    if (!StillEditing(prop)) return;
    switch (prop->ValueType()) {
      case psCombo:
      case psDropDownList:
      case psBoolean: EditCombo(); break;
      case psDropDownCheckList: EditCheckList(); break;
      case psDate: EditDate(); break;
      case psLongText: EditLongText(); break;
      case psCustom:
        if (prop->ValueRef().IsArray()) EditLongText();
        break;
      case psPicture: EditPicture(); break;
      case psFont: EditFont(); break;
      case psFile: EditFile(); break;
      case psFolder: EditFolder(); break;
      case psColor: EditColor(); break;
      default: break;
    }
    if (StillEditing(prop) && !txtBox()->Visible()) ShowTextBox();
  } catch (const Error& e) {
    throw e.WithSource("TPropertySheet.BrowseProperty");
  }
}

void TPropertySheet::ShowBrowseButton() {
  try {
    const auto prop = SelectedProperty();
    if (!prop) return;
    const double px = container_->TwipsPerPixelX();
    const EditorMetrics& m = metrics_;
    cmdBrowse()->Move(m.ButtonLeft - px, m.EditTopAbove, m.ScrollBarWidth, m.ButtonHeight);
    cmdBrowse()->SetPicture(StdImages()->PictureOf(Variant(UsesDotsButton(*prop) ? "dots" : "drop")));
    cmdBrowse()->SetVisible(true);
    // The two overlap by one pixel.
    txtBox()->SetWidth(txtBox()->Width() - cmdBrowse()->Width() + px);
  } catch (const Error&) {
    txtBox()->SetVisible(false);
  }
}

void TPropertySheet::cmdBrowse_Click() {
  RaisingAs("TPropertySheet.cmdBrowse_Click", [&] {
    reopenCalendar_ = false;
    BrowseProperty();
  });
}

void TPropertySheet::cmdBrowse_MouseUp() {
  if (!reopenCalendar_) return;
  reopenCalendar_ = false;
  cmdBrowse_Click();
}

}  // namespace propsheet

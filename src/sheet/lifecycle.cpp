// The control's life-cycle notifications (first showing, resizing, losing the
// focus, destruction) and the wiring of the child controls' events to the
// handlers of the views.
#include "model/categories.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "sheet/property_index.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::ConnectViewEvents() {
  fGrid()->RowColChange.Connect([this] { fGrid_RowColChange(); });
  fGrid()->MouseMove.Connect([this](int16_t, int16_t, float, float) { fGrid_MouseMove(); });
  tbrSort()->ButtonClick.Connect([this](const ToolbarButton& button) { tbrSort_ButtonClick(button.key); });
  txtFilter()->Change.Connect([this] { txtFilter_Change(); });
  txtFilter()->KeyDown.Connect([this](KeyCode& key, int16_t) { txtFilter_KeyDown(key); });
  Control* const pane[] = {picStatus().get(), lblStatusHeadLine().get(), lblStatusBody().get()};
  for (Control* part : pane) {
    part->MouseMove.Connect([this](int16_t, int16_t, float, float) { picStatus_MouseMove(); });
  }
}

void TPropertySheet::Show() {
  if (shown_) return;
  shown_ = true;
  // The pop-ups move into the form's window so that they can reach beyond the
  // control's rectangle; they stay in the control's focus group.
  HostForm* form = container_->ExtenderParent();
  Window* formWindow = form ? container_->Windows().FromHandle(form->hwnd()) : nullptr;
  if (!formWindow) return;
  Window& surface = container_->Surface().GetWindow();
  Control* const popups[] = {lstBox().get(), monthView().get(), txtList().get()};
  for (Control* popup : popups) {
    if (!popup) continue;
    popup->GetWindow().SetParent(formWindow);
    popup->GetWindow().SetFocusOwner(&surface);
    popup->GetWindow().BringToFront();
  }
}

void TPropertySheet::Resize() {
  RaisingAs("TPropertySheet.UserControl_Resize", [&] { Grid_Resize(); });
}

void TPropertySheet::LostFocus() { HideEditors(); }

void TPropertySheet::Terminate() {
  // The model goes: every category is detached (so rows and handles no longer
  // reach it) and the caption index is emptied.
  categories_->Clear();
  PropertyHandles->Clear();
}

}  // namespace propsheet

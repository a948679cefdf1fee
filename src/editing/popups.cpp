// The pop-up framework: showing a pop-up editor as a top-level tool window at
// its place on the screen, parking it when it loses the focus, and closing it.
#include <algorithm>

#include "model/property.h"
#include "platform/controls/control.h"
#include "platform/controls/text_box.h"
#include "platform/system/container.h"
#include "platform/system/window.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"

namespace propsheet {

namespace {

Window* FormWindow(const Container& container) {
  const HostForm* form = container.ExtenderParent();
  return form ? container.Windows().FromHandle(form->hwnd()) : nullptr;
}

}  // namespace

void TPropertySheet::CloseDropDown() {
  if (currentPopup_ && currentPopup_->Visible()) currentPopup_->SetVisible(false);
  popupOpen_ = false;
}

void TPropertySheet::ShowAsPopup(Control& control, double top) {
  control.SetFocus();
  Window& window = control.GetWindow();
  window.SetExStyle(window.ExStyle() | kWsExToolWindow);
  const double tx = container_->TwipsPerPixelX();
  const double ty = container_->TwipsPerPixelY();
  PixelPoint point{RoundToEven(control.Left() / tx), RoundToEven((top == -1 ? control.Top() : top) / ty)};
  if (const Window* form = FormWindow(*container_)) point = form->ClientToScreen(point);
  window.SetParent(nullptr);
  control.SetLeft(point.x * tx);
  control.SetTop(point.y * ty);
}

void TPropertySheet::EscapePopup(Control& popup) {
  popup.SetVisible(false);
  popupOpen_ = false;
  // The keys go back to the editor the pop-up opened from.
  if (txtBox()->Visible()) txtBox()->SetFocus();
}

void TPropertySheet::ParkPopup(Control& control) {
  control.SetTop(-10000);
  if (Window* form = FormWindow(*container_)) control.GetWindow().SetParent(form);
}

void TPropertySheet::OpenPopup(Control& popup, double top) {
  currentPopup_ = &popup;
  popupProperty_ = SelectedProperty();
  ShowAsPopup(popup, top);
  popup.SetVisible(true);
}

bool TPropertySheet::PopupServes(Control& popup) {
  if (currentPopup_ != &popup || !popup.Visible()) return false;
  if (popupOpen_ && StillEditing(popupProperty_.lock())) return true;
  // Its property was removed or the sheet cleared: it closes, storing nothing.
  popup.SetVisible(false);
  popupOpen_ = false;
  return false;
}

void TPropertySheet::PopupLostFocus(Control& popup) {
  PopupServes(popup);
  ParkPopup(popup);
}

int32_t TPropertySheet::ListHeight(const Control& list, int32_t count) const {
  const int32_t lines = count > settings_.itemHeight ? settings_.itemHeight : count + 1;
  // Lines of a huge font can need more than a 16-bit height holds: the list
  // then takes the tallest one, which it cuts to whole lines, and still opens.
  return RoundToEven(std::min(lines * list.TextHeight("A"), 32767.0));
}

}  // namespace propsheet

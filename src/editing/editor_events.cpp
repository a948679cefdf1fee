// The wiring of the grid's and the editors' input to the edit controller.
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "platform/grid/grid.h"
#include "sheet/property_sheet.h"

namespace propsheet {

// Each lambda holds a bare this, so the sheet must outlive the events of these controls. Key
// handlers get the key by reference: one that sets it to 0 passes the zero back to the control,
// which is how the sheet takes a key for itself.
void TPropertySheet::ConnectEditorEvents() {
  fGrid()->Click.Connect([this] { fGrid_Click(); });
  fGrid()->DblClick.Connect([this] { fGrid_DblClick(); });
  fGrid()->KeyDown.Connect([this](KeyCode& key, int16_t shift) { fGrid_KeyDown(key, shift); });
  fGrid()->KeyPress.Connect([this](KeyAscii& key) { fGrid_KeyPress(key); });
  // Only x is kept: fGrid_Click later compares it with metrics_.TextLeft to tell a click on the
  // check box from one on the text.
  fGrid()->MouseDown.Connect([this](int16_t, int16_t, float x, float) { fGrid_MouseDown(x); });
  fGrid()->LostFocus.Connect([this] { fGrid_LostFocus(); });
  fGrid()->Scroll.Connect([this] { fGrid_Scroll(); });
  // txtBox_Change sets editDirty_ whatever changed the text, so code that fills the box, such as
  // UpdateTextBox, clears the flag afterwards.
  txtBox()->Change.Connect([this] { txtBox_Change(); });
  txtBox()->Click.Connect([this] { txtBox_Click(); });
  txtBox()->DblClick.Connect([this] { txtBox_DblClick(); });
  txtBox()->KeyDown.Connect([this](KeyCode& key, int16_t shift) { txtBox_KeyDown(key, shift); });
  txtBox()->KeyPress.Connect([this](KeyAscii& key) { txtBox_KeyPress(key); });
  // The handler does not test editDirty_ itself, because UpdateProperty, called unforced, drops
  // the text when nothing was edited.
  txtBox()->LostFocus.Connect([this] { txtBox_LostFocus(); });
  UpDown()->UpClick.Connect([this] { UpDown_UpClick(); });
  UpDown()->DownClick.Connect([this] { UpDown_DownClick(); });
  cmdBrowse()->Click.Connect([this] { cmdBrowse_Click(); });
  cmdBrowse()->MouseUp.Connect([this](int16_t, int16_t, float, float) { cmdBrowse_MouseUp(); });
  lstBox()->KeyDown.Connect([this](KeyCode& key, int16_t) { lstBox_KeyDown(key); });
  lstBox()->MouseUp.Connect([this](int16_t, int16_t, float, float) { lstBox_MouseUp(); });
  lstBox()->LostFocus.Connect([this] { PopupLostFocus(*lstBox()); });
  lstCheck()->ItemCheck.Connect([this](int32_t) { lstCheck_ItemCheck(); });
  lstCheck()->KeyDown.Connect([this](KeyCode& key, int16_t) { lstCheck_KeyDown(key); });
  lstCheck()->LostFocus.Connect([this] { PopupLostFocus(*lstCheck()); });
  txtList()->Change.Connect([this] { txtList_Change(); });
  txtList()->KeyDown.Connect([this](KeyCode& key, int16_t shift) { txtList_KeyDown(key, shift); });
  txtList()->KeyPress.Connect([this](KeyAscii& key) { txtList_KeyPress(key); });
  txtList()->LostFocus.Connect([this] { txtList_LostFocus(); });
  monthView()->DateClick.Connect([this](double day) { monthView_DateClick(day); });
  monthView()->KeyDown.Connect([this](KeyCode& key, int16_t) { monthView_KeyDown(key); });
  // Unlike lstBox and lstCheck, the calendar has its own handler, since it must also set
  // reopenCalendar_ after PopupLostFocus.
  monthView()->LostFocus.Connect([this] { monthView_LostFocus(); });
}

}  // namespace propsheet

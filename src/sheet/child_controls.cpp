// The control's children as designed: the grid, the in-place editors, the
// description pane, the splitter bar, the measuring box and the view toolbar.
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/std_images.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/up_down.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// Returns the pointer it was given, so a control can be created, hidden and stored in one
// expression.
template <class C>
std::shared_ptr<C> Hidden(std::shared_ptr<C> control) {
  control->SetVisible(false);
  return control;
}

}  // namespace

// Builds the children in dependency order: each control is stored before it is set up, and a
// parent exists before the children placed in it. Controls not passed through Hidden are left at
// their own initial visibility.
void TPropertySheet::CreateChildControls(Window& surface) {
  txtBox_ = Hidden(std::make_shared<TextBox>("txtBox", surface));
  txtBox()->SetBorderStyle(0);
  // The constant is above the int32 maximum, so it is written unsigned and cast to keep its bits.
  txtBox()->SetBackColor(static_cast<int32_t>(0x8000000EU));
  txtList_ = Hidden(std::make_shared<TextBox>("txtList", surface, true));
  lstBox_ = Hidden(std::make_shared<ListBox>("lstBox", surface));
  lstCheck_ = Hidden(std::make_shared<CheckListBox>("lstCheck", surface));
  cmdBrowse_ = Hidden(std::make_shared<CommandButton>("cmdBrowse", surface));
  cmdBrowse()->SetStyle(1);  // graphical: shows its picture
  // The qualified name reaches the namespace's class even where a member of the same name would
  // hide it.
  UpDown_ = Hidden(std::make_shared<propsheet::UpDown>("UpDown", surface));
  monthView_ = Hidden(std::make_shared<MonthView>("monthView", surface));

  picStatus_ = std::make_shared<PictureBox>("picStatus", surface);
  picStatus()->SetBorderStyle(0);
  picStatus()->SetHeight(1000);
  // Both labels are created on the window of picStatus rather than on surface, so picStatus must
  // be made first.
  lblStatusHeadLine_ = std::make_shared<Label>("lblStatusHeadLine", picStatus()->GetWindow());
  lblStatusHeadLine()->SetFont(std::make_shared<Font>("MS Sans Serif", 8.25, true));
  lblStatusHeadLine()->SetAutoSize(true);
  lblStatusHeadLine()->SetBackStyle(0);  // the pane's colour shows through
  lblStatusBody_ = std::make_shared<Label>("lblStatusBody", picStatus()->GetWindow());
  lblStatusBody()->SetWordWrap(true);
  lblStatusBody()->SetBackStyle(0);

  picSplitter_ = Hidden(std::make_shared<PictureBox>("picSplitter", surface));
  picSplitter()->SetBackColor(static_cast<int32_t>(0x80000003U));
  picSplitter()->SetHeight(75);
  picText_ = Hidden(std::make_shared<PictureBox>("picText", surface));

  // Made before the toolbar, which is given this image list before its buttons are added.
  tbrImages_ = CreateViewImages();
  tbrSort_ = std::make_shared<Toolbar>("tbrSort", surface);
  tbrSort()->SetImageList(tbrImages());
  for (const char* key : {"prop", "sort"}) {
    // The key serves both as the button's key and, wrapped as a String value, as the last
    // argument.
    tbrSort()->AddButton(key, ToolbarButtonStyle::kButtonGroup, Variant(key));
  }
  // Must follow the loop, since the key names a button added there; the group starts with "prop"
  // pressed.
  tbrSort()->SetPressed("prop", true);
  txtFilter_ = Hidden(std::make_shared<TextBox>("txtFilter", surface));
}

}  // namespace propsheet

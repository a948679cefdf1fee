// The control's children as designed: the grid, the in-place editors, the
// description pane, the splitter bar, the measuring box and the view toolbar.
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/system/picture.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/up_down.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// The view buttons' pictures: a categorised list (bars under a header) and a
// sorted list (bars of falling length), black on the toolbar's silver.
PictureRef ViewPicture(bool sorted) {
  constexpr uint32_t kSilver = 0xFFC0C0C0, kBlack = 0xFF000000;
  auto picture = std::make_shared<Picture>(16, 16, kSilver);
  for (int line = 0; line < 5; ++line) {
    const int y = 2 + line * 3;
    const int x0 = (!sorted && line > 0) ? 5 : 2;
    const int x1 = sorted ? 13 - line * 2 : 13;
    for (int x = x0; x <= x1; ++x) picture->SetPixel(x, y, kBlack);
  }
  return picture;
}

template <class C>
std::shared_ptr<C> Hidden(std::shared_ptr<C> control) {
  control->SetVisible(false);
  return control;
}

}  // namespace

void TPropertySheet::CreateChildControls(Window& surface) {
  txtBox = Hidden(std::make_shared<TextBox>("txtBox", surface));
  txtList = Hidden(std::make_shared<TextBox>("txtList", surface, true));
  lstBox = Hidden(std::make_shared<ListBox>("lstBox", surface));
  lstCheck = Hidden(std::make_shared<CheckListBox>("lstCheck", surface));
  cmdBrowse = Hidden(std::make_shared<CommandButton>("cmdBrowse", surface));
  UpDown = Hidden(std::make_shared<propsheet::UpDown>("UpDown", surface));
  monthView = Hidden(std::make_shared<MonthView>("monthView", surface));

  picStatus = std::make_shared<PictureBox>("picStatus", surface);
  picStatus->SetBorderStyle(0);
  picStatus->SetHeight(1000);
  lblStatusHeadLine = std::make_shared<Label>("lblStatusHeadLine", picStatus->GetWindow());
  lblStatusHeadLine->SetFont(std::make_shared<Font>("MS Sans Serif", 8.25, true));
  lblStatusHeadLine->SetAutoSize(true);
  lblStatusHeadLine->SetBackStyle(0);  // the pane's colour shows through
  lblStatusBody = std::make_shared<Label>("lblStatusBody", picStatus->GetWindow());
  lblStatusBody->SetWordWrap(true);
  lblStatusBody->SetBackStyle(0);

  picSplitter = Hidden(std::make_shared<PictureBox>("picSplitter", surface));
  picSplitter->SetBackColor(static_cast<int32_t>(0x80000003U));
  picSplitter->SetHeight(75);
  picText = Hidden(std::make_shared<PictureBox>("picText", surface));

  tbrImages = std::make_shared<ImageList>(16, 16);
  tbrImages->Add(ViewPicture(false), "prop");
  tbrImages->Add(ViewPicture(true), "sort");
  tbrSort = std::make_shared<Toolbar>("tbrSort", surface);
  tbrSort->SetImageList(tbrImages);
  for (const char* key : {"prop", "sort"}) {
    tbrSort->AddButton(key, ToolbarButtonStyle::kButtonGroup, Variant(key));
  }
  tbrSort->SetPressed("prop", true);
}

}  // namespace propsheet

// The long-text pop-up: psLongText values, and psCustom arrays one element a
// line, edited in a multi-line box that commits when it loses the focus.
#include "editing/line_breaks.h"
#include "editing/value_texts.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/text_box.h"
#include "platform/system/container.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"

namespace propsheet {

void TPropertySheet::EditLongText() {
  RaisingAs("TPropertySheet.EditLongText", [&] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    ApplyEditorFont(*txtList());
    txtList()->ZOrder(0);
    const Variant& value = prop->ValueRef();
    std::string text;
    // A multi-line box has no password character: a secret is typed anew,
    // never shown.
    if (!SameWord(prop->Format(), "Password")) {
      text = value.IsArray() ? JoinLines(value.AsArray()) : TextOrEmpty(value);
    }
    txtList()->Move(metrics_.DropLeft, txtList()->Top(), metrics_.DropWidth,
                  RoundToEven(settings_.itemHeight * txtList()->TextHeight("A")));
    txtList()->SetTop(PlaceDropDown(static_cast<int32_t>(txtList()->Height())));
    txtList()->SetText(std::move(text));
    editDirty_ = false;
    OpenPopup(*txtList(), -1);
    txtList()->SetFocus();
  });
}

void TPropertySheet::txtList_Change() { editDirty_ = true; }

void TPropertySheet::txtList_KeyDown(int16_t& keyCode, int16_t shift) {
  RaisingAs("TPropertySheet.txtList_KeyDown", [&] {
    if (keyCode == kKeyReturn && (shift & kCtrlMask) == 0) {
      txtList_LostFocus();
      fGrid_RowColChange();
    } else if (keyCode == kKeyEscape) {
      editDirty_ = false;
      fGrid_RowColChange();
    }
  });
}

void TPropertySheet::txtList_KeyPress(int32_t& keyAscii) {
  if (keyAscii == kKeyReturn) keyAscii = 0;  // Enter commits; Ctrl+Enter (a line feed) breaks the line
}

void TPropertySheet::txtList_LostFocus() {
  if (editDirty_ && PopupServes(*txtList())) {
    const auto prop = SelectedProperty();
    const std::string text = StripTrailingLineBreak(txtList()->Text());
    if (prop->ValueRef().IsArray()) {
      UpdateProperty(Variant(SplitLines(text)), false);
    } else {
      UpdateProperty(Variant(text), false);
    }
  }
  PopupLostFocus(*txtList());
}

}  // namespace propsheet

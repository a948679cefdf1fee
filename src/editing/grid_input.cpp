// The grid's input while the sheet edits: clicks and double clicks on
// property and category rows, keys on a category row, key presses that open
// the editor, focus loss and scrolling.
#include "model/categories.h"
#include "model/category.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/text_box.h"
#include "platform/grid/grid.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

bool IsCheckBox(const TProperty& prop) {
  return prop.ValueType() == psBoolean && SameWord(prop.Format(), "checkbox");
}

}  // namespace

void TPropertySheet::fGrid_MouseDown(float x) { gridMouseDownX_ = x; }

void TPropertySheet::fGrid_Click() {
  RaisingAs("TPropertySheet.fGrid_Click", [&] {
    if (categories_->Count() == 0 || popupOpen_) return;
    if (!selectedItem_) Hilite(fGrid()->MouseRow());
    if (!selectedItem_) return;
    if (fGrid()->MouseRow() == fGrid()->Row() && GetRowObject(fGrid()->Row()) != selectedItem_) {
      // After a rebuild the grid's current row may show another object than
      // the selected one; a click on it is a row change the grid did not raise.
      fGrid_RowColChange();
      if (!selectedItem_) return;
    }
    if (IsProperty(selectedItem_.get())) {
      const auto prop = std::static_pointer_cast<TProperty>(selectedItem_);
      if (prop->ReadOnly()) {
        HideEditors();
      } else if (IsCheckBox(*prop) && fGrid()->MouseCol() == ValueColumn && fGrid()->MouseRow() == prop->Row() &&
                 gridMouseDownX_ < metrics_.TextLeft) {
        // The check box sits left of the text editor, in the grid's cell.
        ToggleCheckBox();
      }
    } else if (fGrid()->MouseCol() == MarginColumn) {
      ToggleCategory();
    }
  });
}

void TPropertySheet::fGrid_DblClick() {
  try {
    if (categories_->Count() == 0 || popupOpen_) return;
    if (const auto prop = SelectedProperty()) {
      if (!prop->ReadOnly()) {
        // A check list opens: stepping would replace its set with one entry.
        if (IsBrowseType(*prop) || prop->ValueType() == psDropDownCheckList) {
          BrowseProperty();
        } else {
          GetNextVisibleRowValue();
        }
      } else if (txtBox()->Visible()) {
        txtBox()->SetVisible(false);
      }
      Events().DblClick();
      container_->EventRaised(10);
    } else if (selectedItem_ && !IsProperty(selectedItem_.get())) {
      ToggleCategory();
    }
    if (txtBox()->Visible()) txtBox()->SetFocus();
  } catch (const Error&) {
    // A double click that fails changes nothing the host must hear about.
  }
}

void TPropertySheet::fGrid_KeyDown(int16_t& keyCode, int16_t shift) {
  if (keyCode == kKeyTab && settings_.tabNavigation) {
    keyCode = 0;
    TabKey(shift);
    return;
  }
  auto category = std::dynamic_pointer_cast<TCategory>(selectedItem_);
  if (!category) {
    // On a property row the grid's own keys move the row; F2 edits the value,
    // as in the other editors of desktop tools.
    if (keyCode == kKeyF2 && SelectedProperty()) {
      keyCode = 0;
      Grid_Edit(kKeySpace, true);
    }
    return;
  }
  switch (keyCode) {
    case kKeyLeft:
      if (category->Expanded()) CollapseCategory(category);
      break;
    case kKeyRight:
      if (!category->Expanded()) ExpandCategory(category);
      break;
    case kKeyUp:
    case kKeyDown:
    case kKeyReturn:
    case kKeyEscape:
      NavigationKey(keyCode);
      break;
    default:
      break;
  }
}

void TPropertySheet::NavigationKey(int16_t& keyCode) {
  const int16_t key = keyCode;
  if (key == kKeyEscape) {
    // The typed text stays in view but is no longer an edit to commit.
    editDirty_ = false;
    keyCode = 0;
    fGrid()->SetFocus();
  } else if (key == kKeyReturn) {
    fGrid_RowColChange();
  } else if (key == kKeyUp || key == kKeyDown) {
    keyCode = 0;  // the sheet moves the row, not the grid a second time
    if (settings_.requiresEnter && editDirty_) {
      container_->Beep();
      return;
    }
    MoveToRow(key == kKeyDown ? GetNextVisibleRow() : GetPreviousVisibleRow());
  }
}

void TPropertySheet::fGrid_KeyPress(int32_t& keyAscii) {
  RaisingAs("TPropertySheet.txtBox_KeyPress", [&] {
    if (keyAscii == kKeyTab && settings_.tabNavigation) {
      keyAscii = 0;  // Tab moved the row; it opens no editor
      return;
    }
    if (categories_->Count() == 0) return;
    const auto prop = SelectedProperty();
    if (!prop) return;
    const psPropertyType type = prop->ValueType();
    if (keyAscii > 32 && (type == psDropDownList || type == psBoolean)) {
      TypeAhead(keyAscii);
      keyAscii = 0;
      return;
    }
    Grid_Edit(keyAscii, true);
  });
}

void TPropertySheet::fGrid_LostFocus() {
  if (editDirty_ && !popupOpen_ && !inCommitEvent_) CommitEditorText();
}

void TPropertySheet::fGrid_Scroll() { HideEditors(); }

}  // namespace propsheet

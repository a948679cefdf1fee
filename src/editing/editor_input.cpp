// The text editor's input: its key map, key presses, clicks and focus loss.
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/system/container.h"
#include "platform/controls/text_box.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// Alt+Down opens these types' pop-up instead of stepping.
bool AltDownBrowses(const TProperty& prop) {
  switch (prop.ValueType()) {
    case psDate:
    case psCombo:
    case psLongText:
    case psDropDownCheckList:
    case psBoolean:
    case psDropDownList:
      return true;
    default:
      return prop.ValueRef().IsArray();
  }
}

bool ClickBrowses(psPropertyType type) {
  return type == psDropDownList || type == psLongText || type == psDropDownCheckList;
}

}  // namespace

void TPropertySheet::txtBox_Change() { editDirty_ = true; }

void TPropertySheet::txtBox_Click() {
  const auto prop = SelectedProperty();
  if (prop && ClickBrowses(prop->ValueType()) && !popupOpen_) BrowseProperty();
}

void TPropertySheet::txtBox_DblClick() {
  RaisingAs("TPropertySheet.txtBox_DblClick", [&] {
    GetNextVisibleRowValue();
  });
}

void TPropertySheet::txtBox_LostFocus() {
  if (!popupOpen_ && !inCommitEvent_) CommitEditorText();
}

void TPropertySheet::txtBox_KeyDown(int16_t& keyCode, int16_t shift) {
  RaisingAs("TPropertySheet.txtBox_KeyDown", [&] {
    const auto prop = SelectedProperty();
    const bool alt = (shift & kAltMask) != 0;
    switch (keyCode) {
      case kKeyEscape:
        NavigationKey(keyCode);
        return;
      case kKeyTab:
        if (settings_.tabNavigation) {
          keyCode = 0;
          TabKey(shift);
        }
        return;
      case kKeyReturn:
        if (prop && (IsWindowLess(*prop) || prop->ValueType() == psCombo)) {
          CommitEditorText();
          // A refused text stays in the editor to be mended, not refilled
          // by the row change (which would offer it to the host again).
          if (editDirty_) return;
        }
        NavigationKey(keyCode);
        return;
      case kKeyUp:
      case kKeyDown:
        if (!alt) {
          NavigationKey(keyCode);
          return;
        }
        break;
      case kKeyDelete:
        break;
      default:
        return;  // the text box's own handling
    }
    if (!prop) return;  // keys that act on a property do nothing on a category row
    const psPropertyType type = prop->ValueType();
    if (keyCode == kKeyDelete) {
      if (type == psPicture || type == psObject) {
        keyCode = 0;
        UpdateProperty(Variant::NullObject(), true);
      } else if (type == psLongText) {
        keyCode = 0;
        UpdateProperty(Variant(""), true);
      }
      return;
    }
    const bool down = keyCode == kKeyDown;
    keyCode = 0;
    if (down && AltDownBrowses(*prop)) {
      BrowseProperty();
    } else if (HasSpinButtons(*prop)) {
      const Variant step = EffectiveIncrement(*prop);
      StepValue(down ? Variant(-step.ToDouble()) : step);
    }
  });
}

void TPropertySheet::txtBox_KeyPress(int32_t& keyAscii) {
  RaisingAs("TPropertySheet.txtBox_KeyPress", [&] {
    if (keyAscii == kKeyTab && settings_.tabNavigation) {
      keyAscii = 0;  // the key moved on; it types no tab into the next editor
      return;
    }
    const auto prop = SelectedProperty();
    const psPropertyType type = prop ? prop->ValueType() : psNone;
    if (type == psDropDownList || type == psBoolean) {
      // A check box takes Space as its toggle; every other key looks for a
      // list entry by its first letter.
      if (keyAscii == kKeySpace && SameWord(prop->Format(), "checkbox")) {
        ToggleCheckBox();
      } else {
        TypeAhead(keyAscii);
      }
      keyAscii = 0;
    } else if (keyAscii == kKeyReturn) {
      keyAscii = 0;  // a single-line editor has no line to break, and no beep
    }
  });
}

void TPropertySheet::ToggleCheckBox() {
  const auto prop = SelectedProperty();
  if (!prop || prop->ReadOnly()) return;
  bool checked = false;
  try {
    checked = prop->ValueRef().ToBoolean();
  } catch (const Error&) {
    // A value that is no Boolean counts as unticked.
  }
  UpdateProperty(Variant(!checked), true);
}

}  // namespace propsheet

// The edit controller: when the selected property gets its editor, which
// parts it shows, the pending edit a row change finishes, and the rows the
// editor's Up and Down keys move to.
#include "editing/character_text.h"
#include "model/list_value.h"
#include "model/list_values.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/command_button.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "platform/grid/grid.h"
#include "platform/system/font.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

int32_t CodePoints(const std::string& text) {
  int32_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The entry a typed text names: by key, else by caption (both without regard
// to case).
std::shared_ptr<TListValue> EntryNamed(const TListValues& list, const std::string& text) {
  const Variant key(text);
  if (!text.empty() && list.Exists(key)) return list.Item(key);
  for (const auto& entry : list) {
    if (Locale::Current().EqualsIgnoreCase(entry->Caption(), text)) return entry;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<TProperty> TPropertySheet::SelectedProperty() const {
  if (!IsProperty(selectedItem_.get())) return nullptr;
  auto prop = std::static_pointer_cast<TProperty>(selectedItem_);
  return IsLive(*prop) ? prop : nullptr;
}

bool TPropertySheet::StillEditing(const std::shared_ptr<TProperty>& prop) const {
  return prop && SelectedProperty() == prop && ShowsRowOf(prop);
}

void TPropertySheet::ApplyEditorFont(Control& control) const {
  if (!settings_.font) return;
  Font& own = *control.GetFont();
  // Every editor opening applies it: a front end hears only of a real change.
  if (own.Name() == settings_.font->Name() && own.Size() == settings_.font->Size()) return;
  own.SetName(settings_.font->Name());
  own.SetSize(settings_.font->Size());
  control.FontChanged();
}

void TPropertySheet::Grid_Edit(int32_t keyCode, bool takeFocus) {
  RaisingAs("TPropertySheet.Grid_Edit", [&] {
    const auto prop = SelectedProperty();
    if (!prop || prop->ReadOnly()) {
      HideEditors();
      return;
    }
    bool cancel = false;
    Events().EnterEditMode(prop, cancel);
    container_->EventRaised(4);
    if (cancel) {
      HideEditors();
      return;
    }
    container_->DoEvents();
    // The host and the pump may have removed, cleared or re-sorted the sheet.
    if (!StillEditing(prop)) {
      HideEditors();
      return;
    }
    // The property's own row: after a re-sort the grid's current row may be
    // another property's.
    editRow_ = prop->Row();
    editStartValue_ = prop->Value();
    if (fGrid()->Row() != editRow_) {
      fGrid()->SetRow(editRow_);
      ComputeEditorMetrics();
    }
    fGrid()->SetCol(ValueColumn);
    ShowTextBox();
    if (IsWindowLess(*prop)) {
      cmdBrowse()->SetVisible(false);
      if (HasSpinButtons(*prop)) {
        ShowUpDown();
      } else {
        UpDown()->SetVisible(false);
      }
    } else {
      UpDown()->SetVisible(false);
      ShowBrowseButton();
    }
    editDirty_ = false;
    if (takeFocus) {
      if (!txtBox()->Visible()) ShowTextBox();
      txtBox()->SetFocus();
    }
    if (!settings_.autoSelect) return;
    if (keyCode > 32 || keyCode < 0) {
      // Also into a locked editor: the letter is what the user typed.
      txtBox()->SetText(CharacterText(keyCode));
      txtBox()->SetSelStart(1);
    } else {
      txtBox()->SetSelStart(0);
      txtBox()->SetSelLength(CodePoints(txtBox()->Text()));
    }
  });
}

int32_t TPropertySheet::RowOfSelection() const {
  // A rebuild leaves the grid's current row at its old number, which may
  // show another object by now.
  if (selectedItem_ && GetRowObject(selectedRow_) == selectedItem_) return selectedRow_;
  return fGrid()->Row();
}

int32_t TPropertySheet::GetNextVisibleRow() const {
  try {
    for (int32_t row = RowOfSelection() + 1; row < fGrid()->Rows(); ++row) {
      if (fGrid()->RowHeight(row) != 0) return row;
    }
  } catch (const Error&) {
  }
  return -1;
}

int32_t TPropertySheet::GetPreviousVisibleRow() const {
  try {
    for (int32_t row = RowOfSelection() - 1; row >= 0; --row) {
      if (fGrid()->RowHeight(row) != 0) return row;
    }
  } catch (const Error&) {
  }
  return -1;
}

void TPropertySheet::FinishPendingEdit() {
  if (!editDirty_) return;
  if (settings_.requiresEnter) {
    // Only Enter commits: the property gets back the value its editor opened with.
    UpdateProperty(editStartValue_, false);
    return;
  }
  const auto prop = SelectedProperty();
  if (!prop || popupOpen_ || prop->ValueType() == psCustom) return;
  const TListValues* list = prop->ExistingListValues();
  if (!list || list->Count() == 0) {
    CommitEditorText();
    return;
  }
  try {
    CommitEditorText();
  } catch (const Error&) {
    // A list entry that cannot be committed leaves the row change going on.
  }
}

void TPropertySheet::CommitEditorText() {
  const auto prop = SelectedProperty();
  if (!prop) return;
  const std::string text = txtBox()->Text();
  const TListValues* list = prop->ExistingListValues();
  if (list && list->Count() > 0 && prop->ValueType() != psCombo) {
    if (const auto entry = EntryNamed(*list, text)) UpdateProperty(entry->Value(), false);
    return;
  }
  // A locked editor shows the value; a letter typed into it is no value.
  if (IsTextLocked(*prop)) return;
  UpdateProperty(Variant(text), false);
}

void TPropertySheet::MoveToRow(int32_t row) {
  if (row < 0) return;
  fGrid()->SetFocus();
  fGrid()->SetRow(row);
  fGrid()->Refresh();
  fGrid_RowColChange();
}

}  // namespace propsheet

// The list editors: the drop-down list (psCombo, psDropDownList, psBoolean)
// and the check list (psDropDownCheckList), and the two short cuts that work
// on list values without opening a list, type-ahead and the next value.
#include <algorithm>
#include <vector>

#include "editing/character_text.h"
#include "editing/value_texts.h"
#include "model/list_value.h"
#include "model/list_values.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/check_list_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"
#include "platform/grid/grid.h"
#include "platform/system/container.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// Case is ignored by the current locale's rules, so entries that differ only in case match the
// same text.
bool SameText(const std::string& a, const std::string& b) { return Locale::Current().EqualsIgnoreCase(a, b); }

// Copies the pointers in list order, so the entries stay alive while a handler updates the
// property, and index i here is row i of a box filled from it. A property without a list gives an
// empty vector.
std::vector<std::shared_ptr<TListValue>> EntriesOf(const TProperty& prop) {
  std::vector<std::shared_ptr<TListValue>> entries;
  if (const TListValues* list = prop.ExistingListValues()) {
    for (const auto& entry : *list) entries.push_back(entry);
  }
  return entries;
}

// The first code point of a text.
std::string FirstCharacter(const std::string& text) {
  // UTF-8 continuation bytes (10xxxxxx) belong to the character before them: for "é", bytes C3 A9,
  // end goes from 1 to 2.
  size_t end = text.empty() ? 0 : 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(0, end);
}

// There is one part more than there are NULs: "A\0C" gives "A" and "C", and an empty text gives
// one empty part.
std::vector<std::string> SplitAtNul(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
    parts.push_back(text.substr(start, nul - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Makes a flag true for a scope, whatever leaves it.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag instead of restoring its earlier state, so scopes on the same flag must not
  // nest.
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TPropertySheet::EditCombo() {
  RaisingAs("TPropertySheet.EditCombo", [&] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    lstBox()->Clear();
    lstBox()->ZOrder(0);
    ApplyEditorFont(*lstBox());
    const std::string current = TextOrEmpty(prop->ValueRef());
    // Stays -1, no row selected, when no entry has the current value. The loop runs on after a
    // match, so the last of several equal entries is selected.
    int32_t match = -1;
    for (const auto& entry : EntriesOf(*prop)) {
      lstBox()->AddItem(entry->Caption());
      if (SameText(TextOrEmpty(entry->Value()), current)) match = lstBox()->ListCount() - 1;
    }
    lstBox()->SetListIndex(match);
    // The height must be set before PlaceDropDown reads it. With itemHeight 8, 3 entries give 4
    // lines and 20 entries give 8.
    lstBox()->Move(metrics_.DropLeft, lstBox()->Top(), metrics_.DropWidth, ListHeight(*lstBox(), lstBox()->ListCount()));
    lstBox()->SetTop(PlaceDropDown(static_cast<int32_t>(lstBox()->Height())));
    // -1 makes the pop-up open at the list's own Top, so the placement above has to come first.
    OpenPopup(*lstBox(), -1);
    editDirty_ = false;
  });
}

void TPropertySheet::lstBox_KeyDown(int16_t& keyCode) {
  RaisingAs("TPropertySheet.lstBox_KeyDown", [&] {
    // Must precede the unchecked use of SelectedProperty(); it also closes a list whose property
    // is no longer being edited.
    if (!PopupServes(*lstBox())) return;
    const auto entries = EntriesOf(*SelectedProperty());
    const int32_t index = lstBox()->ListIndex();
    switch (keyCode) {
      case kKeyReturn:
        if (index >= 0 && index < static_cast<int32_t>(entries.size())) UpdateProperty(entries[index]->Value(), false);
        break;
      case kKeyEscape:
        EscapePopup(*lstBox());
        break;
      case kKeyUp:
        if (index > 0) txtBox()->SetText(lstBox()->List(index - 1));
        break;
      case kKeyDown:
        // The arrows only preview the neighbouring caption in the text box, and Enter stores the
        // value. With nothing selected, index -1, Down shows row 0.
        if (index + 1 < lstBox()->ListCount()) txtBox()->SetText(lstBox()->List(index + 1));
        break;
      default:
        break;
    }
  });
}

void TPropertySheet::lstBox_MouseUp() {
  RaisingAs("TPropertySheet.lstBox_MouseUp", [&] {
    if (!PopupServes(*lstBox())) return;
    const auto entries = EntriesOf(*SelectedProperty());
    const int32_t index = lstBox()->ListIndex();
    if (index >= 0 && index < static_cast<int32_t>(entries.size())) UpdateProperty(entries[index]->Value(), true);
  });
}

void TPropertySheet::EditCheckList() {
  RaisingAs("TPropertySheet.EditCheckList", [&] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    const double px = container_->TwipsPerPixelX();
    {
      // Ticking rows below can raise lstCheck_ItemCheck, which would store a half-filled set; the
      // flag holds it off, even if filling throws.
      const FlagScope filling(fillingCheckList_);
      lstCheck()->Clear();
      lstCheck()->ZOrder(0);
      ApplyEditorFont(*lstCheck());
      const std::string value = TextOrEmpty(prop->ValueRef());
      const std::vector<std::string> parts = SplitAtNul(value);
      // A blank value ticks nothing; without this test its single empty part would tick an entry
      // whose text is empty.
      const bool any = !IsBlank(value);
      for (const auto& entry : EntriesOf(*prop)) {
        lstCheck()->AddItem(entry->Caption());
        if (!any) continue;
        const std::string text = TextOrEmpty(entry->Value());
        for (const auto& part : parts) {
          if (SameText(text, part)) {
            lstCheck()->SetSelected(lstCheck()->ListCount() - 1, true);
            break;
          }
        }
      }
      lstCheck()->SetListIndex(-1);
      lstCheck()->Move(metrics_.DropLeft - 2 * px, lstCheck()->Top(), metrics_.DropWidth,
                     ListHeight(*lstCheck(), lstCheck()->ListCount()));
      lstCheck()->SetTop(PlaceDropDown(static_cast<int32_t>(lstCheck()->Height())));
      OpenPopup(*lstCheck(), -1);
      // OpenPopup asks for the focus before the box is visible, so it is asked for again here.
      lstCheck()->SetFocus();
      editDirty_ = false;
    }
  });
}

// Rebuilds the whole value from the ticks, in list order. With entries A, B and C, a stored
// "C\0X\0A" becomes "A\0C" at the next tick: X matches no entry and is dropped.
void TPropertySheet::UpdateCheckList() {
  RaisingAs("TPropertySheet.UpdateCheckList", [&] {
    if (!PopupServes(*lstCheck())) return;
    const auto entries = EntriesOf(*SelectedProperty());
    std::string text;
    // The list may have changed since the box was filled; the smaller count keeps both indexes
    // valid.
    const int32_t count = std::min<int32_t>(lstCheck()->ListCount(), static_cast<int32_t>(entries.size()));
    for (int32_t i = 0; i < count; ++i) {
      if (!lstCheck()->Selected(i)) continue;
      if (text.empty()) {
        text = TextOrEmpty(entries[i]->Value());
      } else {
        text += '\0';
        text += TextOrEmpty(entries[i]->Value());
      }
    }
    UpdateProperty(Variant(text), true);
  });
}

void TPropertySheet::lstCheck_ItemCheck() {
  if (!fillingCheckList_) UpdateCheckList();
}

void TPropertySheet::lstCheck_KeyDown(int16_t& keyCode) {
  RaisingAs("TPropertySheet.lstCheck_KeyDown", [&] {
    switch (keyCode) {
      case kKeySpace:
        UpdateCheckList();
        break;
      case kKeyReturn:
        // Ticks are stored as they are made, so Enter only hands the focus back to the grid.
        fGrid()->SetFocus();
        break;
      case kKeyEscape:
        EscapePopup(*lstCheck());
        break;
      default:
        break;
    }
  });
}

// Steps from the caption shown in the text box, not from the stored value, and wraps: of three
// entries, the third leads to the first. A text that matches no caption also leads to the first.
void TPropertySheet::GetNextVisibleRowValue() {
  RaisingAs("TPropertySheet.GetNextVisibleRowValue", [&] {
    const auto prop = SelectedProperty();
    // Stepping would replace a check list's whole set with one entry.
    if (!prop || prop->ValueType() == psDropDownCheckList) return;
    const auto entries = EntriesOf(*prop);
    if (entries.empty()) return;
    size_t target = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (SameText(entries[i]->Caption(), txtBox()->Text())) {
        target = i + 1 < entries.size() ? i + 1 : 0;
        break;
      }
    }
    UpdateProperty(entries[target]->Value(), true);
  });
}

// Takes the first entry whose caption starts with the typed character, so typing it again finds
// the same one. Only the text box changes here; nothing is stored.
void TPropertySheet::TypeAhead(int32_t keyAscii) {
  const auto prop = SelectedProperty();
  if (!prop) return;
  const std::string typed = CharacterText(keyAscii);
  for (const auto& entry : EntriesOf(*prop)) {
    if (!SameText(FirstCharacter(entry->Caption()), typed)) continue;
    txtBox()->SetText(entry->Caption());
    if (settings_.autoSelect) {
      txtBox()->SetFocus();
      SelectAllText();
    }
    return;
  }
}

}  // namespace propsheet

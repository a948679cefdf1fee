#pragma once
// A sheet whose pop-up editors are opened and driven as a user does it: with
// the browse button, Alt+Down or a click, then keys and clicks in the pop-up.
#include <string>
#include <utility>
#include <vector>

#include "editing_fixture.h"
#include "platform/controls/check_list_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"

namespace propsheet::testing {

class PopupTest : public EditingTest {
 protected:
  // A property of `type` whose list holds the entries (caption, value), unsorted.
  std::shared_ptr<TProperty> Listed(const std::string& caption, psPropertyType type, const Variant& value,
                                    const std::vector<std::pair<std::string, Variant>>& entries) {
    auto prop = Add(caption, value, type);
    prop->ListValues()->SetSorted(false);
    for (const auto& [text, entryValue] : entries) prop->ListValues()->Add(entryValue, text);
    return prop;
  }
  // Selects the property and opens its pop-up with Alt+Down in the editor.
  void Open(const std::shared_ptr<TProperty>& prop) {
    Select(prop);
    box().UserKeyDown(kKeyDown, kAltMask);
  }
  void PressButton() { sheet->cmdBrowse()->UserClick(); }
  ListBox& list() { return *sheet->lstBox(); }
  CheckListBox& checks() { return *sheet->lstCheck(); }
  TextBox& longText() { return *sheet->txtList(); }
  MonthView& calendar() { return *sheet->monthView(); }
  // The focus moves to the grid, as a click on it outside the pop-up does.
  void ClickOutside() { grid().SetFocus(); }
  bool Parked(const Control& popup) { return popup.Top() == -10000 && popup.Visible(); }
};

}  // namespace propsheet::testing

/*
 * Keeps one tick per row beside the base list; the insert and erase hooks shift ticks along with
 * rows, and Space and UserTick both go through SetSelected, so ItemCheck follows only a real
 * change.
 */
#include "platform/controls/check_list_box.h"

#include "platform/system/container.h"

namespace propsheet {

CheckListBox::CheckListBox(std::string name, Window& parent) : ListBox(std::move(name), parent) {}

bool CheckListBox::Selected(int32_t index) const {
  CheckIndex(index);
  return ticks_[index];
}

void CheckListBox::SetSelected(int32_t index, bool ticked) {
  CheckIndex(index);
  if (ticks_[index] == ticked) return;
  ticks_[index] = ticked;
  NotifyChanged(ControlChange::Checks);
  ItemCheck(index);
}

void CheckListBox::HandleKeyDown(KeyCode& key, int16_t shift) {
  if (key == kKeySpace) {
    if (ListIndex() >= 0) SetSelected(ListIndex(), !ticks_[ListIndex()]);
    return;
  }
  ListBox::HandleKeyDown(key, shift);
}

void CheckListBox::UserTick(int32_t index) {
  if (!AcceptsInput()) return;
  float y = ItemY(index);
  UserMouseDown(kLeftButton, 0, 0, y);
  // An index outside the list still gets the press and release, but ticks nothing.
  if (index >= 0 && index < ListCount()) {
    SetListIndex(index);
    SetSelected(index, !ticks_[index]);
  }
  UserMouseUp(kLeftButton, 0, 0, y);
}

void CheckListBox::OnItemsErased(int32_t first, int32_t count) {
  // With first 2 and count 3, ticks 2 to 4 go and old tick 5 becomes 2.
  ticks_.erase(ticks_.begin() + first, ticks_.begin() + first + count);
}

void CheckListBox::OnItemInserted(int32_t index) { ticks_.insert(ticks_.begin() + index, false); }

}  // namespace propsheet

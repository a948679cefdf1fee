/*
 * Holds text entries, one current entry and the first line shown, and turns keys and clicks into
 * changes of the current entry. Both kinds of input end in SetListIndex, which scrolls the entry
 * into view, notifies and raises Click. Inserting and removing must keep list_index_ on the same
 * entry, and the subclass hooks run after the entries have changed but before the Items
 * notification.
 */
#include "platform/controls/list_box.h"

#include <algorithm>
#include <cmath>

#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {

ListBox::ListBox(std::string name, Window& parent) : Control(std::move(name), parent) {}

void ListBox::Clear() {
  // Taken before the entries go, since OnItemsErased needs the old count.
  int32_t count = ListCount();
  items_.clear();
  list_index_ = -1;
  top_index_ = 0;
  OnItemsErased(0, count);
  NotifyChanged(ControlChange::Items);
  NotifyChanged(ControlChange::Selection);
}

void ListBox::AddItem(const std::string& text, int32_t index) {
  if (index == -1) index = ListCount();
  if (index < 0 || index > ListCount()) throw Error(kErrInvalidCall, "Invalid procedure call or argument", "ListBox.AddItem");
  items_.insert(items_.begin() + index, text);
  // Keeps the same entry current: with entry 2 current, an insertion at 0, 1 or 2 moves it to 3.
  // With no current entry, -1 is below any valid index and stays.
  if (list_index_ >= index) ++list_index_;
  OnItemInserted(index);
  NotifyChanged(ControlChange::Items);
}

void ListBox::RemoveItem(int32_t index) {
  if (index < 0 || index >= ListCount()) throw Error(kErrInvalidCall, "Invalid procedure call or argument", "ListBox.RemoveItem");
  items_.erase(items_.begin() + index);
  if (list_index_ == index) {
    // Removing the current entry leaves none current, and no Click is raised.
    list_index_ = -1;
  } else if (list_index_ > index) {
    --list_index_;
  }
  OnItemsErased(index, 1);
  // Clamps the old top again for the shorter list: with 4 visible lines and top 6, going from 10
  // entries to 9 moves the top to 5.
  SetTopIndex(top_index_);
  NotifyChanged(ControlChange::Items);
}

void ListBox::CheckIndex(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw Error(kErrInvalidArrayIndex, "Invalid property array index", "ListBox.List");
}

const std::string& ListBox::List(int32_t index) const {
  CheckIndex(index);
  return items_[index];
}

void ListBox::SetList(int32_t index, std::string text) {
  CheckIndex(index);
  items_[index] = std::move(text);
  NotifyChanged(ControlChange::Items);
}

void ListBox::SetListIndex(int32_t index) {
  if (index < -1 || index >= ListCount()) throw Error(kErrInvalidPropertyValue, "Invalid property value", "ListBox.ListIndex");
  if (index == list_index_) return;
  list_index_ = index;
  if (index >= 0) ScrollIntoView(index);
  NotifyChanged(ControlChange::Selection);
  // Raised last, so that a handler sees the new index and scroll position.
  Click();
}

void ListBox::SetTopIndex(int32_t index) {
  int32_t last_top = std::max(0, ListCount() - VisibleLines());
  int32_t top = std::clamp(index, 0, last_top);
  if (top == top_index_) return;
  top_index_ = top;
  NotifyChanged(ControlChange::Selection);
}

double ListBox::ItemHeight() const { return TextHeight("A"); }

int32_t ListBox::VisibleLines() const {
  double item = ItemHeight();
  if (item <= 0) return 1;
  // The small addend keeps a height of exactly n lines from counting as n - 1 when the division
  // rounds just below n.
  return std::max<int32_t>(1, static_cast<int32_t>(std::floor(Height() / item + 1e-9)));
}

void ListBox::SetIntegralHeight(bool on) {
  integral_height_ = on;
  ReapplySize();
}

void ListBox::AdjustSize(double& /*width*/, double& height) {
  double item = ItemHeight();
  if (!integral_height_ || item <= 0 || height <= 0) return;
  double lines = std::max(1.0, std::floor(height / item + 1e-9));
  height = lines * item;
}

void ListBox::ScrollIntoView(int32_t index) {
  if (index < top_index_) {
    SetTopIndex(index);
  } else if (index >= top_index_ + VisibleLines()) {
    // Puts the entry on the last visible line: entry 9 with 4 lines gives top 6.
    SetTopIndex(index - VisibleLines() + 1);
  }
}

void ListBox::HandleKeyDown(KeyCode& key, int16_t /*shift*/) {
  int32_t count = ListCount();
  if (count == 0) return;
  // A page is one line short of the view, so one line stays in sight as context.
  int32_t page = std::max<int32_t>(1, VisibleLines() - 1);
  int32_t current = list_index_;
  int32_t target = current;
  switch (key) {
    case kKeyUp: target = current <= 0 ? 0 : current - 1; break;
    case kKeyDown: target = std::min(count - 1, current + 1); break;
    case kKeyHome: target = 0; break;
    case kKeyEnd: target = count - 1; break;
    case kKeyPageUp: target = std::max(0, current - page); break;
    // With no current entry (-1), paging counts from entry 0.
    case kKeyPageDown: target = std::min(count - 1, std::max(0, current) + page); break;
    default: return;
  }
  SetListIndex(target);
}

float ListBox::ItemY(int32_t index) const {
  return static_cast<float>((index - top_index_ + 0.5) * ItemHeight());
}

void ListBox::UserClickItem(int32_t index) {
  if (!AcceptsInput()) return;
  float y = ItemY(index);
  UserMouseDown(kLeftButton, 0, 0, y);
  // An index outside the list still gets its mouse events but leaves the current entry alone.
  if (index >= 0 && index < ListCount()) SetListIndex(index);
  UserMouseUp(kLeftButton, 0, 0, y);
}

void ListBox::UserDblClickItem(int32_t index) {
  if (!AcceptsInput()) return;
  UserClickItem(index);
  DblClick();
  UserMouseUp(kLeftButton, 0, 0, ItemY(index));
}

}  // namespace propsheet

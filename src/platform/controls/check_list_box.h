#pragma once
// A list box with a check box on every entry. Ticks change from code
// (Selected) and from the user (Space on the current entry, a click on a
// check box); every change of a tick raises ItemCheck with the entry's index.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/list_box.h"

namespace propsheet {

class CheckListBox : public ListBox {
 public:
  CheckListBox(std::string name, Window& parent);

  std::string Kind() const override { return "CheckListBox"; }

  // Whether the entry is ticked; an index outside the list raises 381.
  bool Selected(int32_t index) const;
  // Raises ItemCheck when the tick changes.
  void SetSelected(int32_t index, bool ticked);

  Event<int32_t> ItemCheck;

  // A click on the entry's check box: focus, MouseDown, the entry becomes
  // current (Click when it changed), its tick toggles (ItemCheck), MouseUp.
  void UserTick(int32_t index);

 protected:
  // Space: after KeyDown, the current entry's tick toggles.
  void HandleKeyDown(KeyCode& key, int16_t shift) override;
  void OnItemsErased(int32_t first, int32_t count) override;
  void OnItemInserted(int32_t index) override;

 private:
  std::vector<bool> ticks_;
};

}  // namespace propsheet

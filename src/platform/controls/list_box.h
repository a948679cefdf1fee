#pragma once
// A list box: text entries, one current entry (ListIndex, -1 for none), the
// first line shown (TopIndex), and a height that shrinks to whole lines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/control.h"

namespace propsheet {

// An index outside a list ("Invalid property array index").
inline constexpr int32_t kErrInvalidArrayIndex = 381;

class ListBox : public Control {
 public:
  ListBox(std::string name, Window& parent);

  std::string Kind() const override { return "ListBox"; }

  void Clear();
  // Inserts at 0-based index, or appends when index is -1; any other index
  // outside 0..ListCount raises 5.
  virtual void AddItem(const std::string& text, int32_t index = -1);
  virtual void RemoveItem(int32_t index);
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  // The entry's text; an index outside the list raises 381.
  const std::string& List(int32_t index) const;
  void SetList(int32_t index, std::string text);

  int32_t ListIndex() const { return list_index_; }
  // -1 clears the current entry; other values outside the list raise 380.
  // A change raises Click (from code as from the user) and scrolls the entry
  // into view.
  void SetListIndex(int32_t index);

  int32_t TopIndex() const { return top_index_; }
  // Clamped to the entries that can be scrolled to the top.
  void SetTopIndex(int32_t index);
  // Whole lines that fit the height.
  int32_t VisibleLines() const;
  // The height of one line: the height of "A" in the list's font.
  double ItemHeight() const;

  // On (the default), a height asked for is cut down to whole lines (at
  // least one line).
  bool IntegralHeight() const { return integral_height_; }
  void SetIntegralHeight(bool on);

  // Press on an entry (0-based): focus, MouseDown, the entry becomes current
  // (Click when it changed), MouseUp.
  void UserClickItem(int32_t index);
  // As UserClickItem, then DblClick and a second MouseUp.
  void UserDblClickItem(int32_t index);

 protected:
  void HandleKeyDown(KeyCode& key, int16_t shift) override;
  void AdjustSize(double& width, double& height) override;
  bool OnUserClick() override { return false; }  // a press on no entry changes nothing
  // Called when the entries were cleared or removed, for subclasses' own state.
  virtual void OnItemsErased(int32_t first, int32_t count) { (void)first, (void)count; }
  virtual void OnItemInserted(int32_t index) { (void)index; }
  void CheckIndex(int32_t index) const;
  // The middle of an entry's line, in twips from the top.
  float ItemY(int32_t index) const;

 private:
  void ScrollIntoView(int32_t index);

  std::vector<std::string> items_;
  int32_t list_index_ = -1;
  int32_t top_index_ = 0;
  bool integral_height_ = true;
};

}  // namespace propsheet

#pragma once
// A toolbar of keyed buttons. Buttons in a group (kButtonGroup, adjacent)
// have exactly one pressed once any is; check buttons toggle. Pressing a
// button from code raises nothing; a user's click raises ButtonClick.
// Docked at the top, the toolbar spans its parent's width and has a fixed
// height. Toolbar clicks do not take the focus.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/image_list.h"
#include "platform/values/variant.h"

namespace propsheet {

enum class ToolbarButtonStyle { kDefault, kCheck, kButtonGroup, kSeparator };

struct ToolbarButton {
  std::string key;
  std::string caption;
  ToolbarButtonStyle style = ToolbarButtonStyle::kDefault;
  Variant image;  // index (number) or key (text) in the toolbar's image list; Empty for none
  std::string tool_tip_text;
  bool pressed = false;
  bool enabled = true;
  bool visible = true;
};

class Toolbar : public Control {
 public:
  // The height of a docked toolbar with 16-pixel images: 26 pixels.
  static constexpr int kHeightPx = 26;

  Toolbar(std::string name, Window& parent);
  ~Toolbar() override;

  std::string Kind() const override { return "Toolbar"; }

  // Appends a button and returns its 1-based index. A key already used (any
  // letter case) raises 457.
  int AddButton(std::string key, ToolbarButtonStyle style = ToolbarButtonStyle::kDefault, Variant image = Variant(),
                std::string caption = "");
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // By 1-based index; an index outside the toolbar raises 9.
  const ToolbarButton& Button(int index) const;
  // The 1-based index of the button with this key (any letter case).
  std::optional<int> IndexOfKey(const std::string& key) const;

  // Pressed state, by key; an unknown key raises 5. Pressing a group button
  // releases the others of its group. No event is raised.
  bool Pressed(const std::string& key) const;
  void SetPressed(const std::string& key, bool pressed);
  void SetButtonEnabled(const std::string& key, bool enabled);
  void SetButtonToolTip(const std::string& key, std::string text);

  const ImageListRef& ImageList() const { return image_list_; }
  void SetImageList(ImageListRef images);
  // The button's picture from the image list, or null.
  PictureRef ButtonPicture(int index) const;

  // Docked at the top (the default): Left 0, Top 0, the parent's client width.
  bool DockedTop() const { return docked_top_; }
  void SetDockedTop(bool docked);

  Event<const ToolbarButton&> ButtonClick;

  // A click on the button with this key: MouseDown, the button's own state
  // change (group: pressed; check: toggled), ButtonClick, MouseUp. Disabled,
  // hidden and separator buttons do nothing.
  void UserClickButton(const std::string& key);

 protected:
  bool TakesFocusOnClick() const override { return false; }
  void AdjustSize(double& width, double& height) override;

 private:
  int IndexOrRaise(const std::string& key) const;
  void Press(int index, bool pressed);
  void FollowParent();

  std::vector<ToolbarButton> buttons_;
  ImageListRef image_list_;
  bool docked_top_ = true;
  WindowHandle followed_parent_ = 0;
  Event<WindowChange>::Token parent_token_ = 0;
};

}  // namespace propsheet

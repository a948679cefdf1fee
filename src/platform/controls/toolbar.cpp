/*
 * Keeps an ordered list of buttons and fits the strip to its parent window while docked. Callers
 * use keys or 1-based indexes, while the vector is 0-based, so lookups convert between them. A key
 * goes through IndexOfKey, which returns empty on a miss, or IndexOrRaise, which throws;
 * SetPressed and UserClickButton then both change the pressed state in Press. The subscription
 * made in the constructor captures this, so the destructor has to end it.
 */
#include "platform/controls/toolbar.h"

#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"

namespace propsheet {

Toolbar::Toolbar(std::string name, Window& parent) : Control(std::move(name), parent) {
  // The handle is kept instead of a pointer so that the destructor can look the parent up again
  // and skip the disconnect when the lookup finds no window.
  followed_parent_ = parent.Handle();
  parent_token_ = parent.Changed.Connect([this](WindowChange change) {
    if (change == WindowChange::Bounds) FollowParent();
  });
  FollowParent();
}

Toolbar::~Toolbar() {
  if (Window* parent = System().FromHandle(followed_parent_)) parent->Changed.Disconnect(parent_token_);
}

void Toolbar::FollowParent() {
  if (docked_top_) Move(0, 0, Width(), Height());
}

// With a parent 800 pixels wide and 15 twips per pixel, a docked toolbar becomes 12000 by 390
// twips; undocked, the requested size stands.
void Toolbar::AdjustSize(double& width, double& height) {
  if (!docked_top_) return;
  const Window* parent = GetWindow().Parent();
  width = parent ? parent->WidthPx() * System().TwipsPerPixelX() : width;
  height = kHeightPx * System().TwipsPerPixelY();
}

void Toolbar::SetDockedTop(bool docked) {
  docked_top_ = docked;
  FollowParent();
}

int Toolbar::AddButton(std::string key, ToolbarButtonStyle style, Variant image, std::string caption) {
  // Empty keys skip the duplicate test, so several buttons, such as separators, may go without
  // one.
  if (!key.empty() && IndexOfKey(key)) {
    throw Error(kErrKeyInUse, "This key is already associated with an element of this collection", "Toolbar.Buttons.Add");
  }
  ToolbarButton button;
  button.key = std::move(key);
  button.style = style;
  button.image = std::move(image);
  button.caption = std::move(caption);
  buttons_.push_back(std::move(button));
  NotifyChanged(ControlChange::Items);
  return ButtonCount();
}

const ToolbarButton& Toolbar::Button(int index) const {
  if (index < 1 || index > ButtonCount()) throw Error(kErrSubscriptOutOfRange, "Subscript out of range", "Toolbar.Buttons");
  return buttons_[index - 1];
}

std::optional<int> Toolbar::IndexOfKey(const std::string& key) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    if (Locale::Current().EqualsIgnoreCase(buttons_[i].key, key)) return i + 1;
  }
  return std::nullopt;
}

int Toolbar::IndexOrRaise(const std::string& key) const {
  std::optional<int> index = IndexOfKey(key);
  if (!index) throw Error(kErrInvalidCall, "Invalid procedure call or argument", "Toolbar.Buttons");
  return *index;
}

bool Toolbar::Pressed(const std::string& key) const { return buttons_[IndexOrRaise(key) - 1].pressed; }

void Toolbar::SetPressed(const std::string& key, bool pressed) { Press(IndexOrRaise(key), pressed); }

// The index is 1-based and not checked here; callers pass one that a key lookup returned.
// Releasing a group button leaves its neighbours alone, so code can leave a group with none
// pressed.
void Toolbar::Press(int index, bool pressed) {
  ToolbarButton& button = buttons_[index - 1];
  if (pressed && button.style == ToolbarButtonStyle::kButtonGroup) {
    // The group is the run of adjacent group buttons around this one.
    auto in_group = [this](int i) { return buttons_[i].style == ToolbarButtonStyle::kButtonGroup; };
    // For index 3 the button sits at position 2, so this loop starts at 1 and the next one at 3.
    for (int i = index - 2; i >= 0 && in_group(i); --i) buttons_[i].pressed = false;
    for (int i = index; i < ButtonCount() && in_group(i); ++i) buttons_[i].pressed = false;
  }
  button.pressed = pressed;
  NotifyChanged(ControlChange::Selection);
}

void Toolbar::SetButtonEnabled(const std::string& key, bool enabled) {
  buttons_[IndexOrRaise(key) - 1].enabled = enabled;
  NotifyChanged(ControlChange::Items);
}

void Toolbar::SetButtonToolTip(const std::string& key, std::string text) {
  buttons_[IndexOrRaise(key) - 1].tool_tip_text = std::move(text);
  NotifyChanged(ControlChange::Items);
}

void Toolbar::SetImageList(ImageListRef images) {
  image_list_ = std::move(images);
  NotifyChanged(ControlChange::Picture);
}

PictureRef Toolbar::ButtonPicture(int index) const {
  const ToolbarButton& button = Button(index);
  if (!image_list_ || button.image.IsEmpty()) return nullptr;
  return image_list_->PictureOf(button.image);
}

void Toolbar::UserClickButton(const std::string& key) {
  std::optional<int> index = IndexOfKey(key);
  if (!AcceptsInput() || !index) return;
  const ToolbarButton& button = buttons_[*index - 1];
  if (!button.enabled || !button.visible || button.style == ToolbarButtonStyle::kSeparator) return;
  UserMouseDown(kLeftButton, 0, 0, 0);
  // The state changes before ButtonClick is raised, so handlers see the new one. A group button
  // that is already pressed stays pressed.
  if (button.style == ToolbarButtonStyle::kButtonGroup) Press(*index, true);
  if (button.style == ToolbarButtonStyle::kCheck) Press(*index, !button.pressed);
  ButtonClick(buttons_[*index - 1]);
  UserMouseUp(kLeftButton, 0, 0, 0);
}

}  // namespace propsheet

/*
 * Stores a button's caption, picture and style, announcing each accepted assignment to observers,
 * and turns a typed space into Click.
 */
#include "platform/controls/command_button.h"

#include "platform/base/errors.h"

namespace propsheet {

CommandButton::CommandButton(std::string name, Window& parent) : Control(std::move(name), parent) {}

void CommandButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  NotifyChanged(ControlChange::Text);
}

void CommandButton::SetPicture(PictureRef picture) {
  picture_ = std::move(picture);
  NotifyChanged(ControlChange::Picture);
}

void CommandButton::SetStyle(int16_t style) {
  if (style != 0 && style != 1) throw Error(kErrInvalidPropertyValue, "Invalid property value", "CommandButton.Style");
  style_ = style;
  NotifyChanged(ControlChange::Appearance);
}

void CommandButton::HandleKeyPress(KeyAscii ascii) {
  // UserKeyPress calls this only with the character KeyPress left behind, so a handler that zeroes
  // or replaces the space also prevents this Click.
  if (ascii == kKeySpace) Click();
}

}  // namespace propsheet

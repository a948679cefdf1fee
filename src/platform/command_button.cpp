/*
 * Stores the caption and picture, reporting each set through NotifyChanged even when the value is
 * the same, and turns a typed space into a click.
 */
#include "platform/command_button.h"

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

void CommandButton::HandleKeyPress(KeyAscii ascii) {
  if (ascii == kKeySpace) Click();
}

}  // namespace propsheet

#pragma once
// A command button with an optional caption and picture. A click takes the
// focus first (the old focus owner's LostFocus comes before Click); Space on
// the focused button clicks it as well.
#include <string>

#include "platform/control.h"
#include "platform/picture.h"

namespace propsheet {

class CommandButton : public Control {
 public:
  CommandButton(std::string name, Window& parent);

  std::string Kind() const override { return "CommandButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const PictureRef& GetPicture() const { return picture_; }
  void SetPicture(PictureRef picture);

 protected:
  void HandleKeyPress(KeyAscii ascii) override;

 private:
  std::string caption_;
  PictureRef picture_;
};

}  // namespace propsheet

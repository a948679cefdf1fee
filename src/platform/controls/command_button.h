#pragma once
// A command button with an optional caption and picture. A click takes the
// focus first (the old focus owner's LostFocus comes before Click); Space on
// the focused button clicks it as well.
#include <string>

#include "platform/controls/control.h"
#include "platform/system/picture.h"

namespace propsheet {

class CommandButton : public Control {
 public:
  CommandButton(std::string name, Window& parent);

  std::string Kind() const override { return "CommandButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const PictureRef& GetPicture() const { return picture_; }
  void SetPicture(PictureRef picture);
  // 0 standard (caption only), 1 graphical (shows the picture); other values
  // raise 380.
  int16_t Style() const { return style_; }
  void SetStyle(int16_t style);

 protected:
  void HandleKeyPress(KeyAscii ascii) override;

 private:
  std::string caption_;
  PictureRef picture_;
  int16_t style_ = 0;
};

}  // namespace propsheet

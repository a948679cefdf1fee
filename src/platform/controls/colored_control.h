#pragma once
// What the text box, the picture box and the label share: back and fore
// colours of their own (colour values: 0x00BBGGRR or system colours) and, for
// the boxes, a border.
#include <cstdint>
#include <string>

#include "platform/controls/control.h"

namespace propsheet {

class ColoredControl : public Control {
 public:
  int32_t BackColor() const { return back_color_; }
  void SetBackColor(int32_t color);
  int32_t ForeColor() const { return fore_color_; }
  void SetForeColor(int32_t color);

 protected:
  ColoredControl(std::string name, Window& parent, int32_t backColor, int32_t foreColor);

 private:
  int32_t back_color_;
  int32_t fore_color_;
};

class BorderedControl : public ColoredControl {
 public:
  // 0 none, 1 fixed single (the default); other values raise 380.
  int16_t BorderStyle() const { return border_style_; }
  void SetBorderStyle(int16_t style);

 protected:
  // `className` names the control in the source of the error a border style raises.
  BorderedControl(std::string name, Window& parent, int32_t backColor, int32_t foreColor, const char* className);

 private:
  const char* className_;
  int16_t border_style_ = 1;
};

}  // namespace propsheet

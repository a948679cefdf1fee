/*
 * Stores the colours and border style that several controls share and tells observers of each
 * accepted assignment, even one that repeats the current value.
 */
#include "platform/controls/colored_control.h"

#include "platform/base/errors.h"

namespace propsheet {

ColoredControl::ColoredControl(std::string name, Window& parent, int32_t backColor, int32_t foreColor)
    : Control(std::move(name), parent), back_color_(backColor), fore_color_(foreColor) {}

void ColoredControl::SetBackColor(int32_t color) {
  back_color_ = color;
  NotifyChanged(ControlChange::Appearance);
}

void ColoredControl::SetForeColor(int32_t color) {
  fore_color_ = color;
  NotifyChanged(ControlChange::Appearance);
}

// Keeps the className pointer, not a copy, so the characters must outlive the control, as a string
// literal does.
BorderedControl::BorderedControl(std::string name, Window& parent, int32_t backColor, int32_t foreColor,
                                 const char* className)
    : ColoredControl(std::move(name), parent, backColor, foreColor), className_(className) {}

void BorderedControl::SetBorderStyle(int16_t style) {
  // Throws before storing, so a refused style leaves the old border in place and observers
  // unnotified.
  if (style != 0 && style != 1)
    throw Error(kErrInvalidPropertyValue, "Invalid property value", std::string(className_) + ".BorderStyle");
  border_style_ = style;
  NotifyChanged(ControlChange::Appearance);
}

}  // namespace propsheet

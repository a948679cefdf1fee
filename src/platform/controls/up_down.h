#pragma once
// Spin buttons. A click on either arrow steps Value by Increment within
// Min..Max and raises UpClick or DownClick, also when Value is already at
// that end. The arrows do not take the focus, so the control they serve
// keeps it.
#include <cstdint>
#include <string>

#include "platform/controls/control.h"

namespace propsheet {

class UpDown : public Control {
 public:
  UpDown(std::string name, Window& parent);

  std::string Kind() const override { return "UpDown"; }

  int32_t Min() const { return min_; }
  void SetMin(int32_t min);
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  int32_t Increment() const { return increment_; }
  // Negative increments raise 380.
  void SetIncrement(int32_t increment);
  int32_t Value() const { return value_; }
  // A value outside Min..Max raises 380.
  void SetValue(int32_t value);

  Event<> UpClick;
  Event<> DownClick;
  Event<> Change;  // Value changed

  // MouseDown, the step, UpClick or DownClick, MouseUp.
  void UserClickUp();
  void UserClickDown();

 protected:
  bool TakesFocusOnClick() const override { return false; }

 private:
  int32_t Lowest() const;
  int32_t Highest() const;
  void Step(int64_t delta);
  void ClampValue();

  int32_t min_ = 0;
  int32_t max_ = 10;
  int32_t increment_ = 1;
  int32_t value_ = 0;
};

}  // namespace propsheet

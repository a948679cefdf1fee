/*
 * Holds a value between two limits and steps it on arrow clicks. Both clicks go through Step,
 * which clamps the target and hands it to SetValue; moving a limit goes through ClampValue
 * instead. Change is raised only when the value really differs.
 */
#include "platform/controls/up_down.h"

#include <algorithm>

#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {

UpDown::UpDown(std::string name, Window& parent) : Control(std::move(name), parent) {}

// Min may lie above Max (a reversed range); the value stays between the two.
int32_t UpDown::Lowest() const { return std::min(min_, max_); }
int32_t UpDown::Highest() const { return std::max(min_, max_); }

void UpDown::SetMin(int32_t min) {
  min_ = min;
  ClampValue();
  NotifyChanged(ControlChange::Value);
}

void UpDown::SetMax(int32_t max) {
  max_ = max;
  ClampValue();
  NotifyChanged(ControlChange::Value);
}

void UpDown::SetIncrement(int32_t increment) {
  if (increment < 0) throw Error(kErrInvalidPropertyValue, "Invalid property value", "UpDown.Increment");
  increment_ = increment;
  NotifyChanged(ControlChange::Value);
}

// Throws on a value outside the limits, whereas ClampValue pulls the value in silently when a
// limit moves.
void UpDown::SetValue(int32_t value) {
  if (value < Lowest() || value > Highest()) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value", "UpDown.Value");
  }
  if (value == value_) return;
  value_ = value;
  NotifyChanged(ControlChange::Value);
  Change();
}

void UpDown::ClampValue() {
  int32_t clamped = std::clamp(value_, Lowest(), Highest());
  if (clamped == value_) return;
  value_ = clamped;
  Change();
}

// The sum is made in 64 bits, so a step near the int32_t limits is clamped instead of overflowing.
void UpDown::Step(int64_t delta) {
  int64_t target = std::clamp<int64_t>(value_ + delta, Lowest(), Highest());
  SetValue(static_cast<int32_t>(target));
}

void UpDown::UserClickUp() {
  if (!AcceptsInput()) return;
  UserMouseDown(kLeftButton, 0, 0, 0);
  // Up moves towards Max: with Min 10, Max 0 and Increment 1, a value of 4 becomes 3.
  Step(max_ >= min_ ? increment_ : -int64_t{increment_});
  UpClick();
  UserMouseUp(kLeftButton, 0, 0, 0);
}

void UpDown::UserClickDown() {
  if (!AcceptsInput()) return;
  float y = static_cast<float>(Height());
  UserMouseDown(kLeftButton, 0, 0, y);
  Step(max_ >= min_ ? -int64_t{increment_} : increment_);
  DownClick();
  UserMouseUp(kLeftButton, 0, 0, y);
}

}  // namespace propsheet

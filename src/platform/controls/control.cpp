/*
 * Ties a control to its Window and turns user input, geometry and property changes into events and
 * observer notices. Window changes arrive through handlers connected in the constructor, while
 * position and size take one path, ApplyGeometry, which checks the values, lets the derived class
 * adjust the size, stores the result and then moves the window. Input enters through the User
 * methods, which drop it unless AcceptsInput holds, raise the events and call the derived class's
 * hooks between them. Font and measurer changes run through the geometry path too, since an
 * adjusted size may depend on the text's measure.
 */
#include "platform/controls/control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/errors.h"
#include "platform/system/container.h"

namespace propsheet {

namespace {

ControlChange ControlChangeOf(WindowChange change) {
  switch (change) {
    case WindowChange::Parent: return ControlChange::Parent;
    case WindowChange::ZOrder: return ControlChange::ZOrder;
    case WindowChange::Visibility: return ControlChange::Visibility;
    case WindowChange::Enabled: return ControlChange::Enabled;
    case WindowChange::Bounds: return ControlChange::Geometry;
    case WindowChange::Style: return ControlChange::Appearance;
  }
  return ControlChange::Appearance;
}

// The character a key types, or 0 when it types none.
KeyAscii CharacterOfKey(KeyCode key, int16_t shift) {
  switch (key) {
    case kKeyReturn: return (shift & kCtrlMask) ? 10 : 13;
    case kKeyEscape:
    case kKeyBack:
    case kKeyTab:
    case kKeySpace: return key;
    default: return 0;
  }
}

}  // namespace

Control::Control(std::string name, Window& parent)
    : name_(std::move(name)), window_(parent.System(), &parent), font_(std::make_shared<Font>()) {
  window_.SetVisible(true);
  // A control stays part of the window it was made in for focus purposes,
  // also when its window is later moved under another parent or made a
  // top-level pop-up: focus moving into it is no focus loss of that window.
  window_.SetFocusOwner(&parent);
  // Geometry is announced by ApplyGeometry, which also hears of sub-pixel moves.
  window_.Changed.Connect([this](WindowChange change) {
    if (change != WindowChange::Bounds) NotifyChanged(ControlChangeOf(change));
  });
  // Observers hear of the focus change before the GotFocus handlers run, and likewise for
  // LostFocus below.
  window_.GotFocus.Connect([this] {
    NotifyChanged(ControlChange::Focus);
    GotFocus();
  });
  window_.LostFocus.Connect([this] {
    NotifyChanged(ControlChange::Focus);
    LostFocus();
  });
}

Control::~Control() = default;

void Control::SetVisible(bool visible) { window_.SetVisible(visible); }

void Control::SetEnabled(bool enabled) { window_.SetEnabled(enabled); }

void Control::SetLeft(double left) { ApplyGeometry(left, top_, width_, height_); }
void Control::SetTop(double top) { ApplyGeometry(left_, top, width_, height_); }
void Control::SetWidth(double width) { ApplyGeometry(left_, top_, width, height_); }
void Control::SetHeight(double height) { ApplyGeometry(left_, top_, width_, height); }

void Control::Move(double left, double top, double width, double height) {
  ApplyGeometry(left, top, width, height);
}

void Control::ReapplySize() { ApplyGeometry(left_, top_, width_, height_); }

void Control::ApplyGeometry(double left, double top, double width, double height) {
  // The window takes whole pixels: a place or size that no pixel count holds
  // (NaN, infinity, beyond the int range) is refused before anything moves.
  const WindowSystem& pixels = System();
  const auto fits = [](double twips, double perPixel) {
    const double p = std::nearbyint(twips / perPixel);
    // NaN fails both comparisons, so it is refused here along with infinities and counts too large
    // for int.
    return p >= std::numeric_limits<int>::min() && p <= std::numeric_limits<int>::max();
  };
  if (!fits(left, pixels.TwipsPerPixelX()) || !fits(width, pixels.TwipsPerPixelX()) ||
      !fits(top, pixels.TwipsPerPixelY()) || !fits(height, pixels.TwipsPerPixelY())) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value", Kind() + ".Move");
  }
  // AdjustSize may rewrite width and height in place, so it must run before the comparison: asking
  // again for a size that adjusts to the current one then counts as no change.
  AdjustSize(width, height);
  // Compared in twips, not pixels: at 15 twips per pixel, moving Left from 0 to 1 keeps the window
  // on pixel 0 but still raises Geometry.
  bool changed = left != left_ || top != top_ || width != width_ || height != height_;
  // Stored before SetBounds, so handlers that run during it already read the new geometry.
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  const WindowSystem& system = System();
  window_.SetBounds(system.TwipsToPixelsX(left), system.TwipsToPixelsY(top), system.TwipsToPixelsX(width),
                    system.TwipsToPixelsY(height));
  if (changed) NotifyChanged(ControlChange::Geometry);
}

void Control::SetFont(FontRef font) {
  if (!font) return;
  font_ = std::move(font);
  FontChanged();
}

void Control::FontChanged() {
  // Resizes first, so an observer told of Font already sees the size adjusted for the new font.
  ReapplySize();
  NotifyChanged(ControlChange::Font);
}

const TextMeasurer& Control::Measurer() const {
  if (!measurer_) {
    int twips_per_pixel = static_cast<int>(std::lround(System().TwipsPerPixelX()));
    measurer_ = std::make_shared<FixedTextMeasurer>(twips_per_pixel);
  }
  return *measurer_;
}

void Control::SetMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  // Null drops the current measurer, and Measurer then makes the fixed one again on its next use.
  measurer_ = std::move(measurer);
  FontChanged();
}

double Control::TextWidth(std::string_view text) const { return Measurer().TextWidth(text, *font_); }

double Control::TextHeight(std::string_view text) const { return Measurer().TextHeight(text, *font_); }

void Control::ZOrder(int position) {
  if (position == 0) {
    window_.BringToFront();
  } else {
    window_.SendToBack();
  }
}

void Control::SetToolTipText(std::string text) {
  if (text == tool_tip_text_) return;
  tool_tip_text_ = std::move(text);
  NotifyChanged(ControlChange::Appearance);
}

void Control::SetFocus() { System().SetFocus(&window_); }

bool Control::HasFocus() const { return System().Focus() == &window_; }

Control::ObserverToken Control::AddObserver(Observer observer) {
  observers_.emplace_back(++last_observer_, std::move(observer));
  return last_observer_;
}

void Control::RemoveObserver(ObserverToken token) {
  std::erase_if(observers_, [token](const auto& entry) { return entry.first == token; });
}

void Control::NotifyChanged(ControlChange change) {
  // Iterates over a copy, because an observer may add or remove observers while it runs; one
  // removed before its turn is still called in this round, and one added waits for the next
  // notice.
  auto snapshot = observers_;
  for (const auto& [token, observer] : snapshot) observer(*this, change);
}

void Control::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (!AcceptsInput()) return;
  if (TakesFocusOnClick()) SetFocus();
  MouseDown(button, shift, x, y);
}

void Control::UserMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (!AcceptsInput()) return;
  MouseMove(button, shift, x, y);
}

void Control::UserMouseUp(int16_t button, int16_t shift, float x, float y) {
  if (!AcceptsInput()) return;
  MouseUp(button, shift, x, y);
}

void Control::UserClick() {
  if (!AcceptsInput()) return;
  UserMouseDown(kLeftButton, 0, 0, 0);
  if (OnUserClick()) Click();
  // Checks AcceptsInput again, so a Click handler that disables the control suppresses this
  // MouseUp.
  UserMouseUp(kLeftButton, 0, 0, 0);
}

void Control::UserDblClick() {
  if (!AcceptsInput()) return;
  // For a click that takes effect and leaves the control enabled, the order is MouseDown, Click,
  // MouseUp, DblClick, MouseUp; there is no second MouseDown.
  UserClick();
  DblClick();
  UserMouseUp(kLeftButton, 0, 0, 0);
}

void Control::UserKeyDown(KeyCode key, int16_t shift) {
  if (!AcceptsInput()) return;
  KeyDown(key, shift);
  if (key != 0) HandleKeyDown(key, shift);
}

void Control::UserKeyPress(KeyAscii ascii) {
  if (!AcceptsInput()) return;
  KeyPress(ascii);
  if (ascii != 0) HandleKeyPress(ascii);
}

void Control::UserKeyUp(KeyCode key, int16_t shift) {
  if (!AcceptsInput()) return;
  KeyUp(key, shift);
}

void Control::UserPressKey(KeyCode key, int16_t shift) {
  // UserKeyDown works on its own copy of key, so a handler that zeroes the code stops
  // HandleKeyDown but not the KeyPress and KeyUp that follow.
  UserKeyDown(key, shift);
  if (KeyAscii ascii = CharacterOfKey(key, shift)) UserKeyPress(ascii);
  UserKeyUp(key, shift);
}

}  // namespace propsheet

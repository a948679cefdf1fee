#pragma once
// The base of every child control of a control surface: a named window with
// geometry in twips, visibility, enabled state, font and z-order, the common
// keyboard, mouse and focus events, an observer hook for a front end, and the
// input entry points that tests and the front end call alike.
//
// Event order of user input, the same for every control:
// - A mouse press first moves the focus to the control (when it takes the
//   focus on clicks): the old control's LostFocus, then this control's
//   GotFocus. Then MouseDown; for a click, the control's own action and its
//   Click; then MouseUp. So the old control's LostFocus always precedes the
//   new control's Click, and a control's Click precedes its MouseUp.
// - A double click is a click followed by DblClick and a second MouseUp.
// - A key raises KeyDown (a handler may set the key code to 0), then the
//   control's own handling of the key if the code is not 0; a character key
//   raises KeyPress (0 swallows the character), then the control's handling of
//   the character if it is not 0; then KeyUp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/text_measurer.h"
#include "platform/system/window.h"

namespace propsheet {

// Keyboard and mouse arguments. Shift states and mouse buttons take the masks
// of platform/system/container.h (kShiftMask, kCtrlMask, kAltMask; kLeftButton ...).
using KeyCode = int16_t;     // virtual key code
using KeyAscii = int32_t;    // the character of a key press, a code point

inline constexpr KeyCode kKeyBack = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyReturn = 13;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyPageUp = 33;
inline constexpr KeyCode kKeyPageDown = 34;
inline constexpr KeyCode kKeyEnd = 35;
inline constexpr KeyCode kKeyHome = 36;
inline constexpr KeyCode kKeyLeft = 37;
inline constexpr KeyCode kKeyUp = 38;
inline constexpr KeyCode kKeyRight = 39;
inline constexpr KeyCode kKeyDown = 40;
inline constexpr KeyCode kKeyDelete = 46;
inline constexpr KeyCode kKeyF2 = 113;
inline constexpr KeyCode kKeyF4 = 115;

// What changed in a control, for a front end that mirrors it.
enum class ControlChange {
  Visibility,
  Geometry,
  Enabled,
  Font,
  ZOrder,
  Parent,     // its window moved under another parent or became top-level
  Focus,
  Text,       // text, caption, password character, lock, max length
  Selection,  // caret and selected text, current list entry, pressed button
  Items,      // list entries, toolbar buttons
  Checks,     // ticks of a check list
  Value,      // spin range and value, calendar date
  Picture,
  Drawing,    // the retained drawing of a picture box
  Appearance, // colours, border, alignment, tooltip and similar
};

class Control {
 public:
  using Observer = std::function<void(const Control&, ControlChange)>;
  using ObserverToken = uint64_t;

  // A control named `name`, with its own window as a child of `parent`.
  // Controls start visible, enabled, at (0, 0) with no size. `parent` is also
  // the window's focus owner, so the control stays in its parent's focus
  // group wherever its window moves later (see Window::SetFocusOwner).
  Control(std::string name, Window& parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The kind of control ("TextBox", "ListBox", ...), for front ends.
  virtual std::string Kind() const = 0;

  Window& GetWindow() { return window_; }
  const Window& GetWindow() const { return window_; }
  WindowHandle hWnd() const { return window_.Handle(); }
  WindowSystem& System() const { return window_.System(); }

  bool Visible() const { return window_.Visible(); }
  void SetVisible(bool visible);
  bool Enabled() const { return window_.Enabled(); }
  void SetEnabled(bool enabled);
  // Whether the user's input reaches the control: it and every window it
  // sits in are enabled. The input entry points do nothing otherwise.
  bool AcceptsInput() const { return window_.IsInputEnabled(); }

  // Geometry in twips, relative to the parent window's client area (to the
  // screen for a top-level window). Some controls adjust the size they are
  // given (whole lines, a fixed size); the getters report what was taken.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double left);
  void SetTop(double top);
  void SetWidth(double width);
  void SetHeight(double height);
  void Move(double left, double top, double width, double height);

  // Every control starts with a font object of its own (the default font), so
  // changing its name or size in place touches no other holder.
  const FontRef& GetFont() const { return font_; }
  // Null keeps the current font.
  void SetFont(FontRef font);
  // Call after changing the font object in place.
  void FontChanged();

  // How the control measures text in its font; FixedTextMeasurer with the
  // screen's twips per pixel until a front end gives real metrics.
  const TextMeasurer& Measurer() const;
  void SetMeasurer(std::shared_ptr<const TextMeasurer> measurer);
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;

  // 0 brings the control to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position = 0);

  const std::string& ToolTipText() const { return tool_tip_text_; }
  void SetToolTipText(std::string text);

  void SetFocus();
  bool HasFocus() const;
  // Whether Tab and Shift+Tab reach the control as keys instead of moving
  // the focus out of it (a front end asks this before its own focus chain).
  bool TakesTabKey() const { return takes_tab_key_; }
  void SetTakesTabKey(bool takes) { takes_tab_key_ = takes; }

  ObserverToken AddObserver(Observer observer);
  void RemoveObserver(ObserverToken token);

  Event<> GotFocus;
  Event<> LostFocus;
  Event<> Click;
  Event<> DblClick;
  Event<KeyCode&, int16_t> KeyDown;
  Event<KeyAscii&> KeyPress;
  Event<KeyCode&, int16_t> KeyUp;
  Event<int16_t, int16_t, float, float> MouseDown;
  Event<int16_t, int16_t, float, float> MouseMove;
  Event<int16_t, int16_t, float, float> MouseUp;

  // Input entry points (see the event order above). Mouse positions are in
  // twips inside the control.
  void UserMouseDown(int16_t button, int16_t shift, float x, float y);
  void UserMouseMove(int16_t button, int16_t shift, float x, float y);
  void UserMouseUp(int16_t button, int16_t shift, float x, float y);
  void UserClick();
  void UserDblClick();
  void UserKeyDown(KeyCode key, int16_t shift = 0);
  void UserKeyPress(KeyAscii ascii);
  void UserKeyUp(KeyCode key, int16_t shift = 0);
  // A whole keystroke: KeyDown, then KeyPress when the key types a character
  // (Enter 13, or 10 with Ctrl; Escape 27; Back 8; Tab 9; Space 32), KeyUp.
  void UserPressKey(KeyCode key, int16_t shift = 0);

 protected:
  void NotifyChanged(ControlChange change);

  virtual bool TakesFocusOnClick() const { return true; }
  // The control's own action of a click, before Click is raised; returns
  // false when the click does nothing and raises no Click.
  virtual bool OnUserClick() { return true; }
  // The control's own handling of a key, after KeyDown left it non-zero.
  virtual void HandleKeyDown(KeyCode& /*key*/, int16_t /*shift*/) {}
  // The control's own handling of a character, after KeyPress left it non-zero.
  virtual void HandleKeyPress(KeyAscii /*ascii*/) {}
  // Lets a control take a different size than the one asked for.
  virtual void AdjustSize(double& /*width*/, double& /*height*/) {}
  // Re-applies AdjustSize after something it depends on changed.
  void ReapplySize();

 private:
  void ApplyGeometry(double left, double top, double width, double height);

  std::string name_;
  Window window_;
  double left_ = 0;
  double top_ = 0;
  double width_ = 0;
  double height_ = 0;
  FontRef font_;
  mutable std::shared_ptr<const TextMeasurer> measurer_;  // made on first use
  std::string tool_tip_text_;
  bool takes_tab_key_ = false;
  std::vector<std::pair<ObserverToken, Observer>> observers_;
  ObserverToken last_observer_ = 0;
};

}  // namespace propsheet

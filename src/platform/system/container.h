#pragma once
// The control's host side: the container that creates a control, gives it a
// window and a drawing surface, hands it ambient properties and its extender,
// stores its settings and hears what it announces.
//
// `Container` is what the control calls; `ContainedControl` is what the
// container calls on the control. `HeadlessContainer` is a complete container
// without a screen, for tests and for hosts that drive the control by hand.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/font.h"
#include "platform/base/object.h"
#include "platform/system/property_store.h"
#include "platform/system/text_measurer.h"
#include "platform/system/window.h"

namespace propsheet {

class Control;

// Mouse buttons and shift state of mouse and key notifications: bit masks
// that combine (kShiftMask | kCtrlMask).
using MouseButton = int16_t;
using ShiftState = int16_t;
inline constexpr MouseButton kLeftButton = 1;
inline constexpr MouseButton kRightButton = 2;
inline constexpr MouseButton kMiddleButton = 4;
inline constexpr ShiftState kShiftMask = 1;
inline constexpr ShiftState kCtrlMask = 2;
inline constexpr ShiftState kAltMask = 4;

// Mouse pointer shapes the control uses.
inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerSizeNS = 7;  // north-south arrow

// The life-cycle and surface notifications a control receives. Initialize
// comes first; then exactly one of InitProperties and ReadProperties;
// WriteProperties whenever the container saves; Terminate last.
class ContainedControl {
 public:
  virtual ~ContainedControl() = default;
  virtual void Initialize() {}
  virtual void InitProperties() {}
  virtual void ReadProperties(PropertyStore& store) { (void)store; }
  virtual void WriteProperties(PropertyStore& store) { (void)store; }
  virtual void Show() {}
  virtual void Paint() {}
  virtual void Resize() {}
  virtual void LostFocus() {}
  virtual void Terminate() {}
  // Mouse on the bare surface (no child control under it); x, y in twips.
  virtual void SurfaceMouseDown(MouseButton button, ShiftState shift, double x, double y) { (void)button, (void)shift, (void)x, (void)y; }
  virtual void SurfaceMouseMove(MouseButton button, ShiftState shift, double x, double y) { (void)button, (void)shift, (void)x, (void)y; }
  virtual void SurfaceMouseUp(MouseButton button, ShiftState shift, double x, double y) { (void)button, (void)shift, (void)x, (void)y; }
};

// A control on the host form, as the form lists it.
struct FormControl {
  std::string name;
  std::string typeName;  // the object's TypeName() when it has an object
  ObjectRef object;      // may be null for controls that are not objects
};

// The form that holds the control (the extender's Parent).
class HostForm {
 public:
  virtual ~HostForm() = default;
  virtual WindowHandle hwnd() const = 0;
  // The inner (client) height, in twips.
  virtual double ScaleHeight() const = 0;
  // The form's place on the screen, in twips.
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  // Its controls in the order of its control collection (0-based).
  virtual int ControlCount() const = 0;
  // Raises 9 for an index outside 0..ControlCount()-1.
  virtual FormControl ControlAt(int index) const = 0;
  // The first control with exactly this name (letter case counts).
  std::optional<FormControl> ControlNamed(std::string_view name) const;
};

// The control's own drawing surface: its window, enabled state, appearance,
// drawing font, inner size, mouse pointer and text measuring in its font.
class ControlSurface {
 public:
  ControlSurface(Window& window, std::shared_ptr<const TextMeasurer> measurer);

  WindowHandle hwnd() const { return window_.Handle(); }
  Window& GetWindow() const { return window_; }

  bool Enabled() const { return window_.Enabled(); }
  void SetEnabled(bool enabled);
  // 0 flat, 1 3D; other values raise 380.
  int16_t Appearance() const { return appearance_; }
  void SetAppearance(int16_t appearance);
  // The drawing font; setting none raises 91. The surface shares the object.
  const FontRef& GetFont() const { return font_; }
  void SetFont(FontRef font);
  // 0..15 or 99 (custom); other values raise 380.
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t pointer);

  // Inner size in twips: the window's size in pixels times the screen's
  // twips per pixel.
  double ScaleWidth() const;
  double ScaleHeight() const;

  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;
  const TextMeasurer& Measurer() const { return *measurer_; }
  // For child controls that should measure as the surface does.
  const std::shared_ptr<const TextMeasurer>& MeasurerRef() const { return measurer_; }

  // The control's own child controls, listed (not owned) so that each can be
  // found, and hidden, by name. A child that has been destroyed drops out of
  // the list by itself. Names compare without regard to case; adding a
  // second child of the same name raises 457.
  void AddChild(Control& child);
  std::vector<Control*> Children() const;
  Control* ChildNamed(std::string_view name) const;

  // Raised after any setting above changes (a front end mirrors it).
  Event<> Changed;

 private:
  Window& window_;
  std::shared_ptr<const TextMeasurer> measurer_;
  int16_t appearance_ = 1;
  FontRef font_;
  int16_t mousePointer_ = kPointerDefault;
  // Children with the handles of their windows: a handle that no longer
  // resolves marks a destroyed child (handles are never reused).
  std::vector<std::pair<WindowHandle, Control*>> children_;
};

class Container {
 public:
  virtual ~Container() = default;

  // Ambient properties.
  virtual FontRef AmbientFont() const = 0;
  // True in a running host, False while a form designer shows the control.
  virtual bool AmbientUserMode() const = 0;
  virtual std::string AmbientDisplayName() const = 0;

  // Extender: the control's place and size in its form, in twips.
  virtual double ExtenderLeft() const = 0;
  virtual double ExtenderTop() const = 0;
  virtual double ExtenderWidth() const = 0;
  virtual double ExtenderHeight() const = 0;
  // The form that holds the control; null when it sits on none.
  virtual HostForm* ExtenderParent() const = 0;

  // The control announces that a setting changed, so its saved data is stale.
  virtual void PropertyChanged(std::string_view name) = 0;
  // The control raised host event `number` (delivered through its host sink,
  // synchronously); a container may note it.
  virtual void EventRaised(int number) { (void)number; }

  virtual ControlSurface& Surface() = 0;
  // The window system of the desktop the control lives on: focus, update
  // lock, metrics, tick count.
  virtual WindowSystem& Windows() const = 0;

  // Screen twips per pixel.
  double TwipsPerPixelX() const { return Windows().TwipsPerPixelX(); }
  double TwipsPerPixelY() const { return Windows().TwipsPerPixelY(); }
  // Runs pending window messages before it returns.
  void DoEvents() { Windows().DoEvents(); }
  void Beep() { Windows().Beep(); }
};

// A form without a screen: a window, a place, an inner height and a list of
// named controls.
class HeadlessForm : public HostForm {
 public:
  explicit HeadlessForm(WindowSystem& system);

  WindowHandle hwnd() const override { return window_.Handle(); }
  Window& GetWindow() { return window_; }
  double ScaleHeight() const override { return scaleHeight_; }
  double Left() const override { return left_; }
  double Top() const override { return top_; }
  int ControlCount() const override { return static_cast<int>(controls_.size()); }
  FormControl ControlAt(int index) const override;

  void SetScaleHeight(double twips) { scaleHeight_ = twips; }
  void SetPosition(double leftTwips, double topTwips);
  // Adds a control; its type name is the object's.
  void AddControl(std::string name, ObjectRef object);
  void AddControl(std::string name, std::string typeName);
  // Removes the first control of that name; false when there is none.
  bool RemoveControl(std::string_view name);

 private:
  Window window_;
  double scaleHeight_ = 3600;
  double left_ = 0;
  double top_ = 0;
  std::vector<FormControl> controls_;
};

// A container without a screen. It owns a form, the control's surface window
// (a child of the form's window) and, unless given one, its window system.
// It records what the control announces, and drives the control's life cycle
// in the required order (a call out of order raises 5). Once the control has
// its settings, the focus leaving the surface's focus group (the surface, its
// child controls and the windows they own) delivers LostFocus to it, as
// LoseFocus does by hand.
class HeadlessContainer : public Container {
 public:
  // Text measuring defaults to FixedTextMeasurer with the system's twips per
  // pixel (horizontally).
  explicit HeadlessContainer(std::shared_ptr<WindowSystem> system = nullptr,
                             std::shared_ptr<const TextMeasurer> measurer = nullptr);
  ~HeadlessContainer() override;

  FontRef AmbientFont() const override { return ambientFont_; }
  bool AmbientUserMode() const override { return userMode_; }
  std::string AmbientDisplayName() const override { return displayName_; }
  double ExtenderLeft() const override { return left_; }
  double ExtenderTop() const override { return top_; }
  double ExtenderWidth() const override { return width_; }
  double ExtenderHeight() const override { return height_; }
  HostForm* ExtenderParent() const override { return form_.get(); }
  void PropertyChanged(std::string_view name) override;
  void EventRaised(int number) override { raisedEvents_.push_back(number); }
  ControlSurface& Surface() override { return *surface_; }
  WindowSystem& Windows() const override { return *system_; }

  // Ambient and extender values a test or host sets.
  void SetAmbientFont(FontRef font) { ambientFont_ = std::move(font); }
  void SetUserMode(bool userMode) { userMode_ = userMode; }
  void SetDisplayName(std::string name) { displayName_ = std::move(name); }
  // Moves the control within its form (no notification).
  void SetExtenderPosition(double leftTwips, double topTwips);
  HeadlessForm& Form() { return *form_; }

  // What the control announced.
  const std::vector<std::string>& ChangedProperties() const { return changedProperties_; }
  bool WasChanged(std::string_view name) const;  // letter case ignored
  const std::vector<int>& RaisedEvents() const { return raisedEvents_; }
  void ClearRecords();

  // Life cycle. Site gives the container its control and calls Initialize;
  // then InitNew or Load (exactly one); Save any number of times; Close
  // calls Terminate and releases the control. The container does not own the
  // control.
  void Site(ContainedControl& control);
  void InitNew();
  void Load(PropertyStore& store);
  void Save(PropertyStore& store);
  void Close();
  // Notifications a window system would send.
  void ShowControl();
  void PaintControl();
  // New extender size in twips; the surface window follows in whole pixels;
  // then Resize, when a control is sited. The size starts at 4800 x 3600.
  void ResizeControl(double widthTwips, double heightTwips);
  void LoseFocus();
  void MouseDown(MouseButton button, ShiftState shift, double x, double y);
  void MouseMove(MouseButton button, ShiftState shift, double x, double y);
  void MouseUp(MouseButton button, ShiftState shift, double x, double y);

 private:
  enum class Stage { Empty, Sited, Ready, Closed };
  ContainedControl& Sited(const char* operation) const;

  std::shared_ptr<WindowSystem> system_;
  std::unique_ptr<HeadlessForm> form_;
  std::unique_ptr<Window> surfaceWindow_;
  std::unique_ptr<ControlSurface> surface_;
  FontRef ambientFont_;
  bool userMode_ = true;
  std::string displayName_ = "PropertySheet1";
  double left_ = 0;
  double top_ = 0;
  double width_ = 4800;
  double height_ = 3600;
  std::vector<std::string> changedProperties_;
  std::vector<int> raisedEvents_;
  ContainedControl* control_ = nullptr;
  Stage stage_ = Stage::Empty;
};

}  // namespace propsheet

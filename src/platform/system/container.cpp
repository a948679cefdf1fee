/*
 * Implements the control's host side without a screen: a drawing surface over a window, a form
 * listing named controls, and a container that ties them to one control. The container builds its
 * form, then the surface window as a child of the form's window, then the surface on that window.
 * A stage value moves from Empty through Sited and Ready to Closed and decides which life-cycle
 * calls are accepted. Sizes and positions arrive in twips and are converted to pixels for the
 * windows, while the twips as given are kept beside them.
 */
#include "platform/system/container.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/control.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"

namespace propsheet {

// Returns a copy, so the result stays valid if the form's list changes afterwards.
std::optional<FormControl> HostForm::ControlNamed(std::string_view name) const {
  for (int i = 0; i < ControlCount(); ++i) {
    FormControl control = ControlAt(i);
    if (control.name == name) return control;
  }
  return std::nullopt;
}

ControlSurface::ControlSurface(Window& window, std::shared_ptr<const TextMeasurer> measurer)
    : window_(window), measurer_(std::move(measurer)), font_(std::make_shared<Font>()) {
  // Tests the member because the parameter has already been moved from.
  if (!measurer_) throw Error(kErrObjectNotSet, "Object variable not set", "ControlSurface");
}

void ControlSurface::SetEnabled(bool enabled) {
  window_.SetEnabled(enabled);
  Changed();
}

// The check comes before the store, so a refused value leaves the old one in place and raises no
// Changed. Setting the current value again still raises it.
void ControlSurface::SetAppearance(int16_t appearance) {
  if (appearance != 0 && appearance != 1) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value", "Appearance");
  }
  appearance_ = appearance;
  Changed();
}

void ControlSurface::SetFont(FontRef font) {
  if (!font) throw Error(kErrObjectNotSet, "Object variable not set", "Font");
  font_ = std::move(font);
  Changed();
}

void ControlSurface::SetMousePointer(int16_t pointer) {
  if ((pointer < 0 || pointer > 15) && pointer != 99) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value", "MousePointer");
  }
  mousePointer_ = pointer;
  Changed();
}

// Derived from the window's pixels, so it can differ from the twips a host asked for. A window 320
// pixels wide at 15 twips per pixel gives 4800.
double ControlSurface::ScaleWidth() const { return window_.WidthPx() * window_.System().TwipsPerPixelX(); }
double ControlSurface::ScaleHeight() const { return window_.HeightPx() * window_.System().TwipsPerPixelY(); }

double ControlSurface::TextWidth(std::string_view text) const { return measurer_->TextWidth(text, *font_); }
double ControlSurface::TextHeight(std::string_view text) const { return measurer_->TextHeight(text, *font_); }

void ControlSurface::AddChild(Control& child) {
  // ChildNamed sees living children only, so the name of a destroyed child can be used again.
  if (ChildNamed(child.Name())) throw Error(kErrKeyInUse, "A child control of that name exists", "AddChild");
  children_.emplace_back(child.hWnd(), &child);
}

std::vector<Control*> ControlSurface::Children() const {
  std::vector<Control*> alive;
  for (const auto& [handle, child] : children_) {
    // The handle is tested before anyone follows the pointer, which dangles once the child is
    // destroyed. Stale entries are skipped here, not erased from children_.
    if (window_.System().FromHandle(handle)) alive.push_back(child);
  }
  return alive;
}

Control* ControlSurface::ChildNamed(std::string_view name) const {
  const Locale& locale = Locale::Current();
  for (Control* child : Children()) {
    if (locale.EqualsIgnoreCase(child->Name(), name)) return child;
  }
  return nullptr;
}

HeadlessForm::HeadlessForm(WindowSystem& system) : window_(system) {
  window_.SetBounds(0, 0, 640, 480);
  window_.SetVisible(true);
}

FormControl HeadlessForm::ControlAt(int index) const {
  if (index < 0 || index >= ControlCount()) throw Error(kErrSubscriptOutOfRange);
  return controls_[index];
}

void HeadlessForm::SetPosition(double leftTwips, double topTwips) {
  left_ = leftTwips;
  top_ = topTwips;
  WindowSystem& system = window_.System();
  window_.SetBounds(system.TwipsToPixelsX(leftTwips), system.TwipsToPixelsY(topTwips), window_.WidthPx(),
                    window_.HeightPx());
}

void HeadlessForm::AddControl(std::string name, ObjectRef object) {
  // The type name has to be read before the object is moved into the list entry.
  std::string typeName = object ? object->TypeName() : "";
  controls_.push_back({std::move(name), std::move(typeName), std::move(object)});
}

void HeadlessForm::AddControl(std::string name, std::string typeName) {
  controls_.push_back({std::move(name), std::move(typeName), nullptr});
}

bool HeadlessForm::RemoveControl(std::string_view name) {
  auto it = std::find_if(controls_.begin(), controls_.end(), [&](const FormControl& c) { return c.name == name; });
  if (it == controls_.end()) return false;
  controls_.erase(it);
  return true;
}

HeadlessContainer::HeadlessContainer(std::shared_ptr<WindowSystem> system,
                                     std::shared_ptr<const TextMeasurer> measurer)
    : system_(system ? std::move(system) : std::make_shared<WindowSystem>()),
      ambientFont_(std::make_shared<Font>()) {
  if (!measurer) {
    // The measurer takes a whole number, so a fractional ratio is rounded to the nearest: 14.6
    // would become 15.
    measurer = std::make_shared<FixedTextMeasurer>(static_cast<int>(std::lround(system_->TwipsPerPixelX())));
  }
  form_ = std::make_unique<HeadlessForm>(*system_);
  surfaceWindow_ = std::make_unique<Window>(*system_, &form_->GetWindow());
  surfaceWindow_->SetVisible(true);
  surfaceWindow_->SetBounds(0, 0, system_->TwipsToPixelsX(width_), system_->TwipsToPixelsY(height_));
  surface_ = std::make_unique<ControlSurface>(*surfaceWindow_, std::move(measurer));
  // The control loses the focus when it leaves the surface and every window
  // in its focus group (its own pop-ups stay in it).
  surfaceWindow_->FocusLeft.Connect([this] {
    // Focus changes before the settings are given, or after Close, do not reach the control.
    if (control_ && stage_ == Stage::Ready) control_->LostFocus();
  });
}

// The system is a member released after this body, so it outlasts the windows built on it.
HeadlessContainer::~HeadlessContainer() {
  // The surface refers to its window; the window to the form's.
  surface_.reset();
  surfaceWindow_.reset();
  form_.reset();
}

void HeadlessContainer::PropertyChanged(std::string_view name) { changedProperties_.emplace_back(name); }

bool HeadlessContainer::WasChanged(std::string_view name) const {
  const Locale& locale = Locale::Current();
  return std::any_of(changedProperties_.begin(), changedProperties_.end(),
                     [&](const std::string& n) { return locale.EqualsIgnoreCase(n, name); });
}

void HeadlessContainer::ClearRecords() {
  changedProperties_.clear();
  raisedEvents_.clear();
}

void HeadlessContainer::SetExtenderPosition(double leftTwips, double topTwips) {
  left_ = leftTwips;
  top_ = topTwips;
  surfaceWindow_->SetBounds(system_->TwipsToPixelsX(leftTwips), system_->TwipsToPixelsY(topTwips),
                            surfaceWindow_->WidthPx(), surfaceWindow_->HeightPx());
}

// Shared guard that turns a call without a control into an error naming the operation.
ContainedControl& HeadlessContainer::Sited(const char* operation) const {
  if (!control_ || stage_ == Stage::Closed) {
    throw Error(kErrInvalidCall, std::string("No control is sited: ") + operation, "HeadlessContainer");
  }
  return *control_;
}

void HeadlessContainer::Site(ContainedControl& control) {
  // Only an empty container passes, so one that has been closed cannot take another control.
  if (stage_ != Stage::Empty) throw Error(kErrInvalidCall, "A control is already sited", "HeadlessContainer.Site");
  control_ = &control;
  stage_ = Stage::Sited;
  control.Initialize();
}

void HeadlessContainer::InitNew() {
  ContainedControl& control = Sited("InitNew");
  if (stage_ != Stage::Sited) throw Error(kErrInvalidCall, "The control's settings are already given", "HeadlessContainer.InitNew");
  // The stage changes before the control is called, so it may already save from within
  // InitProperties. If that call throws, the stage stays Ready and neither InitNew nor Load can be
  // repeated.
  stage_ = Stage::Ready;
  control.InitProperties();
}

void HeadlessContainer::Load(PropertyStore& store) {
  ContainedControl& control = Sited("Load");
  if (stage_ != Stage::Sited) throw Error(kErrInvalidCall, "The control's settings are already given", "HeadlessContainer.Load");
  stage_ = Stage::Ready;
  control.ReadProperties(store);
}

void HeadlessContainer::Save(PropertyStore& store) {
  ContainedControl& control = Sited("Save");
  if (stage_ != Stage::Ready) throw Error(kErrInvalidCall, "The control has no settings yet", "HeadlessContainer.Save");
  control.WriteProperties(store);
}

void HeadlessContainer::Close() {
  ContainedControl& control = Sited("Close");
  stage_ = Stage::Closed;
  // Cleared before Terminate, so a focus change or resize during it no longer reaches the control,
  // and a second Close raises an error. The local reference still serves the last call.
  control_ = nullptr;
  control.Terminate();
}

void HeadlessContainer::ShowControl() { Sited("ShowControl").Show(); }
void HeadlessContainer::PaintControl() { Sited("PaintControl").Paint(); }
// Unlike the focus handler set up in the constructor, this needs a sited control but not its
// settings.
void HeadlessContainer::LoseFocus() { Sited("LoseFocus").LostFocus(); }

void HeadlessContainer::ResizeControl(double widthTwips, double heightTwips) {
  width_ = widthTwips;
  height_ = heightTwips;
  surfaceWindow_->SetBounds(surfaceWindow_->Position().x, surfaceWindow_->Position().y,
                            system_->TwipsToPixelsX(widthTwips), system_->TwipsToPixelsY(heightTwips));
  // Resizing is allowed before a control is sited; the new size is then simply kept. The window is
  // resized first, so the control reads the new inner size from the surface.
  if (control_ && stage_ != Stage::Closed) control_->Resize();
}

// A disabled surface hears no mouse.
void HeadlessContainer::MouseDown(MouseButton button, ShiftState shift, double x, double y) {
  // Checked before the enabled state, so a missing control raises an error even on a disabled
  // surface.
  ContainedControl& control = Sited("MouseDown");
  if (surfaceWindow_->IsInputEnabled()) control.SurfaceMouseDown(button, shift, x, y);
}
void HeadlessContainer::MouseMove(MouseButton button, ShiftState shift, double x, double y) {
  ContainedControl& control = Sited("MouseMove");
  if (surfaceWindow_->IsInputEnabled()) control.SurfaceMouseMove(button, shift, x, y);
}
void HeadlessContainer::MouseUp(MouseButton button, ShiftState shift, double x, double y) {
  ContainedControl& control = Sited("MouseUp");
  if (surfaceWindow_->IsInputEnabled()) control.SurfaceMouseUp(button, shift, x, y);
}

}  // namespace propsheet

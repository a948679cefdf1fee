#pragma once
// The container of a sheet inside a Qt window: the control's surface is a
// widget, the form is the widget's top-level window, ambient properties come
// from the widget, and the window layer's focus, lock, pump and beep are
// backed by Qt.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/system/container.h"
#include "qt/event_pump.h"

namespace propsheet {

class QtContainer : public Container {
 public:
  // `widget` is the control's surface; `userMode` false for a designer.
  QtContainer(QWidget& widget, bool userMode);
  ~QtContainer() override;

  FontRef AmbientFont() const override;
  bool AmbientUserMode() const override { return userMode_; }
  std::string AmbientDisplayName() const override { return displayName_; }
  double ExtenderLeft() const override;
  double ExtenderTop() const override;
  double ExtenderWidth() const override;
  double ExtenderHeight() const override;
  HostForm* ExtenderParent() const override { return form_.get(); }
  void PropertyChanged(std::string_view name) override;
  ControlSurface& Surface() override { return *surface_; }
  WindowSystem& Windows() const override { return *system_; }

  void SetDisplayName(std::string name) { displayName_ = std::move(name); }
  HeadlessForm& Form() { return *form_; }
  QtEventPump& Pump() { return *pump_; }
  Window& SurfaceWindow() { return *surfaceWindow_; }
  // Told of every setting the control announces as changed.
  void OnPropertyChanged(std::function<void(std::string_view)> handler) { propertyChanged_ = std::move(handler); }

  // Brings the form's and the surface's windows in line with the widgets
  // (after a move, a resize or a change of the top-level window).
  void SyncGeometry();

 private:
  double TwipsX(int px) const { return px * system_->TwipsPerPixelX(); }
  double TwipsY(int px) const { return px * system_->TwipsPerPixelY(); }

  QPointer<QWidget> widget_;
  bool userMode_;
  std::string displayName_ = "PropertySheet1";
  std::shared_ptr<WindowSystem> system_;
  std::unique_ptr<QtEventPump> pump_;
  std::unique_ptr<HeadlessForm> form_;
  std::unique_ptr<Window> surfaceWindow_;
  std::unique_ptr<ControlSurface> surface_;
  std::function<void(std::string_view)> propertyChanged_;
};

}  // namespace propsheet

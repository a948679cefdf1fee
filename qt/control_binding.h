#pragma once
// Keeps a Qt widget in step with a core control: visibility, geometry,
// enabled state, font, tooltip, focus and the parent it sits in. A control
// whose window sits in the host form's window (a pop-up moved out of the
// control) becomes a frameless top-level tool window at the screen position
// the core computed: a tool window, not a Qt pop-up, so no grab or auto-close
// takes the focus rules out of the core's hands.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/controls/control.h"
#include "platform/base/errors.h"

namespace propsheet {

// Where the windows of the core live in Qt: the widget that shows a core
// window's client area, or null for the host form (whose client area is the
// top-level widget `Form()`).
class ControlBinding;

class WidgetHosts {
 public:
  virtual ~WidgetHosts() = default;
  virtual QWidget* WidgetFor(WindowHandle window) const = 0;
  virtual WindowHandle FormWindow() const = 0;
  virtual QWidget* Form() const = 0;
  // An error the control raised while handling the user's input: it cannot
  // travel through Qt's event loop, so it is reported here instead.
  virtual void ReportError(const Error& error) const { (void)error; }
  // Runs input handling, reporting the control's error instead of throwing it.
  template <class F>
  void Guarded(F&& handle) const {
    try {
      handle();
    } catch (const Error& error) {
      ReportError(error);
    }
  }

  // Bindings announce themselves, so that pop-ups can follow the form.
  void Attach(ControlBinding* binding) const { bindings_.push_back(binding); }
  void Detach(ControlBinding* binding) const { std::erase(bindings_, binding); }
  const std::vector<ControlBinding*>& Bindings() const { return bindings_; }

  // Hiding the active pop-up asks Qt to activate the form, which it does
  // later. A pop-up shown again meanwhile makes that activation stale: the
  // focus Qt then hands back to the form's widget is no move of the user's.
  void FormActivationAsked() const { activation_ = Activation::Asked; }
  void PopupShown() const {
    if (activation_ == Activation::Asked) activation_ = Activation::Stale;
  }
  bool StaleFormActivation() const { return activation_ == Activation::Stale; }
  void FormActivated() const { activation_ = Activation::None; }

 private:
  enum class Activation { None, Asked, Stale };
  mutable std::vector<ControlBinding*> bindings_;
  mutable Activation activation_ = Activation::None;
};

class ControlBinding {
 public:
  using Handler = std::function<void(ControlChange)>;
  // `onChange` hears every change after the common ones are applied.
  ControlBinding(Control& control, QWidget& widget, const WidgetHosts& hosts, Handler onChange = {});
  ~ControlBinding();
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  Control& GetControl() const { return control_; }
  // Input handling of the widget, with the control's errors reported.
  template <class F>
  void Guard(F&& handle) const {
    hosts_.Guarded(std::forward<F>(handle));
  }
  QWidget* GetWidget() const { return widget_; }
  // Applies the whole state once (after construction, or when the form moved).
  void SyncAll();
  void SyncGeometry();
  // Qt gave the widget the focus: the core follows unless it is already
  // there, or the focus came with a stale activation of the form.
  void FocusArrived(Qt::FocusReason reason);
  bool IsPopup() const { return popup_; }

 private:
  void Apply(ControlChange change);
  void SyncParent();
  void SyncVisibility();
  // Shows or hides the widget as Shown() says, at the geometry it has.
  void ShowOrHide();
  // Visible for the core, and not clipped away by the form.
  bool Shown() const;
  void TakeFocus();

  Control& control_;
  QPointer<QWidget> widget_;
  const WidgetHosts& hosts_;
  Handler onChange_;
  Control::ObserverToken token_;
  bool popup_ = false;
  bool inForm_ = false;       // a pop-up whose window sits in the form's
  bool outsideForm_ = false;  // ... wholly outside the form's client area
};

// Twips of a control's own coordinates from widget pixels, and back.
double TwipsFromPixelsX(const Control& control, double px);
double TwipsFromPixelsY(const Control& control, double px);

}  // namespace propsheet

#include "qt/control_binding.h"

#include "qt/qt_convert.h"

namespace propsheet {

double TwipsFromPixelsX(const Control& control, double px) { return px * control.System().TwipsPerPixelX(); }
double TwipsFromPixelsY(const Control& control, double px) { return px * control.System().TwipsPerPixelY(); }

ControlBinding::ControlBinding(Control& control, QWidget& widget, const WidgetHosts& hosts, Handler onChange)
    : control_(control), widget_(&widget), hosts_(hosts), onChange_(std::move(onChange)) {
  token_ = control_.AddObserver([this](const Control&, ControlChange change) { Apply(change); });
  hosts_.Attach(this);
}

ControlBinding::~ControlBinding() {
  hosts_.Detach(this);
  control_.RemoveObserver(token_);
}

void ControlBinding::SyncAll() {
  for (ControlChange change : {ControlChange::Parent, ControlChange::Geometry, ControlChange::Enabled,
                               ControlChange::Font, ControlChange::Appearance, ControlChange::Text,
                               ControlChange::Items, ControlChange::Checks, ControlChange::Selection,
                               ControlChange::Value, ControlChange::Picture, ControlChange::Drawing,
                               ControlChange::Visibility}) {
    Apply(change);
  }
}

void ControlBinding::Apply(ControlChange change) {
  if (!widget_) return;
  switch (change) {
    case ControlChange::Parent:
      SyncParent();
      SyncGeometry();
      SyncVisibility();
      break;
    case ControlChange::Geometry: SyncGeometry(); break;
    case ControlChange::Visibility:
    case ControlChange::ZOrder: SyncVisibility(); break;
    case ControlChange::Enabled: widget_->setEnabled(control_.Enabled()); break;
    case ControlChange::Font:
      if (control_.GetFont()) widget_->setFont(ToQFont(*control_.GetFont()));
      break;
    case ControlChange::Appearance:
      widget_->setToolTip(QString::fromStdString(control_.ToolTipText()));
      break;
    case ControlChange::Focus:
      if (control_.HasFocus() && widget_->isVisible() && !widget_->hasFocus()) TakeFocus();
      break;
    default: break;
  }
  if (onChange_) onChange_(change);
}

void ControlBinding::SyncParent() {
  const Window* parent = control_.GetWindow().Parent();
  const WindowHandle parentHandle = parent ? parent->Handle() : 0;
  const bool toPopup = parentHandle == 0 || parentHandle == hosts_.FormWindow();
  QWidget* host = toPopup ? hosts_.Form() : hosts_.WidgetFor(parentHandle);
  const bool wasVisible = widget_->isVisible();
  if (toPopup) {
    const Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (!popup_ || widget_->parentWidget() != host || widget_->windowFlags() != flags) {
      widget_->setParent(host, flags);
      widget_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
  } else if (host && (popup_ || widget_->parentWidget() != host)) {
    widget_->setParent(host, Qt::Widget);
  }
  popup_ = toPopup;
  inForm_ = toPopup && parentHandle != 0;
  if (wasVisible && Shown()) widget_->show();
}

bool ControlBinding::Shown() const { return control_.Visible() && !(inForm_ && outsideForm_); }

void ControlBinding::SyncGeometry() {
  if (!widget_) return;
  const bool wasShown = Shown();
  const Window& window = control_.GetWindow();
  QRect rect(QPoint(window.Position().x, window.Position().y), QSize(window.WidthPx(), window.HeightPx()));
  QWidget* form = hosts_.Form();
  if (inForm_ && form) {
    // A position in the form's client area. A window of its own is not
    // clipped by the form as a child window is: one wholly outside the
    // client area (a parked pop-up, 10000 twips above it) is hidden rather
    // than shown beside the form.
    outsideForm_ = !form->rect().intersects(QRect(rect.topLeft(), rect.size().expandedTo(QSize(1, 1))));
    rect.moveTopLeft(form->mapToGlobal(rect.topLeft()));
  }
  widget_->setGeometry(rect);
  if (Shown() != wasShown) ShowOrHide();
}

void ControlBinding::SyncVisibility() {
  if (!widget_) return;
  if (popup_) SyncGeometry();
  ShowOrHide();
}

void ControlBinding::ShowOrHide() {
  if (Shown()) {
    if (popup_ && !widget_->isVisible()) hosts_.PopupShown();
    widget_->show();
    widget_->raise();
    if (control_.HasFocus() && !widget_->hasFocus()) TakeFocus();
  } else {
    // Qt would hand the focus of a hidden widget to the next one, a move the
    // core did not make (and one that would commit an edit): it rests on the
    // parent until the core moves it or shows the control again.
    QWidget* parent = widget_->parentWidget();
    if (popup_) {
      // Qt activates no other window when the active one hides: without
      // this the keys would reach no window, and a pop-up shown next would
      // not be activated (Qt still holds its window as the active one).
      if (widget_->isActiveWindow() && hosts_.Form()) {
        hosts_.FormActivationAsked();
        hosts_.Form()->activateWindow();
      }
    } else if (parent && widget_->hasFocus()) {
      parent->setFocus(Qt::OtherFocusReason);
    }
    widget_->hide();
  }
}

void ControlBinding::TakeFocus() {
  // A pop-up is a window of its own: keys reach it only while it is active.
  if (popup_) widget_->activateWindow();
  widget_->setFocus(Qt::OtherFocusReason);
}

void ControlBinding::FocusArrived(Qt::FocusReason reason) {
  if (reason == Qt::ActiveWindowFocusReason && !popup_ && hosts_.StaleFormActivation()) return;
  if (!control_.HasFocus()) control_.SetFocus();
}

}  // namespace propsheet

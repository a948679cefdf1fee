#pragma once
// What every widget that shows a core control starts with: the control's name
// as its object name, and the binding that keeps it in step with the control.
// `Widget` is the Qt widget the view is.
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>

#include "qt/control_binding.h"

namespace propsheet {

template <class Widget>
class BoundView : public Widget {
 public:
  ControlBinding& Binding() const { return *binding_; }

 protected:
  BoundView(const Control& control, QWidget* parent) : Widget(parent) {
    this->setObjectName(QString::fromStdString(control.Name()));
  }
  // Call once the view is set up: the binding applies the control's whole
  // state, and `onChange` hears every change after the common ones.
  void Bind(Control& control, const WidgetHosts& hosts, ControlBinding::Handler onChange = {}) {
    binding_ = std::make_unique<ControlBinding>(control, *this, hosts, std::move(onChange));
    binding_->SyncAll();
  }

  std::unique_ptr<ControlBinding> binding_;
};

}  // namespace propsheet

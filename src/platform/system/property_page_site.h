#pragma once
// The form designer's side of a property page: it shows the page in its
// property dialog for the controls selected on the form, enables its Apply
// button while the page's Changed flag is set, and tells the page when the
// selection changed (fill yourself) and when the user applies (write back).
#include <memory>
#include <vector>

#include "platform/base/object.h"

namespace propsheet {

// What the designer calls on a page.
class PropertyPage {
 public:
  virtual ~PropertyPage() = default;
  virtual void SelectionChanged() = 0;
  virtual void ApplyChanges() = 0;
};

// What a page calls on its designer.
class PropertyPageSite {
 public:
  virtual ~PropertyPageSite() = default;
  // The selected controls, in the designer's order; the page uses the first.
  virtual std::vector<ObjectRef> SelectedControls() const = 0;
  // Whether the page holds edits not yet applied (the Apply button's state).
  virtual bool Changed() const = 0;
  virtual void SetChanged(bool changed) = 0;
};

// A designer without a screen: it holds the selection and the flag, and
// delivers the notifications when told to.
class HeadlessPageSite : public PropertyPageSite {
 public:
  std::vector<ObjectRef> SelectedControls() const override { return selected_; }
  bool Changed() const override { return changed_; }
  void SetChanged(bool changed) override { changed_ = changed; }

  // Shows `page` for these controls: SelectionChanged.
  void Select(PropertyPage& page, std::vector<ObjectRef> controls);
  // The Apply button: ApplyChanges, after which nothing is left to apply. A
  // failure reaches the caller (the designer reports it) and leaves the
  // flag set.
  void Apply(PropertyPage& page);

 private:
  std::vector<ObjectRef> selected_;
  bool changed_ = false;
};

}  // namespace propsheet

#pragma once
// A drop-down list shown by a real QComboBox: the core combo's entries and
// current entry, with the user's choice handed to the combo as a click on
// that entry, so the core raises Click as it decides.
#include <QComboBox>
#include <memory>

#include "qt/bound_view.h"

namespace propsheet {

class ComboBox;

class ComboBoxView : public BoundView<QComboBox> {
  Q_OBJECT
 public:
  ComboBoxView(ComboBox& combo, const WidgetHosts& hosts, QWidget* parent = nullptr);

 private:
  void Sync(ControlChange change);
  void SyncItems();
  void SyncCurrent();

  ComboBox& combo_;
  bool syncing_ = false;
};

}  // namespace propsheet

/*
 * Refills the widget when the core reports Items and moves its current entry on Selection; the
 * user's choice goes to the core first, and the widget then takes whatever entry the core holds.
 */
#include "qt/combo_box_view.h"

#include "platform/controls/combo_box.h"

namespace propsheet {

ComboBoxView::ComboBoxView(ComboBox& combo, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(combo, parent), combo_(combo) {
  setEditable(false);
  Bind(combo_, hosts, [this](ControlChange c) { Sync(c); });
  SyncItems();
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (syncing_) return;
    binding_->Guard([&] { combo_.UserClickItem(index); });
    SyncCurrent();  // the core may have kept another entry
  });
}

void ComboBoxView::Sync(ControlChange change) {
  if (change == ControlChange::Items) SyncItems();
  if (change == ControlChange::Selection) SyncCurrent();
}

void ComboBoxView::SyncItems() {
  syncing_ = true;
  clear();
  for (int32_t i = 0; i < combo_.ListCount(); ++i) addItem(QString::fromStdString(combo_.List(i)));
  syncing_ = false;
  SyncCurrent();
}

void ComboBoxView::SyncCurrent() {
  // Differing counts mean the widget's entries are stale: SyncItems refills them and comes back
  // here with equal counts.
  if (count() != combo_.ListCount()) return SyncItems();
  syncing_ = true;
  setCurrentIndex(combo_.ListIndex());
  syncing_ = false;
}

}  // namespace propsheet

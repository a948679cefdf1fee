#include "qt/notify_relay.h"

#include "qt/object_binding.h"

namespace propsheet {

NotifyRelay::NotifyRelay(ObjectBinding& binding, QObject& object, size_t position)
    : binding_(binding), object_(object), position_(position) {
  connect(&object, &QObject::destroyed, this, &NotifyRelay::onDestroyed);
}

void NotifyRelay::Follow(const QMetaMethod& notifySignal) {
  static const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("onNotify()"));
  connect(&object_, notifySignal, this, slot, Qt::UniqueConnection);
}

// The binding may delete this relay while it hears a signal (a host that binds
// anew from an event the change raised): nothing of it is used after the call.
void NotifyRelay::onNotify() { binding_.Notified(position_, senderSignalIndex()); }

void NotifyRelay::onDestroyed() { binding_.OnDestroyed(); }

}  // namespace propsheet

#pragma once
// Hears one bound object's notify and destroyed signals for its binding.
// QObject::sender() searches every connection its receiver has: a binding of
// many objects hears each through a relay, which has only its own object's.
#include <QMetaMethod>
#include <QObject>
#include <cstddef>

namespace propsheet {

class ObjectBinding;

class NotifyRelay : public QObject {
  Q_OBJECT
 public:
  // For the object at `position` among the binding's objects.
  NotifyRelay(ObjectBinding& binding, QObject& object, size_t position);
  // Hears this notify signal of the object too (once, however often asked).
  void Follow(const QMetaMethod& notifySignal);

 private slots:
  void onNotify();
  void onDestroyed();

 private:
  ObjectBinding& binding_;
  QObject& object_;
  size_t position_;
};

}  // namespace propsheet

#include "qt/event_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <utility>

namespace propsheet {

namespace {

constexpr qint64 kRunIntervalNs = 1'000'000;  // one millisecond
constexpr qint64 kFrameMs = 16;               // a frame at 60 Hz

}  // namespace

QtEventPump::QtEventPump() = default;

QtEventPump::~QtEventPump() {
  if (paced_) paced_->removeEventFilter(this);
}

bool QtEventPump::Running() { return running_ > 0 && QThread::currentThread()->loopLevel() == runningLoopLevel_; }

void QtEventPump::Run() {
  if (sinceRun_.isValid() && sinceRun_.nsecsElapsed() < kRunIntervalNs) return;
  ++running_;
  struct Leave {
    QtEventPump& pump;
    int outerLoopLevel;
    ~Leave() {
      --running_;
      runningLoopLevel_ = outerLoopLevel;
      pump.sinceRun_.start();
    }
  } leave{*this, std::exchange(runningLoopLevel_, QThread::currentThread()->loopLevel())};
  QCoreApplication::processEvents();
}

void QtEventPump::Pace(QWidget* window) {
  if (window == paced_) return;
  if (paced_) paced_->removeEventFilter(this);
  paced_ = window;
  if (paced_) paced_->installEventFilter(this);
}

bool QtEventPump::eventFilter(QObject* watched, QEvent* event) {
  if (watched != paced_ || event->type() != QEvent::UpdateRequest) return false;
  if (Running() && sincePaint_.isValid() && sincePaint_.elapsed() < kFrameMs) {
    // Qt asks for no other repaint of the window while one is on its way:
    // the one held back is sent again when the frame is due.
    if (!repaintHeld_) {
      repaintHeld_ = true;
      QTimer::singleShot(kFrameMs - sincePaint_.elapsed(), this, [this] { ReleaseHeldRepaint(); });
      ReleaseInLoop();
    }
    return true;
  }
  repaintHeld_ = false;
  sincePaint_.start();
  return false;
}

void QtEventPump::ReleaseInLoop() {
  // Back in the event loop the window paints as Qt paints it: the last
  // frame of a fill is not kept waiting for the frame's end.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (Running()) ReleaseInLoop();
        else ReleaseHeldRepaint();
      },
      Qt::QueuedConnection);
}

void QtEventPump::ReleaseHeldRepaint() {
  if (!repaintHeld_ || !paced_) return;
  repaintHeld_ = false;
  QCoreApplication::postEvent(paced_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

}  // namespace propsheet

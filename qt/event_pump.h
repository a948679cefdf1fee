#pragma once
// The event pump the sheet runs inside its own calls (after a row is added,
// when an editor opens, between the steps of an animation), over Qt's event
// loop. Two limits keep a long fill from paying for the loop once per row:
// - pending events run at most once a millisecond; a pump asked for sooner
//   returns at once (a user's click or a host's queued call then runs at the
//   next pump or back in the loop, under a millisecond later);
// - a window repaint the pump would run less than a frame after the last one
//   is held back until the frame is due or control is back in the event
//   loop, so that a sheet call paints at most once a frame however often the
//   rows change.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace propsheet {

class QtEventPump : public QObject {
 public:
  QtEventPump();
  ~QtEventPump() override;

  // Runs pending events (the window system's pump hook).
  void Run();
  // Whether control is inside a sheet call whose pump (this one's or another
  // sheet's) runs events now, not back in an event loop: a dialog's loop run
  // from inside a pump is one.
  static bool Running();
  // The top-level window whose repaints are paced.
  void Pace(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReleaseHeldRepaint();
  void ReleaseInLoop();

  // Pumps running, of all sheets (they share the one event loop), and the
  // event loop level the innermost runs in.
  static inline int running_ = 0;
  static inline int runningLoopLevel_ = -1;
  QElapsedTimer sinceRun_;
  QElapsedTimer sincePaint_;
  QPointer<QWidget> paced_;
  bool repaintHeld_ = false;
};

}  // namespace propsheet

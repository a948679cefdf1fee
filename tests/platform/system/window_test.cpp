/*
 * Exercises events, the window tree, the update lock, focus changes, the queue of posted actions,
 * the tick count and the system metrics. Events call their handlers in the order they were
 * connected, and much of the testing concerns handlers that change the event, the focus or the
 * queue while it is being worked through. Windows are built on a WindowSystem, which must exist
 * before them; it resolves their handles and holds the single focus and the single update lock.
 * The focus tests share a fixture that records events in one log, so they can compare the exact
 * order across several windows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/system/window.h"

namespace propsheet {
namespace {

// The first handler changes the caller's variable through the reference, giving 1 + 5 = 6, and
// removes the second, which would have left -1. The next raise disconnects the same token again,
// which must do no harm, and gives 6 + 1 = 7.
TEST(EventTest, ReferenceArgumentsReachTheRaiserAndHandlersMayDisconnectWhileRaised) {
  Event<int&, int> event;
  // Declared ahead of both handlers because the first captures it by reference; it receives its
  // real value only when the second is connected.
  Event<int&, int>::Token second = 0;
  event.Connect([&](int& value, int step) {
    value += step;
    event.Disconnect(second);  // the second handler must not run any more
  });
  second = event.Connect([](int& value, int) { value = -1; });
  int value = 1;
  event(value, 5);
  EXPECT_EQ(value, 6);
  event(value, 1);
  EXPECT_EQ(value, 7);
}

// Few handlers are held on the stack while raised, many on the heap: both
// call exactly those connected when raised, each while still connected.
TEST(EventTest, HandlersThatDisconnectThemselvesOrConnectOthersWhileRaised) {
  for (const int count : {1, 4, 5, 9}) {
    SCOPED_TRACE(count);
    Event<> event;
    std::vector<Event<>::Token> tokens;
    // One slot more than there are handlers: the last counts calls of the handler that is
    // connected during the raise.
    std::vector<int> calls(static_cast<size_t>(count) + 1, 0);
    for (int i = 0; i < count; ++i) {
      tokens.push_back(event.Connect([&, i] {
        ++calls[static_cast<size_t>(i)];
        if (i == 0) {
          event.Disconnect(tokens[0]);  // itself, while it runs
          event.Connect([&] { ++calls.back(); });
        }
        // The guard keeps the index within tokens. Handler 1 runs before handler 2, so the removal
        // takes effect in the same raise.
        if (i == 1 && count > 2) event.Disconnect(tokens[2]);
      }));
    }
    event();
    EXPECT_EQ(calls[0], 1);
    if (count > 2) {
      EXPECT_EQ(calls[2], 0) << "disconnected before its turn";
    }
    EXPECT_EQ(calls.back(), 0) << "connected while raised";
    event();
    EXPECT_EQ(calls[0], 1);
    // Handler 0 removed itself in the first raise, so it added just one late handler, which now
    // has its first call.
    EXPECT_EQ(calls.back(), 1);
    if (count > 1) {
      // This needs a last handler other than 0 and 2, the two that get disconnected. A count of 3
      // would make the last one handler 2 and break the expectation.
      EXPECT_EQ(calls[static_cast<size_t>(count) - 1], 2) << "the last one, each time";
    }
  }
}

// A handler may destroy the event it runs from: it keeps what it captured
// until it returns, and no handler after it runs. One raised again from
// inside a raise calls each handler once more.
TEST(EventTest, HandlersThatDestroyTheEventOrRaiseItAgain) {
  auto event = std::make_unique<Event<>>();
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  int later = 0, nested = 0;
  // The first call raises again at a count of 1; the inner raise finds 2 and goes on. The inner
  // raise brings nested to 1 and later to 1. Back in the outer raise, nested becomes 2 and the
  // event is destroyed before the third handler's turn.
  event->Connect([&, captured] {
    if (++*captured == 1) event->Raise();  // again, from inside
  });
  event->Connect([&] {
    ++nested;
    if (nested == 2) {
      event.reset();
      EXPECT_FALSE(watch.expired()) << "the first handler's capture outlives the event while raised";
    }
  });
  event->Connect([&] { ++later; });
  // Drops the test's own reference, so the copy inside the first handler is what keeps the value
  // alive and the weak pointer can tell when that handler is released.
  captured.reset();
  event->Raise();
  EXPECT_EQ(nested, 2);
  EXPECT_EQ(later, 1) << "run by the inner raise only: the outer one stopped with the event";
  EXPECT_TRUE(watch.expired()) << "released once the raise returned";
}

TEST(WindowTreeTest, HandlesAreNonZeroAndResolveOnlyWhileTheWindowLives) {
  WindowSystem system;
  auto first = std::make_unique<Window>(system);
  Window second(system);
  WindowHandle handle = first->Handle();
  EXPECT_NE(handle, 0u);
  EXPECT_NE(handle, second.Handle());
  EXPECT_EQ(system.FromHandle(handle), first.get());
  first.reset();
  // A stale handle resolves to null, not to a dangling pointer, so code that stores handles can
  // test whether the window still lives.
  EXPECT_EQ(system.FromHandle(handle), nullptr);
}

TEST(WindowTreeTest, ReparentingKeepsVisibilityStyleAndPositionAndChangesScreenPlace) {
  WindowSystem system;
  Window form(system);
  form.SetBounds(100, 50, 400, 300);
  form.SetClientOrigin({4, 23});  // frame and title bar
  Window surface(system, &form);
  surface.SetBounds(10, 20, 200, 200);
  Window popup(system, &surface);
  popup.SetBounds(5, 6, 50, 80);
  popup.SetVisible(true);

  // Every level adds its own position, and the form adds its client origin as well. The sums come
  // to 120 and 101.
  EXPECT_EQ(popup.ClientToScreen({1, 2}), (PixelPoint{100 + 4 + 10 + 5 + 1, 50 + 23 + 20 + 6 + 2}));

  popup.SetExStyle(popup.ExStyle() | kWsExToolWindow);
  // The bounds are kept as numbers, not converted to keep the place on the screen: {5, 6} counted
  // from the surface before and counts from the screen afterwards.
  popup.SetParent(nullptr);
  EXPECT_TRUE(popup.Visible());
  EXPECT_EQ(popup.ExStyle() & kWsExToolWindow, kWsExToolWindow);
  EXPECT_EQ(popup.Parent(), nullptr);
  EXPECT_TRUE(surface.Children().empty());
  EXPECT_EQ(popup.ClientToScreen({0, 0}), (PixelPoint{5, 6}));  // now relative to the screen

  popup.SetParent(&form);
  EXPECT_TRUE(popup.Visible());
  // The front of the child list is the topmost window. The surface is still a child of the form
  // and now lies behind the pop-up.
  EXPECT_EQ(form.Children().front(), &popup);  // on top of its new siblings
  EXPECT_TRUE(popup.IsDescendantOf(form));

  surface.SetVisible(false);
  popup.SetParent(&surface);
  EXPECT_TRUE(popup.Visible());
  // Visible reports the window's own flag, while IsShown also depends on its ancestors.
  EXPECT_FALSE(popup.IsShown());  // hidden with its parent, its own flag untouched
}

TEST(WindowTreeTest, ParentingUnderADescendantIsRefused) {
  WindowSystem system;
  Window form(system);
  Window child(system, &form);
  // Accepting this would make a cycle, and a walk up the parents would never end. The call is
  // ignored without an error, and both existing links stay.
  form.SetParent(&child);
  EXPECT_EQ(form.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &form);
}

TEST(WindowTreeTest, DestroyingAParentLeavesItsChildrenTopLevel) {
  WindowSystem system;
  auto form = std::make_unique<Window>(system);
  Window child(system, form.get());
  form.reset();
  // Parent links do not own: the child outlives the form, so its link has to be cleared or it
  // would point to a destroyed window.
  EXPECT_EQ(child.Parent(), nullptr);
}

TEST(UpdateLockTest, OneWindowAtATimeAndUnlockReleasesWhicheverIsLocked) {
  WindowSystem system;
  Window control(system);
  Window grid(system, &control);
  Window other(system);

  EXPECT_TRUE(system.LockWindowUpdate(control));
  EXPECT_FALSE(system.LockWindowUpdate(other));  // no effect while another is locked
  // Locks do not nest: even the window that holds the lock is refused a second one, so a single
  // unlock is enough to release it.
  EXPECT_FALSE(system.LockWindowUpdate(control));
  EXPECT_EQ(system.LockedWindow(), &control);
  // The lock covers the descendants of the locked window too; the grid is a child of the control.
  EXPECT_TRUE(system.IsPaintSuspended(grid));
  EXPECT_FALSE(system.IsPaintSuspended(other));

  system.UnlockWindowUpdate();
  EXPECT_EQ(system.LockedWindow(), nullptr);
  EXPECT_FALSE(system.IsPaintSuspended(grid));
  EXPECT_TRUE(system.LockWindowUpdate(other));

  system.UnlockWindowUpdate();
  system.UnlockWindowUpdate();  // unlocking with nothing locked is harmless
  EXPECT_EQ(system.LockedWindow(), nullptr);
}

// Records focus events of named windows in one log.
class FocusLog {
 public:
  // The handlers hold a pointer to this log and their own copy of the name, so the log has to stay
  // in place while the windows raise events.
  void Watch(Window& window, const std::string& name) {
    window.GotFocus.Connect([this, name] { log.push_back(name + ".GotFocus"); });
    window.LostFocus.Connect([this, name] { log.push_back(name + ".LostFocus"); });
    window.FocusEntered.Connect([this, name] { log.push_back(name + ".Entered"); });
    window.FocusLeft.Connect([this, name] { log.push_back(name + ".Left"); });
  }
  std::vector<std::string> log;
};

// The form holds surface, popup and outside; the surface holds text and grid. The form itself is
// not watched, so its events never appear in the expected logs.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() : form(system), surface(system, &form), text(system, &surface), grid(system, &surface), popup(system, &form), outside(system, &form) {
    focus.Watch(surface, "surface");
    focus.Watch(text, "text");
    focus.Watch(grid, "grid");
    focus.Watch(popup, "popup");
    focus.Watch(outside, "outside");
  }
  // Members are built in declaration order: the system comes first and each parent before its
  // children, since the constructors are handed them.
  WindowSystem system;
  Window form;
  Window surface;
  Window text;
  Window grid;
  Window popup;  // a pop-up of the control surface, parked on the form
  Window outside;
  FocusLog focus;
};

TEST_F(FocusTest, LostFocusOfTheOldWindowComesFirstAndGroupsHearOnlyRealEntriesAndExits) {
  system.SetFocus(&text);
  system.SetFocus(&grid);
  system.SetFocus(&outside);
  // The old window is told first, then the groups being left, from the inside out; the groups
  // being entered follow from the outside in, and GotFocus ends the move. Between text and grid
  // the surface stays silent because it contains both.
  EXPECT_EQ(focus.log, (std::vector<std::string>{
                           "surface.Entered", "text.Entered", "text.GotFocus",      // into the control
                           "text.LostFocus", "text.Left", "grid.Entered", "grid.GotFocus",  // within it
                           "grid.LostFocus", "grid.Left", "surface.Left", "outside.Entered", "outside.GotFocus"}));
  EXPECT_EQ(system.Focus(), &outside);
}

TEST_F(FocusTest, FocusMovingIntoAnOwnedPopupIsNoFocusLossOfTheOwner) {
  popup.SetFocusOwner(&surface);
  system.SetFocus(&text);
  focus.log.clear();

  popup.SetParent(nullptr);  // shown as a top-level window
  system.SetFocus(&popup);
  // No surface.Left appears although the pop-up has no parent now: for the focus, the owner set
  // above counts as its group.
  EXPECT_EQ(focus.log, (std::vector<std::string>{"text.LostFocus", "text.Left", "popup.Entered", "popup.GotFocus"}));

  focus.log.clear();
  popup.SetParent(&form);  // parked again
  system.SetFocus(&outside);
  // Leaving the pop-up for a window outside now takes the focus out of the owner as well, so
  // surface.Left is raised here, after the pop-up's own events.
  EXPECT_EQ(focus.log, (std::vector<std::string>{"popup.LostFocus", "popup.Left", "surface.Left", "outside.Entered",
                                                 "outside.GotFocus"}));
}

TEST_F(FocusTest, WithoutAnOwnerThePopupTakesTheFocusOutOfTheControl) {
  system.SetFocus(&text);
  focus.log.clear();
  system.SetFocus(&popup);
  EXPECT_EQ(focus.log, (std::vector<std::string>{"text.LostFocus", "text.Left", "surface.Left", "popup.Entered",
                                                 "popup.GotFocus"}));
}

TEST_F(FocusTest, AHandlerThatMovesTheFocusAgainSupersedesTheOlderMove) {
  system.SetFocus(&text);
  // The nested move runs to its end inside this handler. When control returns to the move towards
  // outside, it finds the focus already moved on and stops. Text and grid share the surface, so
  // there is no surface.Left.
  text.LostFocus.Connect([&] { system.SetFocus(&grid); });
  focus.log.clear();
  system.SetFocus(&outside);
  // "outside" was never announced, so it neither gains nor loses the focus.
  EXPECT_EQ(focus.log, (std::vector<std::string>{"text.LostFocus", "text.Left", "grid.Entered", "grid.GotFocus"}));
  EXPECT_EQ(system.Focus(), &grid);
}

TEST_F(FocusTest, DestroyingTheFocusWindowLeavesNoFocusAndItsGroupsStillHoldIt) {
  auto temporary = std::make_unique<Window>(system, &surface);
  system.SetFocus(temporary.get());
  temporary.reset();
  EXPECT_EQ(system.Focus(), nullptr);
  focus.log.clear();
  system.SetFocus(&grid);
  // There is no surface.Entered: the surface was not left when its focused child was destroyed, so
  // focus on the grid is a move within it.
  EXPECT_EQ(focus.log, (std::vector<std::string>{"grid.Entered", "grid.GotFocus"}));
}

TEST(EventPumpTest, RunsPendingActionsReentrantlyIncludingThosePostedMeanwhile) {
  WindowSystem system;
  std::vector<std::string> log;
  system.SetPumpHook([&] { log.push_back("hook"); });
  system.Post([&] {
    log.push_back("first");
    system.Post([&] { log.push_back("posted by first"); });
    // The inner pump runs the hook again and then empties the queue, including the action just
    // posted. That is why both others are logged before "first done", and the outer pump finds
    // nothing left.
    system.DoEvents();  // a handler that pumps again
    log.push_back("first done");
  });
  system.Post([&] { log.push_back("second"); });
  EXPECT_EQ(system.PendingCount(), 2u);
  EXPECT_TRUE(log.empty());  // nothing runs before the pump

  system.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"hook", "first", "hook", "second", "posted by first", "first done"}));
  EXPECT_EQ(system.PendingCount(), 0u);
}

TEST(TickCountTest, ASetClockMovesOnlyByHandAndByThePumpStep) {
  WindowSystem system;
  system.SetTickCount(1000);
  EXPECT_EQ(system.TickCount(), 1000u);
  system.AdvanceTicks(250);
  EXPECT_EQ(system.TickCount(), 1250u);

  // Waiting for the tick count to move on ends after one pump run.
  uint32_t start = system.TickCount();
  int runs = 0;
  while (system.TickCount() == start) {
    system.DoEvents();
    ++runs;
  }
  // A pump run adds one tick by default, taking 1250 to 1251; without it this loop would never
  // end. The step of 10 set next then gives 1261.
  EXPECT_EQ(runs, 1);

  system.SetPumpTickStep(10);
  system.DoEvents();
  EXPECT_EQ(system.TickCount(), 1261u);
}

TEST(SystemServicesTest, MetricsTwipsAndBeep) {
  WindowSystem system;
  EXPECT_EQ(system.Metrics().vertical_scroll_bar_width, 17);
  EXPECT_EQ(system.Metrics().border_width, 1);
  EXPECT_EQ(system.TwipsPerPixelX(), 15);
  EXPECT_EQ(system.TwipsToPixelsX(22.5), 2);  // 1.5 px: halves go to even
  EXPECT_EQ(system.TwipsToPixelsX(37.5), 2);  // 2.5 px
  system.SetTwipsPerPixel(12, 12);
  EXPECT_EQ(system.TwipsToPixelsY(120), 10);

  int heard = 0;
  system.Beeped.Connect([&] { ++heard; });
  system.Beep();
  system.Beep();
  EXPECT_EQ(system.BeepCount(), 2);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace propsheet

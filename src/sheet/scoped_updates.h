#pragma once
// Scope guards for the two ways the sheet holds back painting: the grid's
// Redraw and the platform's window-update lock. Each lets go when its scope
// ends, also when an error leaves it, so no path forgets the second half.
#include <cstdint>

#include "platform/grid/grid.h"
#include "sheet/property_sheet.h"

namespace propsheet {

// The grid's Redraw off for the scope; on again at its end, which delivers
// what changed meanwhile once.
class GridRedrawOff {
 public:
  explicit GridRedrawOff(Grid& grid) : grid_(grid) { grid_.SetRedraw(false); }
  ~GridRedrawOff() { grid_.SetRedraw(true); }
  GridRedrawOff(const GridRedrawOff&) = delete;
  GridRedrawOff& operator=(const GridRedrawOff&) = delete;

 private:
  Grid& grid_;
};

// LockUpdates for the scope and UnlockUpdates at its end. The platform locks
// one window at a time and its release lets go of whichever is locked: a
// scope nested in another one's lock ends that lock too.
class WindowUpdateLock {
 public:
  WindowUpdateLock(TPropertySheet& sheet, uint32_t window) : sheet_(sheet) { sheet_.LockUpdates(window); }
  ~WindowUpdateLock() { sheet_.UnlockUpdates(); }
  WindowUpdateLock(const WindowUpdateLock&) = delete;
  WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

 private:
  TPropertySheet& sheet_;
};

}  // namespace propsheet

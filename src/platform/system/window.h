#pragma once
// The window layer under the controls: a tree of windows
// with handles, styles and client-to-screen conversion, and the one window
// system per desktop that owns focus, the update lock, system metrics, the
// tick count, the event pump and the beep.
//
// There is no process-wide window system: whoever builds a desktop (a test, the
// container, the Qt front end) creates a WindowSystem and every window is made
// in one. Tests therefore never share focus, lock or clock state.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/event.h"

namespace propsheet {

using WindowHandle = uint32_t;

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Extended window styles the controls use.
inline constexpr uint32_t kWsExToolWindow = 0x80;  // no task-bar entry

class WindowSystem;

// What changed in a window.
enum class WindowChange { Parent, ZOrder, Visibility, Enabled, Style, Bounds };

// A window: a node of the window tree. Its position is in pixels, relative to
// its parent's client area, or to the screen for a top-level window. The
// window of a control follows the control's geometry; other windows (a host
// form, a control surface) are placed directly.
class Window {
 public:
  explicit Window(WindowSystem& system, Window* parent = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowSystem& System() const { return system_; }
  WindowHandle Handle() const { return handle_; }

  Window* Parent() const { return parent_; }
  // Moves the window under a new parent (null: a top-level window), on top of
  // its new siblings. Position, size, visibility and styles are kept.
  void SetParent(Window* parent);
  // Children in z-order, topmost first.
  const std::vector<Window*>& Children() const { return children_; }
  bool IsDescendantOf(const Window& ancestor) const;

  // Sibling order: to the top (front) or the bottom (back) of its siblings.
  void BringToFront();
  void SendToBack();

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself and all its ancestors visible.
  bool IsShown() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled itself and all its ancestors enabled: a disabled window keeps the
  // user's input from all the windows inside it.
  bool IsInputEnabled() const;

  uint32_t Style() const { return style_; }
  void SetStyle(uint32_t style);
  uint32_t ExStyle() const { return ex_style_; }
  void SetExStyle(uint32_t ex_style);

  PixelPoint Position() const { return position_; }
  int WidthPx() const { return width_px_; }
  int HeightPx() const { return height_px_; }
  void SetBounds(int x, int y, int width_px, int height_px);
  // Where the client area starts inside the window (a form's frame and title).
  PixelPoint ClientOrigin() const { return client_origin_; }
  void SetClientOrigin(PixelPoint origin);

  // A point in this window's client coordinates, in screen coordinates.
  PixelPoint ClientToScreen(PixelPoint point) const;

  // Focus groups: a window belongs to the focus group of each of its ancestors
  // and, through its focus owner, to the owner's groups as well. A pop-up that
  // is a top-level window, or a child of the host form, stays in its control's
  // group when the control is made its focus owner.
  void SetFocusOwner(Window* owner);
  Window* FocusOwner() const;
  bool IsInFocusGroupOf(const Window& group) const;

  // Raised on the window that gains or loses the focus itself.
  Event<> GotFocus;
  Event<> LostFocus;
  // Raised on each window whose focus group the focus enters or leaves.
  Event<> FocusEntered;
  Event<> FocusLeft;
  // Raised after any change of the window itself.
  Event<WindowChange> Changed;

 private:
  void Detach();

  WindowSystem& system_;
  WindowHandle handle_;
  Window* parent_ = nullptr;
  std::vector<Window*> children_;
  WindowHandle focus_owner_ = 0;
  bool visible_ = false;
  bool enabled_ = true;
  uint32_t style_ = 0;
  uint32_t ex_style_ = 0;
  PixelPoint position_;
  int width_px_ = 0;
  int height_px_ = 0;
  PixelPoint client_origin_;
};

// System metrics, in pixels.
struct SystemMetrics {
  int vertical_scroll_bar_width = 17;
  int horizontal_scroll_bar_height = 17;
  int border_width = 1;
  int border_height = 1;
};

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // The live window with this handle, or null.
  Window* FromHandle(WindowHandle handle) const;

  // Focus. Moving the focus raises, in this order: LostFocus of the window
  // that had it, FocusLeft of the groups it leaves (innermost first),
  // FocusEntered of the groups it enters (outermost first), GotFocus of the
  // new window. A handler that moves the focus again ends the delivery of the
  // older move; the window it was heading for then gets neither event.
  // Any live window may take the focus, hidden and disabled ones included:
  // the callers decide where the focus belongs. Null leaves no focus.
  void SetFocus(Window* window);
  Window* Focus() const;

  // The single-window update lock. Locking while any window is locked (also
  // the same one) has no effect and returns false; Unlock releases whichever
  // window is locked.
  bool LockWindowUpdate(Window& window);
  void UnlockWindowUpdate();
  Window* LockedWindow() const;
  // Painting of this window is suspended: it or an ancestor is locked.
  bool IsPaintSuspended(const Window& window) const;
  Event<> LockChanged;

  // Screen geometry and metrics.
  double TwipsPerPixelX() const { return twips_per_pixel_x_; }
  double TwipsPerPixelY() const { return twips_per_pixel_y_; }
  void SetTwipsPerPixel(double x, double y);
  const SystemMetrics& Metrics() const { return metrics_; }
  void SetMetrics(const SystemMetrics& metrics) { metrics_ = metrics; }
  // Twips to whole pixels and back (halves round to even).
  int TwipsToPixelsX(double twips) const;
  int TwipsToPixelsY(double twips) const;

  // Millisecond tick count. By default it follows a steady real clock; a test
  // sets it by hand, and then each run of the event pump advances it by the
  // pump step (1 ms unless set), so that waiting for the next tick ends.
  uint32_t TickCount() const;
  void SetTickCount(uint32_t ms);
  void AdvanceTicks(uint32_t ms);
  void SetPumpTickStep(uint32_t ms);
  void UseRealClock();

  // The event pump. Post queues an action as a pending message; DoEvents runs
  // the pump hook (the front end's own message processing) and then every
  // pending action, including those posted meanwhile, before it returns.
  // Actions may call DoEvents again.
  void Post(std::function<void()> action);
  void DoEvents();
  void SetPumpHook(std::function<void()> hook);
  size_t PendingCount() const { return pending_.size(); }
  uint64_t PumpRuns() const { return pump_runs_; }

  void Beep();
  int BeepCount() const { return beep_count_; }
  Event<> Beeped;

 private:
  friend class Window;
  WindowHandle Register(Window& window);
  void Unregister(Window& window);
  std::vector<WindowHandle> FocusGroupsOf(WindowHandle window) const;

  std::unordered_map<WindowHandle, Window*> windows_;
  WindowHandle last_handle_ = 0;

  WindowHandle focus_ = 0;
  bool focus_announced_ = false;  // the focus window has had its GotFocus
  WindowHandle group_anchor_ = 0;  // the window whose groups were last entered
  uint64_t focus_moves_ = 0;

  WindowHandle locked_ = 0;

  double twips_per_pixel_x_ = 15;
  double twips_per_pixel_y_ = 15;
  SystemMetrics metrics_;

  bool manual_clock_ = false;
  uint32_t manual_ticks_ = 0;
  uint32_t pump_tick_step_ = 1;

  std::deque<std::function<void()>> pending_;
  std::function<void()> pump_hook_;
  uint64_t pump_runs_ = 0;

  int beep_count_ = 0;
};

}  // namespace propsheet

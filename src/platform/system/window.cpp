/*
 * Keeps a tree of windows and the desktop state they share: focus, update lock, clock and queued
 * actions. A window registers for a handle when it is constructed and unregisters when destroyed.
 * Focus, lock and focus owners are stored as handles and looked up at each use, so a destroyed
 * window reads as null instead of leaving a dangling pointer. SetFocus announces a move through
 * events whose handlers may destroy windows or move the focus again, so it rechecks both between
 * events.
 */
#include "platform/system/window.h"

#include <chrono>
#include <cmath>
#include <unordered_set>

namespace propsheet {

namespace {

// Stores a setting; true when that changed it.
template <class T>
bool Replace(T& field, const T& value) {
  // An equal value reports no change, so the setters built on this raise Changed only for a real
  // difference.
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

Window::Window(WindowSystem& system, Window* parent) : system_(system), handle_(system.Register(*this)) {
  if (parent) SetParent(parent);
}

Window::~Window() {
  // Must come before Detach: Unregister reads the parent to hand the group anchor on, and Detach
  // clears it.
  system_.Unregister(*this);
  // Children are not owned. They stay alive as top-level windows, and no Changed is raised on
  // them.
  for (Window* child : children_) child->parent_ = nullptr;
  children_.clear();
  Detach();
}

void Window::Detach() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Window::SetParent(Window* parent) {
  // A cycle would keep every walk up the parent chain, such as IsShown or ClientToScreen, from
  // ending.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) return;  // no cycles
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.insert(parent_->children_.begin(), this);
  Changed(WindowChange::Parent);
}

bool Window::IsDescendantOf(const Window& ancestor) const {
  for (const Window* w = parent_; w; w = w->parent_) {
    if (w == &ancestor) return true;
  }
  return false;
}

void Window::BringToFront() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin(), this);
  Changed(WindowChange::ZOrder);
}

void Window::SendToBack() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.push_back(this);
  Changed(WindowChange::ZOrder);
}

void Window::SetVisible(bool visible) {
  if (Replace(visible_, visible)) Changed(WindowChange::Visibility);
}

bool Window::IsShown() const {
  for (const Window* w = this; w; w = w->parent_) {
    if (!w->visible_) return false;
  }
  return true;
}

bool Window::IsInputEnabled() const {
  for (const Window* w = this; w; w = w->parent_) {
    if (!w->enabled_) return false;
  }
  return true;
}

void Window::SetEnabled(bool enabled) {
  if (Replace(enabled_, enabled)) Changed(WindowChange::Enabled);
}

void Window::SetStyle(uint32_t style) {
  if (Replace(style_, style)) Changed(WindowChange::Style);
}

void Window::SetExStyle(uint32_t ex_style) {
  if (Replace(ex_style_, ex_style)) Changed(WindowChange::Style);
}

void Window::SetBounds(int x, int y, int width_px, int height_px) {
  PixelPoint position{x, y};
  if (position == position_ && width_px == width_px_ && height_px == height_px_) return;
  position_ = position;
  width_px_ = width_px;
  height_px_ = height_px;
  Changed(WindowChange::Bounds);
}

void Window::SetClientOrigin(PixelPoint origin) {
  if (Replace(client_origin_, origin)) Changed(WindowChange::Bounds);
}

// Adds each level's position and client origin up to the root. Point (1,1) in a window at (10,20)
// with origin (0,5), inside a form at (100,100) with origin (4,30), gives (115,156).
PixelPoint Window::ClientToScreen(PixelPoint point) const {
  for (const Window* w = this; w; w = w->parent_) {
    point.x += w->position_.x + w->client_origin_.x;
    point.y += w->position_.y + w->client_origin_.y;
  }
  return point;
}

void Window::SetFocusOwner(Window* owner) { focus_owner_ = owner ? owner->Handle() : 0; }

Window* Window::FocusOwner() const { return system_.FromHandle(focus_owner_); }

bool Window::IsInFocusGroupOf(const Window& group) const {
  for (WindowHandle h : system_.FocusGroupsOf(handle_)) {
    if (h == group.handle_) return true;
  }
  return false;
}

WindowSystem::WindowSystem() = default;

WindowSystem::~WindowSystem() = default;

WindowHandle WindowSystem::Register(Window& window) {
  // Handles count up from 1, which leaves 0 to mean no window.
  WindowHandle handle = ++last_handle_;
  windows_[handle] = &window;
  return handle;
}

void WindowSystem::Unregister(Window& window) {
  WindowHandle handle = window.Handle();
  windows_.erase(handle);
  if (focus_ == handle) focus_ = 0;
  // The groups the window was in still hold the (vanished) focus; the next
  // move must not announce entering them again.
  if (group_anchor_ == handle) {
    const Window* next = window.Parent() ? window.Parent() : window.FocusOwner();
    group_anchor_ = next ? next->Handle() : 0;
  }
  if (locked_ == handle) locked_ = 0;
}

Window* WindowSystem::FromHandle(WindowHandle handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : it->second;
}

// The window itself and every window whose group it belongs to, innermost first.
std::vector<WindowHandle> WindowSystem::FocusGroupsOf(WindowHandle window) const {
  std::vector<WindowHandle> groups;
  std::unordered_set<WindowHandle> seen;
  if (!FromHandle(window)) return groups;
  groups.push_back(window);
  seen.insert(window);
  // Breadth-first walk over a list that grows while it is scanned, hence the index: push_back may
  // invalidate iterators. The seen set drops windows reached by two paths and ends loops made by
  // focus owners.
  for (size_t i = 0; i < groups.size(); ++i) {
    const Window* w = FromHandle(groups[i]);
    for (const Window* next : {w->Parent(), w->FocusOwner()}) {
      if (next && seen.insert(next->Handle()).second) groups.push_back(next->Handle());
    }
  }
  return groups;
}

void WindowSystem::SetFocus(Window* window) {
  WindowHandle target = window ? window->Handle() : 0;
  if (target == focus_) return;
  WindowHandle old = focus_;
  // A window whose GotFocus was never raised, because a newer move cut in, must not get a
  // LostFocus either.
  bool old_announced = focus_announced_;
  focus_ = target;
  focus_announced_ = false;
  // Each move takes a new number. A handler that calls SetFocus with another target raises the
  // counter, and this older call then stops at its next check.
  uint64_t move = ++focus_moves_;
  auto superseded = [&] { return move != focus_moves_; };

  if (Window* w = FromHandle(old); w && old_announced) w->LostFocus();
  if (superseded()) return;

  // Starts from the anchor, not the old focus, which may be destroyed or may never have had its
  // groups entered. Moving from a to b inside form f compares {a, f} with {b, f}: a is left, b is
  // entered and f hears nothing.
  std::vector<WindowHandle> from = FocusGroupsOf(group_anchor_);
  std::vector<WindowHandle> to = FocusGroupsOf(target);
  group_anchor_ = target;
  auto contains = [](const std::vector<WindowHandle>& v, WindowHandle h) {
    return std::find(v.begin(), v.end(), h) != v.end();
  };
  for (WindowHandle h : from) {
    if (contains(to, h)) continue;
    // Looked up again for each handle because an earlier handler may have destroyed the window.
    if (Window* w = FromHandle(h)) w->FocusLeft();
    if (superseded()) return;
  }
  for (auto it = to.rbegin(); it != to.rend(); ++it) {
    if (contains(from, *it)) continue;
    if (Window* w = FromHandle(*it)) w->FocusEntered();
    if (superseded()) return;
  }
  if (Window* w = FromHandle(target)) {
    // Set before the event, so that a GotFocus handler moving the focus on still gets LostFocus
    // raised on this window.
    focus_announced_ = true;
    w->GotFocus();
  }
}

Window* WindowSystem::Focus() const { return FromHandle(focus_); }

bool WindowSystem::LockWindowUpdate(Window& window) {
  if (locked_ != 0) return false;
  locked_ = window.Handle();
  LockChanged();
  return true;
}

void WindowSystem::UnlockWindowUpdate() {
  if (locked_ == 0) return;
  locked_ = 0;
  LockChanged();
}

Window* WindowSystem::LockedWindow() const { return FromHandle(locked_); }

bool WindowSystem::IsPaintSuspended(const Window& window) const {
  const Window* locked = LockedWindow();
  return locked && (locked == &window || window.IsDescendantOf(*locked));
}

void WindowSystem::SetTwipsPerPixel(double x, double y) {
  twips_per_pixel_x_ = x;
  twips_per_pixel_y_ = y;
}

int WindowSystem::TwipsToPixelsX(double twips) const {
  // Under the default rounding mode at 15 twips per pixel, 22.5 twips (1.5 pixels) and 37.5 twips
  // (2.5 pixels) both give 2.
  return static_cast<int>(std::nearbyint(twips / twips_per_pixel_x_));
}

int WindowSystem::TwipsToPixelsY(double twips) const {
  return static_cast<int>(std::nearbyint(twips / twips_per_pixel_y_));
}

uint32_t WindowSystem::TickCount() const {
  if (manual_clock_) return manual_ticks_;
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days. Unsigned
  // subtraction of two counts still gives the right interval across one wrap.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

void WindowSystem::SetTickCount(uint32_t ms) {
  manual_clock_ = true;
  manual_ticks_ = ms;
}

// On the real clock this also switches to the manual one, frozen at the current count plus ms.
void WindowSystem::AdvanceTicks(uint32_t ms) { SetTickCount(TickCount() + ms); }

void WindowSystem::SetPumpTickStep(uint32_t ms) { pump_tick_step_ = ms; }

void WindowSystem::UseRealClock() { manual_clock_ = false; }

void WindowSystem::Post(std::function<void()> action) { pending_.push_back(std::move(action)); }

void WindowSystem::DoEvents() {
  ++pump_runs_;
  if (manual_clock_) manual_ticks_ += pump_tick_step_;
  if (pump_hook_) pump_hook_();
  while (!pending_.empty()) {
    // Taken off the queue before it runs, since the action may post or call DoEvents itself; a
    // nested run would otherwise meet the same action again. An action that reposts itself each
    // time keeps this loop from ending.
    std::function<void()> action = std::move(pending_.front());
    pending_.pop_front();
    action();
  }
}

void WindowSystem::SetPumpHook(std::function<void()> hook) { pump_hook_ = std::move(hook); }

void WindowSystem::Beep() {
  ++beep_count_;
  Beeped();
}

}  // namespace propsheet

#pragma once
// Synchronous multi-handler events: the one notification mechanism of the
// windows, the controls and the grid.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace propsheet {

// An event with any number of handlers, raised synchronously in the order the
// handlers were connected. By-reference arguments are declared as references
// (Event<int&, int>), so a handler's change is visible to the raiser on return.
// Handlers may connect or disconnect others while the event is being raised,
// and may destroy the event.
template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;
  using Token = uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    // The handlers running now stay until the outermost raise returns.
    Frame* outermost = nullptr;
    for (Frame* frame = raising_; frame; frame = frame->outer) {
      frame->destroyed = true;
      outermost = frame;
    }
    if (outermost) outermost->orphans = std::move(slots_);
  }

  Token Connect(Handler handler) {
    Token token = ++last_token_;
    slots_.push_back({token, std::make_unique<Handler>(std::move(handler))});
    return token;
  }
  void Disconnect(Token token) {
    if (!raising_) {
      std::erase_if(slots_, [token](const Slot& s) { return s.token == token; });
      return;
    }
    // A raise may be running the handler: its slot goes once the raise ends.
    for (Slot& s : slots_) {
      if (s.token == token) s.token = kDisconnected;
    }
    disconnectedWhileRaised_ = true;
  }
  bool HasHandlers() const {
    for (const Slot& s : slots_) {
      if (s.token != kDisconnected) return true;
    }
    return false;
  }

  // The handlers connected when it is raised are called while they stay
  // connected. None is copied or counted: the grid raises Updated for every
  // row a fill adds, and a shared handler's count is an atomic operation in
  // a threaded front end (5.4% of BM_QtFillShownBatched/100000 in Raise with
  // the handlers copied, perf).
  void Raise(A... args) const {
    const size_t count = slots_.size();
    if (count == 0) return;
    Frame frame{*this};
    for (size_t i = 0; i < count; ++i) {
      // Slots stay in place while raised; a handler may add more behind.
      const Slot& slot = slots_[i];
      if (slot.token == kDisconnected) continue;
      (*slot.handler)(args...);
      if (frame.destroyed) return;
    }
  }
  void operator()(A... args) const { Raise(args...); }

 private:
  static constexpr Token kDisconnected = 0;
  struct Slot {
    Token token;
    std::unique_ptr<Handler> handler;
  };
  // A raise in progress, innermost first; its end takes out the slots
  // disconnected meanwhile, once no raise is left.
  struct Frame {
    explicit Frame(const Event& raised) : event(raised), outer(raised.raising_) { raised.raising_ = this; }
    ~Frame() {
      if (destroyed) return;
      event.raising_ = outer;
      if (outer || !event.disconnectedWhileRaised_) return;
      event.disconnectedWhileRaised_ = false;
      std::erase_if(event.slots_, [](const Slot& s) { return s.token == kDisconnected; });
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    const Event& event;
    Frame* outer;
    bool destroyed = false;
    std::vector<Slot> orphans;  // the slots of an event destroyed while raised
  };
  mutable std::vector<Slot> slots_;
  Token last_token_ = 0;
  mutable Frame* raising_ = nullptr;
  mutable bool disconnectedWhileRaised_ = false;
};

}  // namespace propsheet

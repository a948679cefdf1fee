#pragma once
// Synchronous multi-handler events: the one notification mechanism of the
// windows, the controls and the grid.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace propsheet {

// An event with any number of handlers, raised synchronously in the order the
// handlers were connected. By-reference arguments are declared as references
// (Event<int&, int>), so a handler's change is visible to the raiser on return.
// Handlers may connect or disconnect others while the event is being raised.
template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;
  using Token = uint64_t;

  Token Connect(Handler handler) {
    Token token = ++last_token_;
    slots_.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }
  void Disconnect(Token token) {
    std::erase_if(slots_, [token](const Slot& s) { return s.token == token; });
  }
  bool HasHandlers() const { return !slots_.empty(); }

  // The handlers connected when it is raised are called while they stay
  // connected. A few are held on the stack for the call: the grid raises
  // Updated for every row a fill adds, and one BM_QtFillShownBatched/10000
  // fill ran 262 M instructions with them copied to the heap, 244 M without
  // (callgrind).
  void Raise(A... args) const {
    const size_t count = slots_.size();
    if (count == 0) return;
    if (count <= kHeldOnStack) {
      std::array<Slot, kHeldOnStack> held;
      std::copy(slots_.begin(), slots_.end(), held.begin());
      CallConnected(held.data(), count, args...);
    } else {
      const std::vector<Slot> held = slots_;
      CallConnected(held.data(), count, args...);
    }
  }
  void operator()(A... args) const { Raise(args...); }

 private:
  struct Slot {
    Token token;
    std::shared_ptr<Handler> handler;
  };
  static constexpr size_t kHeldOnStack = 4;
  // Each handler is held by the caller, so that it may disconnect itself.
  void CallConnected(const Slot* held, size_t count, A... args) const {
    for (size_t i = 0; i < count; ++i) {
      if (IsConnected(held[i].token)) (*held[i].handler)(args...);
    }
  }
  bool IsConnected(Token token) const {
    return std::any_of(slots_.begin(), slots_.end(), [token](const Slot& s) { return s.token == token; });
  }
  std::vector<Slot> slots_;
  Token last_token_ = 0;
};

}  // namespace propsheet

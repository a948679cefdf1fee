#pragma once
// Synchronous multi-handler events: the one notification mechanism of the
// windows, the controls and the grid.
#include <algorithm>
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

  void Raise(A... args) const {
    std::vector<Slot> snapshot = slots_;
    for (const Slot& slot : snapshot) {
      if (IsConnected(slot.token)) (*slot.handler)(args...);
    }
  }
  void operator()(A... args) const { Raise(args...); }

 private:
  struct Slot {
    Token token;
    std::shared_ptr<Handler> handler;
  };
  bool IsConnected(Token token) const {
    return std::any_of(slots_.begin(), slots_.end(), [token](const Slot& s) { return s.token == token; });
  }
  std::vector<Slot> slots_;
  Token last_token_ = 0;
};

}  // namespace propsheet

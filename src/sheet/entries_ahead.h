#pragma once
// A walk over a list of model objects that asks for the memory of the object
// a few entries on: the objects lie wherever they were allocated, and a pass
// over a large sheet otherwise waits for each one in turn:
// BM_SheetRebuild/100000 13.5 ms with it, 24.4 ms without (medians of six).
#include <cstdint>

namespace propsheet {

template <class List>
class EntriesAhead {
 public:
  explicit EntriesAhead(const List& list) : list_(list), ahead_(list.begin()) {
    for (int i = 0; i < kDistance; ++i) Step();
  }
  // Once for each entry the walk visits.
  void Step() {
    if (ahead_ == list_.end()) return;
    // Every cache line the object spans, from the one its first byte is in.
    const auto first = reinterpret_cast<uintptr_t>(ahead_->get()) & ~uintptr_t{kLine - 1};
    const uintptr_t last = reinterpret_cast<uintptr_t>(ahead_->get()) + sizeof(*ahead_->get()) - 1;
    for (uintptr_t line = first; line <= last; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
    ++ahead_;
  }

 private:
  static constexpr int kDistance = 16;
  static constexpr uintptr_t kLine = 64;

  const List& list_;
  decltype(list_.begin()) ahead_;
};

}  // namespace propsheet

#pragma once
// Where a list kept in caption order files a new entry: the first position
// whose caption sorts after the new one. A list known to be in order searches
// by halves; any caption change anywhere (counted per entry class) or an
// out-of-order append makes it scan once, which also tells whether it is in
// order again.
#include <cstdint>
#include <string>

#include "platform/keyed_collection.h"

namespace propsheet {

class CaptionOrder {
 public:
  explicit CaptionOrder(const uint64_t& captionChanges)
      : changes_(&captionChanges), seen_(captionChanges) {}

  bool KnownInOrder() const { return inOrder_ && seen_ == *changes_; }
  void MarkInOrder() {
    inOrder_ = true;
    seen_ = *changes_;
  }
  void MarkOutOfOrder() { inOrder_ = false; }

  // `captionOf(item)` gives an entry's caption; `compare(a, b)` orders two
  // captions (<0, 0, >0). Returns a 1-based position in 1..Count()+1.
  template <class T, class CaptionOf, class Compare>
  int32_t FilingPosition(const KeyedCollection<T>& list, const std::string& caption,
                         CaptionOf captionOf, Compare compare) {
    const int32_t count = list.Count();
    if (KnownInOrder()) {
      int32_t lo = 0, hi = count;  // answer in [lo, hi], 0-based
      while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (compare(captionOf(list.At(mid + 1)), caption) > 0)
          hi = mid;
        else
          lo = mid + 1;
      }
      return lo + 1;
    }
    int32_t found = 0;
    bool inOrder = true;
    const std::string* previous = nullptr;
    for (int32_t i = 1; i <= count; ++i) {
      const std::string& current = captionOf(list.At(i));
      if (!found && compare(current, caption) > 0) found = i;
      if (previous && inOrder && compare(*previous, current) > 0) inOrder = false;
      previous = &current;
    }
    if (inOrder) MarkInOrder();
    return found ? found : count + 1;
  }

 private:
  const uint64_t* changes_;
  uint64_t seen_ = 0;
  bool inOrder_ = true;
};

}  // namespace propsheet

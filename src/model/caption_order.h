#pragma once
// Where a list kept in caption order files a new entry: the first position
// whose caption sorts after the new one. A list known to be in order searches
// by halves; any caption change anywhere (counted per entry class), an
// out-of-order append or a switch to another collation makes it scan once,
// which also tells whether it is in order again.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/keyed_collection.h"

namespace propsheet {

// `Key` is the sort key kept of the last entry: assignable from the keys
// FilingPosition is given, and comparable by its `compare`.
template <class Key>
class CaptionOrder {
 public:
  explicit CaptionOrder(const uint64_t& captionChanges)
      : changes_(&captionChanges), seen_(captionChanges) {}

  bool KnownInOrder() const { return inOrder_ && seen_ == *changes_; }
  void MarkInOrder() {
    inOrder_ = true;
    seen_ = *changes_;
    lastKeyCount_ = 0;  // the list was re-sorted or emptied
  }
  void MarkOutOfOrder() {
    inOrder_ = false;
    lastKeyCount_ = 0;
  }
  // Names the collation the next search compares in; an order found under
  // another one proves nothing.
  void UseCollation(std::string_view name) {
    if (name == collation_) return;
    collation_ = name;
    MarkOutOfOrder();
  }

  // `keyOf(item)` gives an entry's sort key (its caption, or a form of it);
  // `compare(a, b)` orders two keys (<0, 0, >0). Returns a 1-based position in
  // 1..Count()+1.
  template <class T, class NewKey, class KeyOf, class Compare>
  int32_t FilingPosition(const KeyedCollection<T>& list, const NewKey& key, KeyOf keyOf,
                         Compare compare) {
    const int32_t count = list.Count();
    const bool lastKnown = count > 0 && lastKeyCount_ == count;
    lastKeyCount_ = 0;  // known again only when this key goes to the end
    if (KnownInOrder()) {
      // Hosts mostly add in caption order: a key that sorts at or after the
      // last entry goes to the end after one comparison.
      if (count == 0 || (lastKnown ? compare(lastKey_, key) : compare(keyOf(list.At(count)), key)) <= 0)
        return AtEnd(count, key);
      int32_t lo = 0, hi = count - 1;  // 0-based answer within [lo, hi]
      while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (compare(keyOf(list.At(mid + 1)), key) > 0)
          hi = mid;
        else
          lo = mid + 1;
      }
      return lo + 1;
    }
    int32_t found = 0;
    bool inOrder = true;
    Key previous{};
    for (int32_t i = 1; i <= count; ++i) {
      Key current = keyOf(list.At(i));
      if (!found && compare(current, key) > 0) found = i;
      if (i > 1 && inOrder && compare(previous, current) > 0) inOrder = false;
      previous = std::move(current);
    }
    if (inOrder) MarkInOrder();
    if (found) return found;
    return inOrder ? AtEnd(count, key) : count + 1;
  }

 private:
  // Remembers the key of an entry filed at the end, so that adding in order
  // makes one key per entry instead of two. It stands for the last entry
  // while the count is the one it would make: insertions come through here,
  // a removal shows in the count, and anything else that moves entries marks
  // the order anew.
  template <class NewKey>
  int32_t AtEnd(int32_t count, const NewKey& key) {
    lastKey_ = key;  // into the last key's own buffer: no allocation once it is long enough
    lastKeyCount_ = count + 1;
    return count + 1;
  }

  const uint64_t* changes_;
  uint64_t seen_ = 0;
  bool inOrder_ = true;
  std::string collation_;
  Key lastKey_{};
  int32_t lastKeyCount_ = 0;  // 0: no key remembered
};

}  // namespace propsheet

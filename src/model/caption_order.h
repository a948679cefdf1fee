#pragma once
// Where a list kept in caption order files a new entry: the first position
// whose caption sorts after the new one. A list known to be in order searches
// by halves; a caption change of an entry (a count the list is given), an
// out-of-order append or a switch to another collation makes it scan once,
// which also tells whether it is in order again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace propsheet {

// `Key` is the sort key kept of the last entry: assignable from the keys
// FilingPosition is given and from those `keyAt` gives (and then holding its
// own copy of the text), and comparable by its `compare`.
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
    nearCount_ = 0;
  }
  void MarkOutOfOrder() {
    inOrder_ = false;
    lastKeyCount_ = 0;
    nearCount_ = 0;
  }
  // Names the collation the next search compares in; an order found under
  // another one proves nothing.
  void UseCollation(std::string_view name) {
    if (name == collation_) return;
    collation_ = name;
    MarkOutOfOrder();
  }

  // For a list of `count` entries: `keyAt(i)` gives the sort key of the
  // entry at 1-based position i (its caption, or a form of it); `compare(a,
  // b)` orders two keys (<0, 0, >0). Returns a 1-based position in
  // 1..count+1.
  template <class NewKey, class KeyAt, class Compare>
  int32_t FilingPosition(int32_t count, const NewKey& key, KeyAt keyAt, Compare compare) {
    const bool lastKnown = count > 0 && lastKeyCount_ == count;
    const bool nearKnown = count > 0 && nearCount_ == count;
    lastKeyCount_ = 0;  // known again once this key is filed
    nearCount_ = 0;
    if (KnownInOrder()) {
      if (count == 0) return AtEnd(count, key);
      // Filed inside the list, ahead of the last entry, which stays last.
      const auto filedInside = [&](int32_t position) {
        if (lastKnown) lastKeyCount_ = count + 1;
        lastFiled_ = position;
        filedKey_ = key;
        nearCount_ = count + 1;
        return position;
      };
      if (nearKnown && FilesNextToLastFiled(key, keyAt, compare)) return filedInside(lastFiled_ + 1);
      // Hosts mostly add in caption order: a key that sorts at or after the
      // last entry goes to the end after one comparison.
      if (!lastKnown) lastKey_ = keyAt(count);
      if (compare(lastKey_, key) <= 0) return AtEnd(count, key);
      lastKeyCount_ = count + 1;
      nextKnown_ = false;
      return filedInside(Gallop(count, [&](int32_t i) { return compare(keyAt(i), key) > 0; }));
    }
    int32_t found = 0;
    bool inOrder = true;
    Key previous{};
    for (int32_t i = 1; i <= count; ++i) {
      Key current = keyAt(i);
      if (!found && compare(current, key) > 0) found = i;
      if (i > 1 && inOrder && compare(previous, current) > 0) inOrder = false;
      previous = std::move(current);
    }
    if (inOrder) MarkInOrder();
    if (found) return found;
    return inOrder ? AtEnd(count, key) : count + 1;
  }

 private:
  // The first position in 1..count whose entry sorts after the new key
  // (`after(i)`), or count + 1, found from the last position filed outward
  // by a few doubling steps and then by halves: hosts that add out of order
  // still mostly file near the last one, among entries just read, and any
  // order costs O(log n) comparisons. Past kGallopSteps the rest of that
  // side is halved at once, so that a far position costs log n comparisons
  // and a few, not twice log n (BM_AddRandomOneCategory/100000: 7,046
  // instructions an add, 8,834 doubling all the way).
  static constexpr int32_t kGallopSteps = 16;
  template <class After>
  int32_t Gallop(int32_t count, After after) const {
    const int32_t from = std::clamp(lastFiled_, 1, count);
    // after(lo) is false (or lo is 0), after(hi) is true (or hi is count + 1).
    int32_t lo, hi;
    if (after(from)) {
      hi = from;
      for (int32_t step = 1;; step *= 2) {
        lo = std::max(from - step, 0);
        if (lo == 0 || !after(lo)) break;
        hi = lo;
        if (step == kGallopSteps) {
          lo = 0;
          break;
        }
      }
    } else {
      lo = from;
      for (int32_t step = 1;; step *= 2) {
        hi = std::min(from + step, count + 1);
        if (hi == count + 1 || after(hi)) break;
        lo = hi;
        if (step == kGallopSteps) {
          hi = count + 1;
          break;
        }
      }
    }
    while (hi - lo > 1) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (after(mid)) hi = mid;
      else lo = mid;
    }
    return hi;
  }

  // Remembers the key of the last entry, so that adding in order makes one
  // key per entry instead of two (BM_AddAscending/10000: 2,061 instructions
  // an add with it, 2,277 without), and adding ahead of it one less. It
  // stands for the last entry while the count is the one the add would make:
  // insertions come through here, a removal shows in the count, and anything
  // else that moves entries marks the order anew.
  template <class NewKey>
  int32_t AtEnd(int32_t count, const NewKey& key) {
    lastKey_ = key;  // into the last key's own buffer: no allocation once it is long enough
    lastKeyCount_ = count + 1;
    return count + 1;
  }

  // Whether the key goes right after the entry filed last inside the list
  // (at lastFiled_, its key filedKey_), asked before the last entry: hosts
  // that add out of order mostly add in runs that go up, and those file one
  // after the other, each before the same next entry, after two comparisons
  // and no key read (BM_AddRoundRobin/100000: 2,258 instructions an Add
  // asking this first, 2,321 asking after the last entry). Reads the next entry's
  // key only the first time. Appending forgets them: a host that goes on
  // appending pays the two comparisons once.
  template <class NewKey, class KeyAt, class Compare>
  bool FilesNextToLastFiled(const NewKey& key, KeyAt& keyAt, Compare& compare) {
    if (compare(filedKey_, key) > 0) return false;
    if (!nextKnown_) {
      nextKey_ = keyAt(lastFiled_ + 1);  // there is one: filing inside the list never files last
      nextKnown_ = true;
    }
    return compare(nextKey_, key) > 0;
  }

  const uint64_t* changes_;
  uint64_t seen_ = 0;
  bool inOrder_ = true;
  std::string collation_;
  Key lastKey_{};
  int32_t lastKeyCount_ = 0;  // 0: no key remembered
  int32_t lastFiled_ = 1;     // where the last search inside the list ended
  // The keys of the entry at lastFiled_ and of the one after it (once read),
  // while the count is nearCount_: the same rule as for the last key.
  Key filedKey_{};
  Key nextKey_{};
  bool nextKnown_ = false;
  int32_t nearCount_ = 0;  // 0: not known
};

}  // namespace propsheet

#pragma once
// PropertyHandles: the handle of every property added to the sheet since the
// last clear, in order of addition, keyed by its caption at the time.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/keyed_collection.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct TPropertySheet::PropertyIndex {
  KeyedCollection<uint32_t> entries;

  int32_t Count() const { return entries.Count(); }
  void Clear() { entries.Clear(); }
  // The handle at a position or under a caption; 0 when there is none.
  uint32_t Lookup(const Variant& index) const {
    try {
      return entries.Item(index);
    } catch (const Error&) {
      return 0;
    }
  }
  // Files a handle under its caption. A caption held by an entry that no
  // longer shows a live property is taken over: the old entry keeps its
  // position without a key, so numbers still count additions.
  void File(uint32_t handle, const std::string& caption, const std::function<bool(uint32_t)>& isLive) {
    if (const uint32_t* held = entries.Find(caption); held && !isLive(*held)) {
      const uint32_t stale = *held;
      for (int32_t i = 1; i <= entries.Count(); ++i) {
        if (entries.At(i) == stale) {
          entries.RemoveAt(i);
          entries.Insert(i, stale);
          break;
        }
      }
    }
    entries.Add(handle, caption);
  }
};

}  // namespace propsheet

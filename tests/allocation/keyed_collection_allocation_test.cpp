// What a keyed collection is left with when an allocation fails under it.
// Its own program: it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "allocation/failing_allocations.h"
#include "platform/base/keyed_collection.h"

namespace propsheet {
namespace {

using Names = KeyedCollection<std::string>;

// An allocation that fails while a key is filed (the index grows) or while
// an entry is removed (the key block is packed) leaves every other entry
// found under its key: an insert that fails changes nothing, and a removal
// has happened whenever it returns.
TEST(KeyedCollection, AFailedAllocationLosesNoKey) {
  const auto keyOf = [](int i) { return "a key longer than short texts " + std::to_string(i); };
  const auto allFound = [&](const Names& names, const std::vector<int>& items) {
    if (names.Count() != static_cast<int32_t>(items.size())) return false;
    for (int i : items) {
      const std::string* found = names.Find(keyOf(i));
      if (!found || *found != std::to_string(i)) return false;
    }
    return true;
  };
  for (long allowed = 0; allowed < 8; ++allowed) {
    Names names;
    std::vector<int> items;
    items.reserve(5);  // so that only the collection allocates below
    for (int i = 0; i < 4; ++i) {
      names.Add(std::to_string(i), keyOf(i));
      items.push_back(i);
    }
    propsheet::testing::FailAllocationAfter(allowed);
    try {
      names.Add("4", keyOf(4));  // the fifth key grows the index
      items.push_back(4);
    } catch (const std::bad_alloc&) {
    }
    propsheet::testing::FailAllocationAfter(-1);
    EXPECT_TRUE(allFound(names, items)) << "failing after " << allowed;

    // The third removal packs the keys of the removed ones away.
    for (int removal = 0; removal < 3; ++removal) {
      if (removal == 2) propsheet::testing::FailAllocationAfter(allowed);
      try {
        EXPECT_EQ(names.RemoveAt(1), std::to_string(items.front()));
        items.erase(items.begin());
      } catch (const std::bad_alloc&) {
      }
      propsheet::testing::FailAllocationAfter(-1);
      EXPECT_TRUE(allFound(names, items)) << "removal " << removal << ", failing after " << allowed;
    }
  }
}

// A copy assigned over a list either takes the whole copy or, when memory
// runs out, leaves the list as it was: never entries of one with the key
// index of the other.
TEST(KeyedCollection, AFailedCopyLeavesTheListWhole) {
  const auto listOf = [](const std::string& prefix, int count) {
    Names names;
    for (int i = 0; i < count; ++i) names.Add(prefix + std::to_string(i), prefix + " with a long key " + std::to_string(i));
    return names;
  };
  const auto whole = [](const Names& names, const std::string& prefix, int count) {
    if (names.Count() != count) return false;
    for (int i = 0; i < count; ++i) {
      const std::string* found = names.Find(prefix + " with a long key " + std::to_string(i));
      if (!found || *found != prefix + std::to_string(i) || names.At(i + 1) != *found) return false;
    }
    return true;
  };
  const Names source = listOf("new", 6);
  for (long allowed = 0; allowed < 8; ++allowed) {
    Names target = listOf("old", 3);
    propsheet::testing::FailAllocationAfter(allowed);
    try {
      target = source;
    } catch (const std::bad_alloc&) {
    }
    propsheet::testing::FailAllocationAfter(-1);
    EXPECT_TRUE(whole(target, "new", 6) || whole(target, "old", 3)) << "failing after " << allowed;
  }
}

}  // namespace
}  // namespace propsheet

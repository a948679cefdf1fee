/*
 * Exercises a list whose entries are reached by one-based position or by an optional key that
 * ignores case. Small tests cover lookup, refused calls, removal, sorting, copying and removal
 * during iteration. The last one runs thousands of random steps against a plain vector, because
 * inserts, removals and sorts shift positions that the keys must follow.
 */
#include "platform/base/keyed_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "error_number.h"
#include "platform/base/errors.h"
#include "platform/values/variant.h"

namespace propsheet {
namespace {

using Names = KeyedCollection<std::string>;

// Reads through the collection's own iterators, so each comparison of contents also checks the
// iteration order.
std::vector<std::string> Items(const Names& names) {
  std::vector<std::string> out;
  for (const std::string& s : names) out.push_back(s);
  return out;
}

TEST(KeyedCollection, InsertsBeforePositionsAndFindsKeysWithoutRegardToCase) {
  Names names;
  names.Add("b", "Bee");
  // Insert places the item before the given position, and Count() + 1 appends. The list grows from
  // b to a b, then position 3 appends d, and position 3 again puts c before d.
  names.Insert(1, "a", "Ay");
  names.Insert(3, "d");
  names.Insert(3, "c", "Straße");
  EXPECT_EQ(Items(names), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(names.At(2), "b");
  EXPECT_EQ(names.ByKey("BEE"), "b");
  // Folding turns ß into ss, so both spellings give the key "strasse".
  EXPECT_EQ(names.ByKey("straSSE"), "c");
  // A number in the Variant is taken as a position, whatever its numeric type, and text as a key.
  EXPECT_EQ(names.Item(Variant(int16_t{1})), "a");
  EXPECT_EQ(names.Item(Variant(3.0)), "c");
  EXPECT_EQ(names.Item(Variant("ay")), "a");
  EXPECT_EQ(names.Find(""), nullptr) << "an unkeyed entry has no key to find";
}

TEST(KeyedCollection, RefusalsLeaveTheListUnchanged) {
  Names names;
  names.Add("a", "A");
  names.Add("b");
  struct Case {
    const char* what;
    std::function<void()> action;
    int error;
  };
  // With two items, position 3 is past the end for At but would still do for Insert, hence the 4
  // there. "b" is a missing key because it is an item added without one, and "a" is in use because
  // it folds like "A".
  const std::vector<Case> cases = {
      {"position 0", [&] { names.At(0); }, kErrSubscriptOutOfRange},
      {"past the end", [&] { names.At(3); }, kErrSubscriptOutOfRange},
      {"insert past the end", [&] { names.Insert(4, "x"); }, kErrSubscriptOutOfRange},
      {"missing key", [&] { names.ByKey("b"); }, kErrInvalidCall},
      {"empty key", [&] { names.Item(Variant("")); }, kErrInvalidCall},
      {"key in use", [&] { names.Insert(1, "x", "a"); }, kErrKeyInUse},
      {"Empty index", [&] { names.Item(Variant()); }, kErrInvalidCall},
      {"remove missing key", [&] { names.RemoveKey("zz"); }, kErrInvalidCall},
      {"remove position 5", [&] { names.RemoveAt(5); }, kErrSubscriptOutOfRange},
  };
  // The cases share one list, so a refused call that changed it would show at once in the contents
  // check.
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberOf(c.action), c.error) << c.what;
    EXPECT_EQ(Items(names), (std::vector<std::string>{"a", "b"})) << c.what;
  }
  EXPECT_EQ(names.ByKey("A"), "a");
}

TEST(KeyedCollection, RemovingFreesTheKeyAndKeepsTheOthers) {
  Names names;
  names.Add("a", "k1");
  names.Add("b", "k2");
  names.Add("c", "k3");
  EXPECT_EQ(names.RemoveKey("K2"), "b");
  // The number is a position. Removing b has left a at 1 and c at 2, so this takes a, and c moves
  // down to 1 with its key still leading to it.
  EXPECT_EQ(names.Remove(Variant(int32_t{1})), "a");
  EXPECT_FALSE(names.ContainsKey("k1"));
  EXPECT_EQ(names.ByKey("k3"), "c");
  names.Add("b2", "k2");  // the key is free again
  EXPECT_EQ(Items(names), (std::vector<std::string>{"c", "b2"}));
  names.Clear();
  EXPECT_EQ(names.Count(), 0);
  EXPECT_FALSE(names.ContainsKey("k3"));
}

TEST(KeyedCollection, StableSortKeepsKeysWithTheirEntries) {
  Names names;
  names.Add("b1", "x");
  names.Add("a", "y");
  names.Add("b2", "z");
  // Compares first letters only, which makes b1 and b2 equal. They must then keep the order they
  // were added in.
  names.StableSort([](const std::string& l, const std::string& r) { return l[0] < r[0]; });
  EXPECT_EQ(Items(names), (std::vector<std::string>{"a", "b1", "b2"}));
  EXPECT_EQ(names.ByKey("x"), "b1");
  EXPECT_EQ(names.ByKey("y"), "a");
  EXPECT_EQ(names.RemoveKey("z"), "b2");
}

TEST(KeyedCollection, CopiesAreIndependent) {
  Names names;
  names.Add("a", "k");
  Names copy = names;
  copy.RemoveKey("k");
  // The key was freed in the copy only. If the two shared their key index, one of the lookups
  // below would give the wrong item.
  copy.Add("other", "k");
  EXPECT_EQ(names.ByKey("k"), "a");
  EXPECT_EQ(copy.ByKey("k"), "other");
  Names moved = std::move(copy);
  EXPECT_EQ(moved.ByKey("K"), "other");
}

TEST(KeyedCollection, IterationSurvivesRemovalUnderIt) {
  Names names;
  for (const char* s : {"a", "b", "c", "d"}) names.Add(s);
  std::vector<std::string> seen;
  for (const std::string& s : names) {
    seen.push_back(s);
    // Takes the last item away at each step: a is seen and d goes, b is seen and c goes. Two items
    // are then left, both already visited, so the loop must end there.
    if (names.Count() > 1) names.RemoveAt(names.Count());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

// Inserts in the middle, removals, sorts and growth move entries under the
// key index: after every step each key still finds its own entry.
TEST(KeyedCollection, KeysFollowTheirEntriesThroughInsertsAndRemovals) {
  Names names;
  std::vector<std::string> expected;  // items in order; an item's key is "K" + item
  uint32_t seed = 12345;
  // A fixed seed makes every run take the same steps. The low bits of such a generator repeat
  // quickly, so the upper sixteen are used.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 1000u; };
  for (int step = 0; step < 3000; ++step) {
    // Once there are items, about one step in three removes, so the list keeps growing while
    // entries leave from all over it.
    const bool remove = !expected.empty() && next() % 3 == 0;
    if (step % 500 == 499) {
      names.StableSort(std::less<std::string>());
      std::stable_sort(expected.begin(), expected.end());
    } else if (remove) {
      const size_t at = next() % expected.size();
      if (next() % 2) {
        // Items are filed under "K" and removed under "k", so this path also relies on case
        // folding.
        EXPECT_EQ(names.RemoveKey("k" + expected[at]), expected[at]);
      } else {
        EXPECT_EQ(names.RemoveAt(static_cast<int32_t>(at) + 1), expected[at]);
      }
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      // The step number makes each item and its key unique, so Insert never meets a key in use.
      const std::string item = std::to_string(step);
      const size_t at = next() % (expected.size() + 1);
      names.Insert(static_cast<int32_t>(at) + 1, item, "K" + item);
      expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), item);
    }
    // Comparing everything costs time in proportion to the list, so it is done every hundred steps
    // and then at each of the last 99.
    if (step % 100 == 0 || step > 2900) {
      ASSERT_EQ(Items(names), expected) << "step " << step;
      for (const std::string& item : expected) ASSERT_EQ(names.ByKey("k" + item), item) << "step " << step;
    }
  }
  EXPECT_FALSE(names.ContainsKey("K-1"));
}

}  // namespace
}  // namespace propsheet

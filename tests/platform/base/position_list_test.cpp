/*
 * Compares PositionList, a list of numbers kept in blocks, with a plain vector that receives the
 * same changes. ExpectSame reads the list in each way it offers, through At, a Cursor and Values,
 * and wants the same answer from all. One test drives it through several patterns of inserts and
 * removals, the others cover whole-list operations and a cursor held across changes. Sizes are
 * given in terms of kBlockSize so that the lists run past one block whatever its value.
 */
#include "platform/base/position_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace propsheet {
namespace {

// Looks each position up from scratch, whereas the cursor below walks on from the place it has
// reached.
std::vector<uint32_t> ReadByAt(const PositionList& list) {
  std::vector<uint32_t> values;
  for (uint32_t i = 0; i < list.Size(); ++i) values.push_back(list.At(i));
  return values;
}

std::vector<uint32_t> ReadByCursor(const PositionList& list, uint32_t from = 0) {
  std::vector<uint32_t> values;
  for (PositionList::Cursor at(list, from); !at.AtEnd(); at.Next()) values.push_back(at.Value());
  return values;
}

// Every way of reading the list gives what a plain vector given the same
// inserts and removals holds.
void ExpectSame(const PositionList& list, const std::vector<uint32_t>& expected, const std::string& step) {
  ASSERT_EQ(list.Size(), expected.size()) << step;
  EXPECT_EQ(ReadByAt(list), expected) << step;
  EXPECT_EQ(ReadByCursor(list), expected) << step;
  EXPECT_EQ(list.Values(), expected) << step;
  // Starting halfway checks that a cursor can find its first place inside the list, not only at
  // the front. In an empty list the middle is 0, which gives a cursor already at its end.
  const uint32_t middle = list.Size() / 2;
  EXPECT_EQ(ReadByCursor(list, middle), std::vector<uint32_t>(expected.begin() + middle, expected.end())) << step;
}

// Orders of inserts that fill blocks from the front, the back, one place in
// the middle and at random, and then removals that thin and empty blocks.
TEST(PositionList, MatchesAPlainVectorThroughInsertsAndRemovals) {
  // More values than five blocks can hold, and not a whole number of blocks, so a partly filled
  // one is covered too.
  const uint32_t n = PositionList::kBlockSize * 5 + 7;
  struct Case {
    const char* name;
    // Gives the place for the next insert, from 0 up to and including size, where size itself
    // appends. removeAt must stay below size, so it may be called only while the list has items.
    uint32_t (*insertAt)(uint32_t size, uint32_t step, uint32_t random);
    uint32_t (*removeAt)(uint32_t size, uint32_t random);
  };
  const Case cases[] = {
      {"appends, removals from the front", [](uint32_t size, uint32_t, uint32_t) { return size; },
       [](uint32_t, uint32_t) { return 0u; }},
      {"at the front, removals from the back", [](uint32_t, uint32_t, uint32_t) { return 0u; },
       [](uint32_t size, uint32_t) { return size - 1; }},
      {"before the same place, removals in the middle",
       [](uint32_t size, uint32_t, uint32_t) { return size < 3 ? size : 3; },
       [](uint32_t size, uint32_t) { return size / 2; }},
      {"round robin over ten runs", [](uint32_t size, uint32_t step, uint32_t) { return size * (step % 10) / 10; },
       [](uint32_t size, uint32_t random) { return random % size; }},
      {"at random", [](uint32_t size, uint32_t, uint32_t random) { return random % (size + 1); },
       [](uint32_t size, uint32_t random) { return random % size; }},
  };
  for (const Case& c : cases) {
    PositionList list;
    std::vector<uint32_t> expected;
    uint32_t seed = 7;
    // The fixed seed is set again for each case, so a failure repeats in the same way and does not
    // depend on the cases before it.
    const auto random = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (uint32_t step = 0; step < n; ++step) {
      const uint32_t at = c.insertAt(list.Size(), step, random());
      list.Insert(at, step);
      expected.insert(expected.begin() + at, step);
    }
    ExpectSame(list, expected, std::string(c.name) + ": filled");
    // Removals and inserts mixed, then all removed.
    for (uint32_t step = 0; step < n / 2; ++step) {
      // Two steps in three only remove and the third also puts a value back, so about two thirds
      // of the n values remain after this loop.
      const uint32_t at = c.removeAt(list.Size(), random());
      list.Erase(at);
      expected.erase(expected.begin() + at);
      if (step % 3 == 0) {
        const uint32_t to = random() % (list.Size() + 1);
        // The filling used 0 to n - 1, so n + step is new. Values have to stay unique for the
        // PositionOf check below, which expects one particular place.
        list.Insert(to, n + step);
        expected.insert(expected.begin() + to, n + step);
      }
    }
    ExpectSame(list, expected, std::string(c.name) + ": thinned");
    EXPECT_EQ(list.PositionOf(expected[expected.size() / 3]), expected.size() / 3) << c.name;
    // UINT32_MAX is not among the values inserted, and Size() is the answer for a value that is
    // absent.
    EXPECT_EQ(list.PositionOf(UINT32_MAX), list.Size()) << c.name;
    while (!list.Empty()) {
      const uint32_t at = c.removeAt(list.Size(), random());
      list.Erase(at);
      expected.erase(expected.begin() + at);
    }
    ExpectSame(list, expected, std::string(c.name) + ": emptied");
    // A list that has given up all its items must take new ones as a fresh list does.
    list.Insert(0, 42);
    ExpectSame(list, {42}, std::string(c.name) + ": used again");
  }
}

TEST(PositionList, AssignCopyAndMoveGiveWholeLists) {
  std::vector<uint32_t> values;
  for (uint32_t i = 0; i < PositionList::kBlockSize * 2 + 1; ++i) values.push_back(i * 3);
  PositionList list;
  // Assign has to replace this value, not add to it.
  list.Insert(0, 99);
  list.Assign(values);
  ExpectSame(list, values, "assigned");
  PositionList copy = list;
  copy.Erase(0);
  ExpectSame(list, values, "original after the copy changed");
  PositionList moved = std::move(copy);
  EXPECT_TRUE(copy.Empty());  // NOLINT(bugprone-use-after-move): a list moved from is empty
  // One less than values, because the copy lost its first item before it was moved.
  EXPECT_EQ(moved.Size(), values.size() - 1);
  list.Clear();
  ExpectSame(list, {}, "cleared");
}

// A cursor held while the list changes reads what is then at its position,
// and ends at the new size.
TEST(PositionList, ACursorFollowsItsPositionThroughChanges) {
  PositionList list;
  for (uint32_t i = 0; i < PositionList::kBlockSize + 10; ++i) list.Insert(i, i);
  // Starts one place before the end of the first block's worth of items, so that Next has to step
  // beyond it.
  PositionList::Cursor at(list, PositionList::kBlockSize - 1);
  EXPECT_EQ(at.Value(), PositionList::kBlockSize - 1);
  list.Insert(0, 1000);  // everything moves one on
  // After the insert, position p holds p - 1. The cursor stays at kBlockSize - 1 and therefore
  // reads kBlockSize - 2.
  EXPECT_EQ(at.Value(), PositionList::kBlockSize - 2);
  at.Next();
  EXPECT_EQ(at.Value(), PositionList::kBlockSize - 1);
  while (list.Size() > at.Position() + 1) list.Erase(list.Size() - 1);
  // The cursor stood on the last item that was left, so this step takes it to a position equal to
  // the new size.
  at.Next();
  EXPECT_TRUE(at.AtEnd());
  // The 7 lands at exactly the position where the cursor stopped. AtEnd must therefore compare
  // with the current size each time and not remember that the end was reached.
  list.Insert(list.Size(), 7);  // the list grows back under an ended cursor
  ASSERT_FALSE(at.AtEnd());
  EXPECT_EQ(at.Value(), 7u);
}

}  // namespace
}  // namespace propsheet

#include "model/slot_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace propsheet {
namespace {

// Objects of an odd size, each knowing its own number: a slot shared by two
// live objects, or handed out over its block's end, shows as a changed
// number.
struct Numbered {
  explicit Numbered(uint32_t n) : number(n) {
    for (auto& byte : padding) byte = static_cast<unsigned char>(n);
  }
  bool Intact() const {
    for (auto byte : padding) {
      if (byte != static_cast<unsigned char>(number)) return false;
    }
    return true;
  }
  uint32_t number;
  unsigned char padding[197];
};

// Enough objects for many blocks, dropped in an interleaved order so that
// blocks become full, open again, empty and are given back, and made again
// into freed slots.
TEST(SlotAllocator, LiveObjectsNeverShareMemoryAsBlocksFillAndEmpty) {
  std::vector<std::shared_ptr<Numbered>> live;
  const auto make = [](uint32_t n) { return std::allocate_shared<Numbered>(SlotAllocator<Numbered>(), n); };
  for (uint32_t n = 0; n < 3000; ++n) live.push_back(make(n));
  for (size_t i = 0; i < live.size(); i += 3) live[i].reset();
  for (size_t i = 0; i < 1000; ++i) live[i].reset();  // whole blocks emptied
  std::weak_ptr<Numbered> watcher = live[2000];
  live[2000].reset();  // its slot stays taken while a weak reference holds it
  for (uint32_t n = 3000; n < 5000; ++n) live.push_back(make(n));
  EXPECT_TRUE(watcher.expired());

  uint32_t expected = 0, kept = 0;
  for (size_t i = 0; i < live.size(); ++i, ++expected) {
    if (!live[i]) continue;
    ++kept;
    EXPECT_EQ(live[i]->number, expected);
    EXPECT_TRUE(live[i]->Intact()) << live[i]->number;
  }
  EXPECT_EQ(kept, 3000u - 1000u - 666u - 1u + 2000u);  // made, every third, the rest of the first 1000, one
  live.clear();
  EXPECT_EQ(make(7)->number, 7u) << "slots are handed out again after every block emptied";
}

}  // namespace
}  // namespace propsheet

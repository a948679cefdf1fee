#include "model/caption_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace propsheet::testing {
namespace {

// Steps on a list kept in order: an add of a key, or a removal at a
// 0-based position (as the list's own Remove does, without the order).
struct Step {
  std::string key;
  int32_t removeAt = -1;
};

std::vector<Step> Adds(const std::vector<std::string>& keys) {
  std::vector<Step> steps;
  for (const std::string& key : keys) steps.push_back({key});
  return steps;
}

std::vector<std::string> Numbered(const std::string& prefix, std::vector<int> numbers) {
  std::vector<std::string> keys;
  for (int n : numbers) keys.push_back(prefix + std::to_string(n));
  return keys;
}

// Every filing position is the one a plain search of a sorted vector gives:
// the first entry that sorts after the key, so equal keys keep the order of
// their adds.
TEST(CaptionOrderTest, FilesWhereTheFirstLaterEntryIsForAnyOrderOfAdds) {
  std::vector<int> roundRobin, shuffled;
  for (int i = 0; i < 2000; i += 10) roundRobin.push_back(i);  // "p100" between "p10" and "p20"
  for (int i = 0; i < 500; ++i) shuffled.push_back(i);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<Step> withRemovals = Adds(Numbered("p", roundRobin));
  // Removals right after the last filing, before it and at the end, each
  // followed by adds next to where the filing was.
  withRemovals.insert(withRemovals.begin() + 150, {{"p1495"}, {"", 40}, {"p1496"}, {"p1497"}});
  withRemovals.insert(withRemovals.begin() + 120, {{"", 0}, {"p1195"}, {"", 3}, {"p1196"}});
  withRemovals.push_back({"", 50});
  withRemovals.push_back({"p19905"});
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"round robin", Adds(Numbered("p", roundRobin))},
      {"random", Adds(Numbered("k", shuffled))},
      {"descending", Adds({"e", "d", "c", "b", "a"})},
      {"runs that go up, each starting lower",
       Adds({"m", "n", "o", "p", "b", "c", "d", "e", "f", "g", "h", "i", "a", "z", "j", "k"})},
      {"equal keys next to the last filed and to the next entry",
       Adds({"b", "d", "f", "c", "c", "d", "c", "d", "e", "e", "b", "f", "f"})},
      {"removals between adds", withRemovals},
  };
  for (const auto& c : cases) {
    uint64_t changes = 0;
    CaptionOrder<std::string> order(changes);
    std::vector<std::string> list;
    const auto keyAt = [&](int32_t i) -> const std::string& { return list.at(static_cast<size_t>(i - 1)); };
    const auto compare = [](const std::string& a, const std::string& b) { return a.compare(b); };
    int step = 0;
    for (const Step& s : c.steps) {
      ++step;
      if (s.removeAt >= 0) {
        list.erase(list.begin() + s.removeAt);
        continue;
      }
      const auto expected = std::upper_bound(list.begin(), list.end(), s.key) - list.begin() + 1;
      const int32_t position = order.FilingPosition(static_cast<int32_t>(list.size()), s.key, keyAt, compare);
      ASSERT_EQ(position, expected) << c.what << ", step " << step << ": " << s.key;
      list.insert(list.begin() + (position - 1), s.key);
    }
  }
}

}  // namespace
}  // namespace propsheet::testing

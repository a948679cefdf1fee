// A seeded host and user against the headless sheet: 10,000 steps a seed, the
// invariants checked after every step. A failing seed prints the shortest
// list of steps that still fails, as a test to paste below.
// PROPSHEET_SEEDS=N runs seeds 1..N in one test besides the usual 20
// (PROPSHEET_SEEDS=FROM-TO runs FROM..TO, to share seeds among processes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "driver/host_script.h"

namespace propsheet::testing {
namespace {

constexpr int kStepsPerSeed = 10000;

void ExpectHolds(const std::vector<Step>& steps) {
  const RunResult result = RunSteps(steps);
  EXPECT_TRUE(result.ok) << "step " << result.failedStep << ": " << result.failure;
}

void RunSeed(uint64_t seed) {
  const std::vector<Step> steps = RandomSteps(seed, kStepsPerSeed);
  const RunResult result = RunSteps(steps);
  if (result.ok) return;
  const std::vector<Step> shortest = Shrink(steps);
  const RunResult again = RunSteps(shortest);
  ADD_FAILURE() << "seed " << seed << ", step " << result.failedStep << ": " << result.failure
                << "\nshortest replay (" << shortest.size() << " steps, fails with: " << again.failure << "):\n"
                << ReplayCode(shortest);
}

class RandomUser : public ::testing::TestWithParam<int> {};

TEST_P(RandomUser, HoldsInvariants) { RunSeed(static_cast<uint64_t>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUser, ::testing::Range(1, 21));

TEST(RandomUserMany, HoldsInvariants) {
  const char* range = std::getenv("PROPSHEET_SEEDS");
  if (!range) GTEST_SKIP() << "set PROPSHEET_SEEDS to N or FROM-TO";
  const char* dash = std::strchr(range, '-');
  const int from = dash ? std::atoi(range) : 1, to = std::atoi(dash ? dash + 1 : range);
  for (int seed = from; seed <= to; ++seed) RunSeed(static_cast<uint64_t>(seed));
}

// Replays of failures found earlier.
TEST(RandomUserReplay, HostsHoldOnToRemovedProperties) {
  ExpectHolds({
      {Op::AddCategory, 1, 0, 0, "Layout"},
      {Op::AddProperty, 0, 2, 3, "Width"},
      {Op::RemoveProperty, 0, 0, 0, ""},
      {Op::SetValue, 7, 9, 0, ""},
      {Op::Click, 1, 2, 0, ""},
      {Op::Refresh, 0, 0, 0, ""},
  });
}

TEST(RandomUserReplay, APopupOpensOnAValueWithoutText) {
  ExpectHolds({
      {Op::BeginUpdate, 39, 45, 43, ""},
      {Op::AddCategory, 51, 42, 5, "Name"},
      {Op::AddCategory, 32, 43, 62, "X"},
      {Op::AddCategory, 6, 47, 19, "Colour"},
      {Op::AddProperty, 14, 44, 29, "Font"},
      {Op::AddProperty, 22, 26, 23, "Name"},
      {Op::AddProperty, 27, 15, 20, "Height"},
      {Op::AddCategory, 15, 53, 43, "\xC3" "\x84" "pfel"},
      {Op::DblClick, 54, 14, 5, ""},
      {Op::PopupPick, 23, 59, 12, ""},
  });
}

}  // namespace
}  // namespace propsheet::testing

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

// Runs lists of steps through RunSteps and fails the test with the step and message of the first
// broken run. The lists come from two places: RandomSteps makes them from a seed, and the replay
// tests hold short fixed ones. A seed that fails goes through Shrink and is printed by ReplayCode
// as source, which is how a random failure becomes a replay test. The seeded tests share RunSeed,
// the replays share ExpectHolds, and no state passes from one list to the next in this code.
constexpr int kStepsPerSeed = 10000;

// For fixed lists, which are short already: a failure is reported as it is, without shrinking.
void ExpectHolds(const std::vector<Step>& steps) {
  const RunResult result = RunSteps(steps);
  EXPECT_TRUE(result.ok) << "step " << result.failedStep << ": " << result.failure;
}

// The seed alone decides the steps, so running the same number again repeats a failure.
// ADD_FAILURE does not end the test, so a caller looping over seeds goes on to the next one.
void RunSeed(uint64_t seed) {
  const std::vector<Step> steps = RandomSteps(seed, kStepsPerSeed);
  const RunResult result = RunSteps(steps);
  if (result.ok) return;
  const std::vector<Step> shortest = Shrink(steps);
  // The shortened list may break a different rule from the full one, so it is run again and both
  // messages are printed. The step number belongs to the full list, not to the replay.
  const RunResult again = RunSteps(shortest);
  ADD_FAILURE() << "seed " << seed << ", step " << result.failedStep << ": " << result.failure
                << "\nshortest replay (" << shortest.size() << " steps, fails with: " << again.failure << "):\n"
                << ReplayCode(shortest);
}

// An Arm step carries a list of its own, here a single Clear, and stands before the steps during
// which that list is meant to run.
TEST(RandomUserReplay, AHostThatClearsTheSheetWhileACategoryOpensLeavesNothingSelected) {
  ExpectHolds({
      {Op::Arm, 45, 52, 22, "", {{Op::Clear, 35, 20, 44, ""}}},
      {Op::AddCategory, 61, 44, 3, "gaotctqxuy"},
      {Op::DblClick, 8, 13, 13, ""},
  });
}

TEST(RandomUserReplay, ADisplayHandlerThatDropsTheCustomFormatGetsTheDefaultText) {
  // SetFormat occurs twice: once as a plain step and once inside the Arm that follows it.
  ExpectHolds({
      {Op::AddCategory, 11, 43, 53, "  Padded  "},
      {Op::AddProperty, 17, 62, 36, "Height"},
      {Op::AddCategory, 59, 55, 53, "wfc\xBB" "mlw"},
      {Op::AddProperty, 53, 52, 26, "A1"},
      {Op::Click, 32, 42, 28, ""},
      {Op::AddProperty, 5, 56, 14, "Font"},
      {Op::AddCategory, 40, 53, 31, "width"},
      {Op::AddProperty, 24, 33, 55, "Name"},
      {Op::AddProperty, 42, 63, 8, ""},
      {Op::AddProperty, 19, 13, 10, ""},
      {Op::RemoveProperty, 52, 30, 1, ""},
      {Op::DropReferences, 9, 29, 32, ""},
      {Op::AddProperty, 15, 17, 32, "A1"},
      {Op::Click, 20, 0, 38, ""},
      {Op::RemoveProperty, 1, 11, 45, ""},
      {Op::AddProperty, 33, 45, 32, "bgyxx\xB1" "qtyd"},
      {Op::SetFormat, 25, 57, 61, ""},
      {Op::AddProperty, 2, 43, 3, "width"},
      {Op::AddProperty, 56, 8, 21, "\xC3" "\xA4" "PFEL"},
      {Op::Arm, 26, 51, 43, "", {{Op::SetFormat, 22, 18, 14, ""}}},
      {Op::RemoveCategory, 55, 63, 4, ""},
      {Op::AddProperty, 27, 2, 54, "zt\xAC" "z\x9A" "\xB4" "jx\xBD" "m\xA6" ""},
  });
}

class RandomUser : public ::testing::TestWithParam<int> {};

TEST_P(RandomUser, HoldsInvariants) { RunSeed(static_cast<uint64_t>(GetParam())); }

// The end of Range is exclusive, so this gives seeds 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUser, ::testing::Range(1, 21));

// Skipped unless the variable is set, which keeps long runs out of an ordinary test run.
// GTEST_SKIP returns from the test, so the text is not null below.
TEST(RandomUserMany, HoldsInvariants) {
  const char* range = std::getenv("PROPSHEET_SEEDS");
  if (!range) GTEST_SKIP() << "set PROPSHEET_SEEDS to N or FROM-TO";
  const char* dash = std::strchr(range, '-');
  // atoi stops at the first character that is not a digit: "21-40" gives from 21 and, read after
  // the dash, to 40. A plain "50" has no dash and gives 1 to 50. Both ends are run, and a start
  // above the end runs nothing.
  const int from = dash ? std::atoi(range) : 1, to = std::atoi(dash ? dash + 1 : range);
  for (int seed = from; seed <= to; ++seed) RunSeed(static_cast<uint64_t>(seed));
}

// Replays of failures found earlier.
TEST(RandomUserReplay, HostsHoldOnToRemovedProperties) {
  // SetValue, Click and Refresh come after the only property has been removed.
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
  // No step in the list ends the update begun by the first one.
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

TEST(RandomUserReplay, AHostThatOpensTheCategoryInItsEventSeesItOpen) {
  ExpectHolds({
      {Op::Arm, 17, 32, 0, "", {{Op::SetCategory, 22, 40, 10, "a1"}}},
      {Op::AddCategory, 51, 3, 0, "\xC3" "\x84" "pfel"},
      {Op::AddProperty, 0, 11, 39, "  Padded  "},
      {Op::AddProperty, 6, 1, 28, "\xC3" "\x84" "pfel"},
      {Op::AddProperty, 21, 62, 5, "Font"},
      {Op::AddCategory, 37, 61, 3, "X"},
      {Op::AddProperty, 20, 23, 39, "Height"},
      {Op::AddProperty, 53, 28, 51, "X"},
      {Op::DblClick, 56, 15, 12, ""},
  });
}

TEST(RandomUserReplay, ADisplayHandlerAddsToTheCategoryBeingOpened) {
  // Strings are split after a hex escape because the escape takes in every hex digit that follows:
  // in "\x9F" "e" the letter would otherwise become part of the number. Keep the splits when
  // editing or pasting a replay.
  ExpectHolds({
      {Op::AddCategory, 5, 3, 50, ""},
      {Op::AddProperty, 2, 37, 50, "A1"},
      {Op::RemoveProperty, 18, 19, 56, ""},
      {Op::AddProperty, 42, 17, 36, "Font"},
      {Op::AddProperty, 4, 24, 59, "\xC3" "\xA4" "PFEL"},
      {Op::AddCategory, 5, 49, 6, "\xB8" ""},
      {Op::AddProperty, 35, 4, 47, "Gr\xC3" "\xB6" "\xC3" "\x9F" "e"},
      {Op::AddProperty, 20, 24, 17, "pqlsq"},
      {Op::RemoveCategory, 0, 25, 29, ""},
      {Op::Setting, 39, 53, 30, ""},
      {Op::DropReferences, 6, 19, 48, ""},
      {Op::AddProperty, 55, 49, 10, "lr\x89" ""},
      {Op::DblClick, 44, 41, 6, ""},
      {Op::Type, 34, 46, 12, "Font"},
      {Op::Clear, 45, 29, 50, ""},
      {Op::AddCategory, 12, 26, 24, "s\x9C" "\x8C" "zsje\xA6" "xk"},
      {Op::Click, 32, 12, 48, ""},
      {Op::AddProperty, 52, 52, 41, "vfjcx\x8E" "\x8B" "\x80" "up"},
      {Op::DblClick, 22, 19, 28, ""},
      {Op::AddCategory, 0, 58, 24, "x"},
      {Op::DblClick, 31, 7, 19, ""},
      {Op::AddCategory, 58, 3, 33, "A1"},
      {Op::DblClick, 9, 26, 18, ""},
      {Op::SetFormat, 30, 43, 33, ""},
      {Op::Click, 40, 54, 24, ""},
      {Op::DblClick, 12, 59, 46, ""},
      {Op::AddCategory, 62, 47, 6, "Gr\xC3" "\xB6" "\xC3" "\x9F" "e"},
      {Op::Arm, 13, 1, 25, "", {{Op::AddProperty, 4, 53, 13, "\xC3" "\xA4" "PFEL"}}},
      {Op::DblClick, 38, 20, 3, ""},
  });
}

TEST(RandomUserReplay, AHideControlsHandlerAddsBeforeTheNewCategoryHasARow) {
  ExpectHolds({
      {Op::ViewButton, 6, 0, 0, ""},
      {Op::AddCategory, 32, 17, 3, "width"},
      {Op::AddProperty, 1, 61, 38, "Font"},
      {Op::AddCategory, 22, 30, 38, "X"},
      {Op::Arm, 6, 0, 0, "", {{Op::AddProperty, 25, 57, 61, "Colour"}}},
      {Op::AddCategory, 37, 56, 19, "Colour"},
  });
}

TEST(RandomUserReplay, AHideControlsHandlerReplacesThePropertyListBeingAddedTo) {
  // The armed step swaps the property list just before the AddProperty that needs one, so the
  // order of these three steps is the whole case.
  ExpectHolds({
      {Op::AddCategory, 42, 56, 36, ""},
      {Op::Arm, 58, 0, 0, "", {{Op::NewPropertyList, 6, 8, 52, ""}}},
      {Op::AddProperty, 36, 16, 3, "X"},
  });
}

}  // namespace
}  // namespace propsheet::testing

#pragma once
// A table of calls given bad input: each raises its number (0: none) and
// leaves what `state` reads as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "error_number.h"

namespace propsheet::testing {

struct BadCall {
  const char* call;
  std::function<void()> action;
  int32_t number;
};

inline constexpr int32_t kNoError = 0;

inline void ExpectEachRefused(std::span<const BadCall> cases, const std::function<std::string()>& state) {
  for (const BadCall& c : cases) {
    const std::string before = state();
    EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.call;
    EXPECT_EQ(state(), before) << c.call;
  }
}

}  // namespace propsheet::testing

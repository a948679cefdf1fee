#pragma once
// Rounding of lengths to whole twips: to the nearest integer, a half going to
// the even neighbour. Lengths beyond the 32-bit range (a huge font, a huge
// setting) stop at its ends, and NaN counts as 0, so that no size computed
// from them can overflow.
#include <cmath>
#include <cstdint>
#include <limits>

namespace propsheet {

inline int32_t RoundToEven(double value) {
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded >= kMax) return std::numeric_limits<int32_t>::max();
  if (rounded <= kMin) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

// A width in twips that a column can take: finite, not negative, within 32 bits.
inline bool IsTwipsWidth(double twips) {
  return std::isfinite(twips) && twips >= 0 && twips <= std::numeric_limits<int32_t>::max();
}

}  // namespace propsheet

#pragma once
// Rounding of lengths to whole twips: to the nearest integer, a half going to
// the even neighbour.
#include <cmath>
#include <cstdint>

namespace propsheet {

inline int32_t RoundToEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace propsheet

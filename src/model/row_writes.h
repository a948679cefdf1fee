#pragma once
// Writes of any category's or property's Row, the sheet's own and a host's
// alike, counted so that a rebuild that numbered its rows itself can tell
// whether a Row was written since, and then number them again.
#include <cstdint>

namespace propsheet {

struct RowWrites {
  static inline uint64_t count = 0;
};

}  // namespace propsheet

#pragma once
// The number of the propsheet::Error an action raises, or 0 when it raises none.
#include <cstdint>

#include "platform/base/errors.h"

namespace propsheet {

template <class F>
int32_t ErrorNumberOf(F&& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace propsheet

#pragma once
// Makes one later allocation of this test program fail with std::bad_alloc,
// for tests of what a failed allocation leaves behind.
#include <cstddef>

namespace propsheet::testing {

// The allocation after `allowed` more succeed throws; -1 (the default) lets
// every allocation succeed.
void FailAllocationAfter(long allowed);

}  // namespace propsheet::testing

#pragma once
// Movable blocks of global memory, named by handles: allocate, lock to get
// the block's address, unlock, free. A handle names its block until it is
// freed; handles are never reused, so a freed handle stays invalid.
#include <cstddef>
#include <cstdint>

namespace propsheet {

using GlobalHandle = uint32_t;

// Allocation flags.
inline constexpr uint32_t kGmemFixed = 0x0;
inline constexpr uint32_t kGmemMoveable = 0x2;
inline constexpr uint32_t kGmemZeroInit = 0x40;
inline constexpr uint32_t kGptr = kGmemFixed | kGmemZeroInit;

// A new block of `size` bytes (zero-filled with kGmemZeroInit), or 0 when
// it cannot be had.
GlobalHandle GlobalAlloc(uint32_t flags, size_t size);
// The block's address, counting one more lock; null for a handle that names
// no block.
void* GlobalLock(GlobalHandle handle);
// Counts one lock off; true while the block stays locked.
bool GlobalUnlock(GlobalHandle handle);
// Frees the block: 0 when done, the handle itself when it names no block.
GlobalHandle GlobalFree(GlobalHandle handle);
// The block's size in bytes, 0 for a handle that names no block.
size_t GlobalSize(GlobalHandle handle);
// The number of blocks allocated and not freed.
size_t GlobalBlockCount();

}  // namespace propsheet

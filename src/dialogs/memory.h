#pragma once
// cMemory: one movable block of global memory that the object owns. Ending
// the object frees its block.
#include <cstddef>
#include <cstdint>

#include "platform/system/global_memory.h"

namespace propsheet {

class cMemory {
 public:
  cMemory() = default;
  ~cMemory() { FreeMemory(); }
  cMemory(const cMemory&) = delete;
  cMemory& operator=(const cMemory&) = delete;

  // Frees any block held, then allocates one; 64 is zero-filled fixed memory.
  bool AllocateMemory(int32_t lSize, int32_t dwFlags = 64);
  // Locks the block when there is one and it is not locked yet; true while
  // it is locked.
  bool LockMemory();
  void UnlockMemory();
  // Unlocks, frees and forgets the block.
  void FreeMemory();
  // Unlocks and forgets the block without freeing it (someone else owns it now).
  void ReleaseDontFreeMemory();

  GlobalHandle Handle() const { return handle_; }
  // Takes a block over; the block held before is freed, unless it is this one.
  void SetHandle(GlobalHandle handle);
  // The block's address, locking it on first read; null without a block.
  void* Pointer();
  // The block's size in bytes, 0 without one.
  size_t Size() const { return handle_ ? GlobalSize(handle_) : 0; }

 private:
  GlobalHandle handle_ = 0;
  void* pointer_ = nullptr;  // while locked
};

}  // namespace propsheet

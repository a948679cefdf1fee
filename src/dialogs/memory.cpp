/*
 * Holds one global memory handle and, while it is locked, its address, so that at most one lock of
 * its own is outstanding. Whatever drops the handle unlocks first, because unlocking still needs
 * it.
 */
#include "dialogs/memory.h"

namespace propsheet {

bool cMemory::AllocateMemory(int32_t lSize, int32_t dwFlags) {
  FreeMemory();
  // A negative size would turn into a huge size_t; the old block is gone by then.
  if (lSize < 0) return false;
  handle_ = GlobalAlloc(static_cast<uint32_t>(dwFlags), static_cast<size_t>(lSize));
  return handle_ != 0;
}

bool cMemory::LockMemory() {
  if (handle_ && !pointer_) pointer_ = GlobalLock(handle_);
  return pointer_ != nullptr;
}

void cMemory::UnlockMemory() {
  if (!pointer_) return;
  GlobalUnlock(handle_);
  pointer_ = nullptr;
}

void cMemory::FreeMemory() {
  UnlockMemory();
  if (handle_) GlobalFree(handle_);
  handle_ = 0;
}

void cMemory::ReleaseDontFreeMemory() {
  UnlockMemory();
  handle_ = 0;
}

void cMemory::SetHandle(GlobalHandle handle) {
  // Without this test the block would be freed and its dead handle kept.
  if (handle == handle_) return;
  FreeMemory();
  handle_ = handle;
}

void* cMemory::Pointer() {
  LockMemory();
  return pointer_;
}

}  // namespace propsheet

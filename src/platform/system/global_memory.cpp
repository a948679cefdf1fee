/*
 * Keeps memory blocks in a process-wide table and names them by number. Callers allocate a handle,
 * lock it to get the address, unlock it and free it; the bytes stay at one address until the block
 * is freed.
 */
#include "platform/system/global_memory.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace propsheet {

namespace {

struct Block {
  std::unique_ptr<std::byte[]> bytes;
  size_t size = 0;
  uint32_t locks = 0;
};

struct Blocks {
  std::unordered_map<GlobalHandle, Block> byHandle;
  GlobalHandle last = 0;
};

Blocks& Table() {
  static Blocks blocks;
  return blocks;
}

Block* Find(GlobalHandle handle) {
  const auto found = Table().byHandle.find(handle);
  return found == Table().byHandle.end() ? nullptr : &found->second;
}

}  // namespace

GlobalHandle GlobalAlloc(uint32_t flags, size_t size) {
  Block block;
  // Size 0 still takes one byte, so locking gives a non-null address while GlobalSize reports 0.
  block.bytes.reset((flags & kGmemZeroInit) ? new (std::nothrow) std::byte[size ? size : 1]()
                                            : new (std::nothrow) std::byte[size ? size : 1]);
  if (!block.bytes) return 0;
  block.size = size;
  Blocks& table = Table();
  // Counting starts at 1, which leaves 0 to mean failure.
  const GlobalHandle handle = ++table.last;
  table.byHandle.emplace(handle, std::move(block));
  return handle;
}

void* GlobalLock(GlobalHandle handle) {
  Block* block = Find(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

bool GlobalUnlock(GlobalHandle handle) {
  Block* block = Find(handle);
  if (!block || block->locks == 0) return false;
  // True means still locked: after two locks, the first unlock returns true and the second false.
  return --block->locks > 0;
}

// Frees the block whatever its lock count; an unknown handle comes back unchanged.
GlobalHandle GlobalFree(GlobalHandle handle) { return Table().byHandle.erase(handle) ? 0 : handle; }

size_t GlobalSize(GlobalHandle handle) {
  const Block* block = Find(handle);
  return block ? block->size : 0;
}

size_t GlobalBlockCount() { return Table().byHandle.size(); }

}  // namespace propsheet

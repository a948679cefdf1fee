#pragma once
// Memory for objects made and dropped by the thousand (properties, through
// std::allocate_shared): slots of one size carved from aligned blocks, a
// freed slot used again first, and a block given back once none of its slots
// is in use and another block has room. A slot costs a few instructions
// where the heap costs a hundred or more. Single-threaded, as the object
// model is. Under AddressSanitizer every object gets an allocation of its
// own, so that misuse of freed memory is still caught.
// Kept because BM_SheetAddBatched/100000 fills about a quarter faster with it
// (140 against 195 ms) and with 15 bytes less per property.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace propsheet {

template <class T>
class SlotAllocator {
 public:
  using value_type = T;

  SlotAllocator() noexcept = default;
  template <class U>
  SlotAllocator(const SlotAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (!kPooled || n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(pool_.Take());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (!kPooled || n != 1) {
      ::operator delete(p);
      return;
    }
    pool_.Give(p);
  }

  template <class U>
  friend bool operator==(const SlotAllocator&, const SlotAllocator<U>&) noexcept {
    return true;
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kPooled = false;
#else
  static constexpr bool kPooled = true;
#endif
  // A slot's block is found by rounding its address down to the block size.
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  union Slot {
    Slot* next;  // while free
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  struct Block {
    Block* prev = nullptr;  // among the blocks with room
    Block* next = nullptr;
    Slot* freed = nullptr;  // slots given back, used first
    std::size_t carved = 0;  // slots handed out at least once
    std::size_t used = 0;
  };
  // Slots start at a cache line, so that a slot of whole lines (a property
  // with its shared count is three) is read in no more lines than it fills.
  static constexpr std::size_t kSlotAlignment = alignof(Slot) > 64 ? alignof(Slot) : 64;
  static constexpr std::size_t kFirstSlotAt = (sizeof(Block) + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment;
  static constexpr std::size_t kSlotsPerBlock = (kBlockBytes - kFirstSlotAt) / sizeof(Slot);
  static_assert(kSlotsPerBlock >= 8, "for small objects only");

  class Pool {
   public:
    void* Take() {
      if (!open_) OpenBlock(NewBlock());
      Block* block = open_;
      Slot* slot = block->freed;
      if (slot) {
        block->freed = slot->next;
      } else {
        slot = SlotsOf(block) + block->carved++;
      }
      if (++block->used == kSlotsPerBlock) CloseBlock(block);  // full: no room
      return slot;
    }

    void Give(void* p) noexcept {
      Block* block = BlockOf(p);
      const bool wasFull = block->used == kSlotsPerBlock;
      Slot* slot = static_cast<Slot*>(p);
      slot->next = block->freed;
      block->freed = slot;
      --block->used;
      if (wasFull) OpenBlock(block);
      // The last block with room stays, so that one object made and dropped
      // over and over does not take and give back a block each time.
      if (block->used == 0 && (block->prev || block->next)) {
        CloseBlock(block);
        block->~Block();
        ::operator delete(block, std::align_val_t{kBlockBytes});
      }
    }

   private:
    static Block* NewBlock() {
      return new (::operator new(kBlockBytes, std::align_val_t{kBlockBytes})) Block();
    }
    static Block* BlockOf(void* p) {
      return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockBytes - 1));
    }
    static Slot* SlotsOf(Block* block) {
      return reinterpret_cast<Slot*>(reinterpret_cast<unsigned char*>(block) + kFirstSlotAt);
    }
    // Blocks with room form a list; slots are taken from its head.
    void OpenBlock(Block* block) {
      block->prev = nullptr;
      block->next = open_;
      if (open_) open_->prev = block;
      open_ = block;
    }
    void CloseBlock(Block* block) {
      if (block->prev) block->prev->next = block->next;
      if (block->next) block->next->prev = block->prev;
      if (open_ == block) open_ = block->next;
      block->prev = block->next = nullptr;
    }

    Block* open_ = nullptr;
  };

  // Made before any code runs and never torn down, so that objects made
  // while statics are initialised, or freed while they are destroyed at
  // exit, still find their pool.
  static_assert(std::is_trivially_destructible_v<Pool>);
  static constinit inline Pool pool_;
};

}  // namespace propsheet

#pragma once
// The order of a keyed collection: a number per 0-based position, kept in
// blocks of at most kBlockSize numbers. Inserting or removing in the middle
// moves the rest of one block only, and a Fenwick tree over the blocks' sizes
// finds the block of a position, so both cost O(log n) plus one block's move
// however long the list is; reading in order walks the blocks.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace propsheet {

class PositionList {
 public:
  // 1 KB of numbers: a middle insert moves 512 B on average, which an add to
  // a large list mostly reads from past the first-level cache (simulated
  // BM_SheetAddBatched/100000: 3.90 M such line reads in all with 256, 4.39 M
  // with 512, the same instructions; 128 costs 1% more instructions).
  static constexpr uint32_t kBlockSize = 256;

  PositionList() = default;
  PositionList(const PositionList&) = default;
  PositionList& operator=(const PositionList&) = default;
  // A list moved from is left empty.
  PositionList(PositionList&& other) noexcept { swap(other); }
  PositionList& operator=(PositionList&& other) noexcept {
    PositionList taken(std::move(other));
    swap(taken);
    return *this;
  }

  uint32_t Size() const noexcept { return size_; }
  bool Empty() const noexcept { return size_ == 0; }

  // The number at a position below Size().
  uint32_t At(uint32_t position) const noexcept {
    const Place place = Locate(position);
    return blocks_[place.block][place.offset];
  }

  // Puts `value` before `position` (Size() appends). On failure (memory)
  // nothing changes.
  void Insert(uint32_t position, uint32_t value) {
    if (blocks_.empty()) {
      std::vector<uint32_t> first;
      first.reserve(8);
      first.push_back(value);
      tree_.reserve(2);
      blocks_.push_back(std::move(first));
      Changed(1);
      RebuildTree();
      return;
    }
    Place place = position == size_ ? Place{LastBlock(), static_cast<uint32_t>(blocks_.back().size())}
                                    : Locate(position);
    // At the start of a block, the end of the one before takes it when it
    // has room: nothing moves.
    if (place.offset == 0 && place.block > 0 && blocks_[place.block - 1].size() < kBlockSize) {
      --place.block;
      place.offset = static_cast<uint32_t>(blocks_[place.block].size());
    }
    if (std::vector<uint32_t>& block = blocks_[place.block]; block.size() < kBlockSize) {
      if (block.size() == block.capacity()) block.reserve(std::min<size_t>(kBlockSize, block.size() * 2));
      block.insert(block.begin() + place.offset, value);  // the room is there: cannot fail
      Changed(1);
      AddToTree(place.block, 1);
      return;
    }
    // A full block: an append past the end of the list starts a new one (so
    // lists filled in order keep full blocks), anything else splits it. All
    // the memory is asked for first.
    std::vector<uint32_t> fresh;
    fresh.reserve(kBlockSize);
    blocks_.reserve(blocks_.size() + 1);
    tree_.reserve(blocks_.size() + 2);
    std::vector<uint32_t>& block = blocks_[place.block];
    const bool append = position == size_;
    const uint32_t half = kBlockSize / 2;
    if (append) {
      fresh.push_back(value);
    } else {
      fresh.assign(block.begin() + half, block.end());
      block.resize(half);
      if (place.offset <= half) {
        block.insert(block.begin() + place.offset, value);
      } else {
        fresh.insert(fresh.begin() + (place.offset - half), value);
      }
    }
    blocks_.insert(blocks_.begin() + place.block + 1, std::move(fresh));
    Changed(1);
    RebuildTree();
  }

  // Takes out the number at a position below Size(). Never fails.
  void Erase(uint32_t position) noexcept {
    const Place place = Locate(position);
    std::vector<uint32_t>& block = blocks_[place.block];
    block.erase(block.begin() + place.offset);
    Changed(-1);
    if (block.empty()) {
      blocks_.erase(blocks_.begin() + place.block);
      RebuildTree();
    } else if (MergeWithNext(place.block) ||
               (place.block > 0 && MergeWithNext(place.block - 1))) {
      RebuildTree();
    } else {
      AddToTree(place.block, -1);
    }
  }

  void Clear() noexcept {
    blocks_.clear();
    tree_.clear();
    Changed(-static_cast<int64_t>(size_));
  }

  void swap(PositionList& other) noexcept {
    blocks_.swap(other.blocks_);
    tree_.swap(other.tree_);
    std::swap(size_, other.size_);
    ++changes_;
    ++other.changes_;
  }

  // Every number in order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const std::vector<uint32_t>& block : blocks_) {
      for (uint32_t value : block) visit(value);
    }
  }
  // The first position holding `value`, or Size().
  uint32_t PositionOf(uint32_t value) const noexcept {
    uint32_t position = 0;
    for (const std::vector<uint32_t>& block : blocks_) {
      const auto found = std::find(block.begin(), block.end(), value);
      if (found != block.end()) return position + static_cast<uint32_t>(found - block.begin());
      position += static_cast<uint32_t>(block.size());
    }
    return size_;
  }
  std::vector<uint32_t> Values() const {
    std::vector<uint32_t> values;
    values.reserve(size_);
    ForEach([&](uint32_t value) { values.push_back(value); });
    return values;
  }
  // Replaces the list with `values` in order. On failure nothing changes.
  void Assign(const std::vector<uint32_t>& values) {
    PositionList made;
    made.blocks_.reserve((values.size() + kBlockSize - 1) / kBlockSize);
    for (size_t at = 0; at < values.size(); at += kBlockSize) {
      const size_t end = std::min(values.size(), at + kBlockSize);
      made.blocks_.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(at),
                                values.begin() + static_cast<std::ptrdiff_t>(end));
    }
    made.tree_.reserve(made.blocks_.size() + 1);
    made.size_ = static_cast<uint32_t>(values.size());
    made.RebuildTree();
    swap(made);
  }

  // Reads the numbers in order from a position. A cursor stays safe when the
  // list changes under it: it then reads whatever is at its position.
  class Cursor {
   public:
    Cursor() = default;
    Cursor(const PositionList& list, uint32_t position) noexcept : list_(&list), position_(position) { Seek(); }
    uint32_t Position() const noexcept { return position_; }
    bool AtEnd() const noexcept { return !list_ || position_ >= list_->size_; }
    // The number at the position; the cursor must not be AtEnd.
    uint32_t Value() const noexcept {
      return changes_ == list_->changes_ && offset_ < blockSize_ ? block_[offset_] : ValueLookedUp();
    }
    // Loops read every entry through these two: the step within a block
    // stays inline, the rest is out of line so that it does not keep them
    // (and the loops' own steps) from being inlined.
    void Next() noexcept {
      ++position_;
      if (changes_ == list_->changes_ && offset_ + 1 < blockSize_) {
        ++offset_;
      } else {
        NextBlockOrSeek();
      }
    }

   private:
    uint32_t ValueLookedUp() const noexcept;
    void NextBlockOrSeek() noexcept;
    void Seek() noexcept;
    void SetBlock() noexcept;

    const PositionList* list_ = nullptr;
    const uint32_t* block_ = nullptr;  // the numbers of the block holding the position
    uint32_t blockSize_ = 0;  // 0 while no block holds the position
    uint32_t blockIndex_ = 0;
    uint32_t position_ = 0;
    uint32_t offset_ = 0;
    uint32_t changes_ = 0;  // the list's count of changes when the block was found
  };

 private:
  struct Place {
    uint32_t block;
    uint32_t offset;
  };

  uint32_t LastBlock() const noexcept { return static_cast<uint32_t>(blocks_.size() - 1); }

  // The block holding a position below Size(), and the position within it:
  // down the tree, the last block whose blocks before it hold at most
  // `position` numbers.
  Place Locate(uint32_t position) const noexcept {
    const uint32_t blocks = static_cast<uint32_t>(blocks_.size());
    uint32_t block = 0;
    for (uint32_t step = std::bit_floor(blocks); step != 0; step >>= 1) {
      const uint32_t next = block + step;
      if (next <= blocks && tree_[next] <= position) {
        block = next;
        position -= tree_[next];
      }
    }
    return {block, position};
  }
  // tree_[i] (1-based) sums the sizes of the blocks i - lowbit(i) .. i - 1.
  void AddToTree(uint32_t block, int32_t delta) noexcept {
    const uint32_t blocks = static_cast<uint32_t>(blocks_.size());
    for (uint32_t i = block + 1; i <= blocks; i += i & (~i + 1)) tree_[i] += static_cast<uint32_t>(delta);
  }
  // After blocks came or went; the room is reserved beforehand.
  void RebuildTree() noexcept {
    const uint32_t blocks = static_cast<uint32_t>(blocks_.size());
    tree_.resize(blocks + 1);
    tree_[0] = 0;
    for (uint32_t i = 1; i <= blocks; ++i) tree_[i] = static_cast<uint32_t>(blocks_[i - 1].size());
    for (uint32_t i = 1; i <= blocks; ++i) {
      const uint32_t parent = i + (i & (~i + 1));
      if (parent <= blocks) tree_[parent] += tree_[i];
    }
  }
  // Blocks thinned out by removals are put together again, when the first
  // one has the room: no memory is asked for.
  bool MergeWithNext(uint32_t block) noexcept {
    if (block + 1 >= blocks_.size()) return false;
    std::vector<uint32_t>& first = blocks_[block];
    const std::vector<uint32_t>& second = blocks_[block + 1];
    const size_t together = first.size() + second.size();
    if (together > kBlockSize / 2 || together > first.capacity()) return false;
    first.insert(first.end(), second.begin(), second.end());
    blocks_.erase(blocks_.begin() + block + 1);
    return true;
  }
  void Changed(int64_t delta) noexcept {
    size_ = static_cast<uint32_t>(size_ + delta);
    ++changes_;
  }

  std::vector<std::vector<uint32_t>> blocks_;
  std::vector<uint32_t> tree_;  // 1-based Fenwick tree over the blocks' sizes; tree_[0] unused
  uint32_t size_ = 0;
  uint32_t changes_ = 0;  // moves at every change, for cursors
};

}  // namespace propsheet

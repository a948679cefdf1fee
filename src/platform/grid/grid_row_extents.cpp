#include "platform/grid/grid_row_extents.h"

#include <algorithm>
#include <bit>

namespace propsheet {
namespace {

size_t LowBit(size_t i) { return i & (~i + 1); }

}  // namespace

void RowExtents::GrowTree() const {
  // Room by doubling: a reserve of the exact size would copy the tree at
  // every row appended between two reads.
  if (tree_.capacity() < heights_.size()) tree_.reserve(std::max(heights_.size(), tree_.capacity() * 2));
  for (size_t i = tree_.size() + 1; i <= heights_.size(); ++i) {
    // Node i covers rows (i - lowbit(i), i]: row i plus the nodes that split
    // (i - lowbit(i), i - 1], which the walk down from i - 1 visits.
    int64_t sum = heights_[i - 1];
    for (size_t j = i - 1; j > i - LowBit(i); j -= LowBit(j)) sum += tree_[j - 1];
    tree_.push_back(sum);
  }
}

void RowExtents::SettlePending() const {
  // More rows without nodes than with them: building every node anew is the
  // cheaper way.
  if (stale_ || heights_.size() - tree_.size() > tree_.size()) {
    Rebuild();
    return;
  }
  // Changes first, to the nodes there are: the nodes grown after them are
  // made from the heights, which hold the changes already.
  for (size_t p = 0; p < pendingCount_; ++p) {
    const PendingChange& change = pending_[p];
    for (size_t i = static_cast<size_t>(change.row) + 1; i <= tree_.size(); i += LowBit(i)) tree_[i - 1] += change.delta;
  }
  pendingCount_ = 0;
  GrowTree();
}

void RowExtents::Resize(int32_t count, int32_t heightOfNewRows) {
  Settle();
  if (count <= Count()) {
    heights_.resize(count);
    tree_.resize(count);  // nodes up to `count` only cover rows below it
    total_ = Top(count);
    return;
  }
  const int32_t added = count - Count();
  heights_.resize(count, heightOfNewRows);
  total_ += static_cast<int64_t>(added) * heightOfNewRows;
}

void RowExtents::Assign(std::vector<int32_t> heights) {
  heights_ = std::move(heights);
  total_ = 0;
  for (const int32_t height : heights_) total_ += height;
  Rebuild();
}

void RowExtents::Rebuild() const {
  tree_.assign(heights_.begin(), heights_.end());
  for (size_t i = 1; i <= tree_.size(); ++i) {
    const size_t parent = i + LowBit(i);
    if (parent <= tree_.size()) tree_[parent - 1] += tree_[i - 1];
  }
  pendingCount_ = 0;
  stale_ = false;
}

int64_t RowExtents::Top(int32_t row) const {
  Settle();
  int64_t sum = 0;
  for (size_t i = static_cast<size_t>(row); i > 0; i -= LowBit(i)) sum += tree_[i - 1];
  return sum;
}

int32_t RowExtents::RowAt(int64_t y) const {
  Settle();
  // Descend the tree for the longest prefix whose sum is <= y.
  size_t pos = 0;
  int64_t remaining = y;
  for (size_t step = std::bit_floor(tree_.size()); step > 0; step >>= 1) {
    const size_t next = pos + step;
    if (next <= tree_.size() && tree_[next - 1] <= remaining) {
      pos = next;
      remaining -= tree_[next - 1];
    }
  }
  return static_cast<int32_t>(pos);
}

}  // namespace propsheet

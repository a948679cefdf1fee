#pragma once
// Row heights with their running sums (a Fenwick tree), so that the top of a
// row, the row at a point and the total height cost O(log n) for any number of
// rows, and changing one height costs O(log n) as well.
//
// Appended rows and height changes reach the sums when they are next read:
// a few changes are applied one by one, more than that rebuild the sums in
// O(n). Adding many rows and then setting every row's height thus costs
// O(n) instead of O(n log n).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace propsheet {

class RowExtents {
 public:
  int32_t Count() const { return static_cast<int32_t>(heights_.size()); }
  int32_t Height(int32_t row) const { return heights_[row]; }

  // Inline: every row added appends its height.
  void Append(int32_t height) {
    heights_.push_back(height);
    total_ += height;
  }
  // Inline: a rebuild sets every row's height.
  void SetHeight(int32_t row, int32_t height) {
    const int64_t delta = static_cast<int64_t>(height) - heights_[row];
    if (delta == 0) return;
    heights_[row] = height;
    total_ += delta;
    if (stale_) return;
    if (pendingCount_ == pending_.size()) {
      stale_ = true;
      return;
    }
    pending_[pendingCount_++] = {row, delta};
  }
  void Resize(int32_t count, int32_t heightOfNewRows);
  // Replaces every height at once (after a sort), rebuilding the sums in O(n).
  void Assign(std::vector<int32_t> heights);
  const std::vector<int32_t>& Heights() const { return heights_; }

  // Sum of the heights of rows [0, row).
  int64_t Top(int32_t row) const;
  int64_t Total() const { return total_; }
  // The first row whose bottom lies beyond `y` (y >= 0 from the top of row 0),
  // i.e. the row containing y; Count() when y is at or below the last row.
  int32_t RowAt(int64_t y) const;

 private:
  struct PendingChange {
    int32_t row = 0;
    int64_t delta = 0;
  };

  // Brings the sums up to date with the heights.
  void Settle() const {
    if (stale_ || pendingCount_ != 0 || tree_.size() != heights_.size()) SettlePending();
  }
  void SettlePending() const;
  // The nodes of the rows appended since the tree last grew.
  void GrowTree() const;
  void Rebuild() const;

  std::vector<int32_t> heights_;
  // 1-based Fenwick tree over heights_, behind by the pending changes or,
  // when stale_, by any number of them; rows past its size have no nodes yet.
  mutable std::vector<int64_t> tree_;
  mutable std::array<PendingChange, 32> pending_;
  mutable size_t pendingCount_ = 0;
  mutable bool stale_ = false;
  // Kept apart from the tree and always current: the grid asks for it after
  // every row change.
  int64_t total_ = 0;
};

}  // namespace propsheet

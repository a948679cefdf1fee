#pragma once
// Row heights with their running sums (a Fenwick tree), so that the top of a
// row, the row at a point and the total height cost O(log n) for any number of
// rows, and changing one height costs O(log n) as well.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace propsheet {

class RowExtents {
 public:
  int32_t Count() const { return static_cast<int32_t>(heights_.size()); }
  int32_t Height(int32_t row) const { return heights_[row]; }

  void Append(int32_t height);
  void SetHeight(int32_t row, int32_t height);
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
  void Rebuild();

  std::vector<int32_t> heights_;
  std::vector<int64_t> tree_;  // 1-based Fenwick tree over heights_
  // Kept apart from the tree: the grid asks for it after every row change.
  int64_t total_ = 0;
};

}  // namespace propsheet

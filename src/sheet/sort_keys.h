#pragma once
// The sort keys of the sheet's rows in the order the sheet lists its objects
// (each category, then its properties). A key is c x 65536 + p, as MakeLong
// packs a category's position c and a property's position p (0 for the
// category row), while every category has fewer than 65536 properties; with
// a longer one the rows are numbered one after the other instead, in the
// same order. Either key stays below 2^53, which the numeric sort reads
// exactly, so only memory limits the sheet. Keys come from positions, not
// from Index: removing an entry leaves Index values that a later Add can
// repeat, and equal keys would interleave rows.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"

namespace propsheet {

class SortKeySequence {
 public:
  explicit SortKeySequence(const TCategories& categories) {
    for (const auto& category : categories) {
      if (category->Properties()->Count() >= kPacked) packed_ = false;
    }
    Set(0);
  }
  // The key of the next category's row.
  std::string_view Category() {
    ++categoryPosition_;
    if (packed_) {
      Set(categoryPosition_ * kPacked);
    } else {
      Increment();
    }
    return View();
  }
  // The key of the current category's next property.
  std::string_view Property() {
    Increment();
    return View();
  }

 private:
  static constexpr int64_t kPacked = 65536;

  // The decimal text is stepped by one for each row that follows instead of
  // formatted anew: keys of one category are consecutive.
  void Set(int64_t key) {
    auto [end, ec] = std::to_chars(buffer_, buffer_ + sizeof buffer_, key);
    (void)ec;
    size_ = static_cast<size_t>(end - buffer_);
  }
  // Keys are positive here.
  void Increment() {
    size_t i = size_;
    while (i > 0 && buffer_[i - 1] == '9') buffer_[--i] = '0';
    if (i > 0) {
      ++buffer_[i - 1];
    } else {
      std::memmove(buffer_ + 1, buffer_, size_++);
      buffer_[0] = '1';
    }
  }
  std::string_view View() const { return {buffer_, size_}; }

  bool packed_ = true;
  int64_t categoryPosition_ = 0;
  char buffer_[24] = {};
  size_t size_ = 0;
};

}  // namespace propsheet

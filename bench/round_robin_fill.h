#pragma once
// A sheet filled as a host fills it: integer properties "p<i>" added round
// robin into ten categories, so that each category receives captions in no
// particular order, in one update batch.
#include <memory>
#include <string>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "sheet/property_sheet.h"

namespace propsheet {

inline constexpr int kRoundRobinCategories = 10;

inline void FillRoundRobin(TPropertySheet& sheet, int n) {
  sheet.BeginUpdate();
  std::shared_ptr<TCategory> categories[kRoundRobinCategories];
  for (int c = 0; c < kRoundRobinCategories; ++c) {
    categories[c] = sheet.Categories()->Add("Group " + std::to_string(c));
  }
  for (int i = 0; i < n; ++i) {
    categories[i % kRoundRobinCategories]->Properties()->Add("p" + std::to_string(i), Variant(int32_t{i}), psLong);
  }
  sheet.EndUpdate();
}

}  // namespace propsheet

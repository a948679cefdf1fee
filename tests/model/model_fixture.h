#pragma once
// A sheet stand-in with a category list on it, as the sheet sets one up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "recording_sheet.h"

namespace propsheet::testing {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Locale::SetCurrent(Locale::FromName("en-US"));
    categories->Init(sheet);
    category = categories->Add("General");
    sheet->messages.clear();
  }

  std::vector<std::string> Captions(const TProperties& list) const {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p->Caption());
    return out;
  }
  std::vector<int32_t> Indexes(const TProperties& list) const {
    std::vector<int32_t> out;
    for (const auto& p : list) out.push_back(p->Index());
    return out;
  }

  std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
  std::shared_ptr<TCategories> categories = std::make_shared<TCategories>();
  std::shared_ptr<TCategory> category;
};

// The error a call raises (number 0 when it raises none).
inline Error ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e;
  }
  return Error(0, "", "");
}

}  // namespace propsheet::testing

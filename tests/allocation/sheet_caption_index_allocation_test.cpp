// What the sheet's caption index is left with when an allocation fails while
// a property is added.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "allocation/failing_allocations.h"
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/system/container.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet {
namespace {

// The index has room for 32 captions before it grows: the add of the 33rd
// fails at each of its allocations in turn (growing the index among them).
TEST(SheetCaptionIndex, AFailedAddLeavesEveryEarlierCaptionFound) {
  Locale::SetCurrent(Locale::FromName("en-US"));
  constexpr int kFiled = 32;
  std::vector<std::string> captions;
  for (int i = 0; i <= kFiled; ++i) captions.push_back("Property number " + std::to_string(i));
  for (long allowed = 0; allowed < 300; ++allowed) {
    auto container = std::make_shared<HeadlessContainer>();
    auto sheet = TPropertySheet::Create(container);
    container->Site(*sheet);
    container->InitNew();
    auto category = sheet->Categories()->Add("General");
    for (int i = 0; i < kFiled; ++i) category->Properties()->Add(captions[i], Variant(int32_t{i}));
    const Variant next(captions[kFiled]);
    propsheet::testing::FailAllocationAfter(allowed);
    try {
      category->Properties()->Add(captions[kFiled], Variant(int32_t{kFiled}));
    } catch (...) {
    }
    propsheet::testing::FailAllocationAfter(-1);
    for (int i = 0; i < kFiled; ++i) {
      const std::shared_ptr<TProperty> found = sheet->Properties(Variant(captions[i]));
      ASSERT_TRUE(found && found->Caption() == captions[i]) << captions[i] << ", failing after " << allowed;
    }
    EXPECT_FALSE(sheet->Exists("Never added")) << "failing after " << allowed;
    const std::shared_ptr<TProperty> last = sheet->Properties(next);
    EXPECT_TRUE(!last || last->Caption() == captions[kFiled]) << "failing after " << allowed;
  }
}

}  // namespace
}  // namespace propsheet

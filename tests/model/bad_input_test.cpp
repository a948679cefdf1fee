// The model's public entry points given bad input: each answers with its
// numbered error and leaves its list and links as they were.
#include <functional>

#include "error_number.h"
#include "model/list_values.h"
#include "model_fixture.h"

namespace propsheet::testing {
namespace {

class ModelBadInput : public ModelTest {};

TEST_F(ModelBadInput, RefusedCallsChangeNothing) {
  auto width = category->Properties()->Add("Width", 120);
  auto list = width->ListValues();
  list->Add(1, "One", "k1");
  auto other = categories->Add("Other");
  const auto state = [&] {
    return std::to_string(categories->Count()) + "/" + std::to_string(category->Properties()->Count()) + "/" +
           std::to_string(list->Count()) + "/" + std::to_string(width->ParentHandle()) + "/" +
           std::to_string(category->ParentHandle()) + "/" + category->Properties()->Item(1)->Caption();
  };
  const struct {
    const char* call;
    std::function<void()> action;
    int32_t number;
  } cases[] = {
      {"Properties.Add of a caption in use", [&] { category->Properties()->Add("WIDTH", 1); }, kErrKeyInUse},
      {"Categories.Add of a caption in use", [&] { categories->Add("general"); }, kErrKeyInUse},
      {"Properties.Item 0", [&] { (void)category->Properties()->Item(Variant(0)); }, kErrSubscriptOutOfRange},
      {"Properties.Item past the end", [&] { (void)category->Properties()->Item(Variant(2)); }, kErrSubscriptOutOfRange},
      {"Properties.Item of no key", [&] { (void)category->Properties()->Item(Variant("Height")); }, kErrInvalidCall},
      {"Properties.Remove of no key", [&] { category->Properties()->Remove(Variant("Height")); }, kErrInvalidCall},
      {"Categories.Remove past the end", [&] { categories->Remove(Variant(9)); }, kErrSubscriptOutOfRange},
      {"Property.Init with no object", [&] { width->Init(ObjectRef()); }, kErrObjectNotSet},
      {"Property.Init with a list", [&] { width->Init(list); }, kErrTypeMismatch},
      {"Category.Init with a property", [&] { category->Init(width); }, kErrTypeMismatch},
      {"Category.Properties none", [&] { category->SetProperties(nullptr); }, kErrObjectNotSet},
      {"ListValues.Add without value or caption", [&] { list->Add(); }, kErrTypeMismatch},
      {"ListValues.Add of a key in use", [&] { list->Add(2, "Two", "k1"); }, kErrKeyInUse},
  };
  (void)other;
  for (const auto& c : cases) {
    const std::string before = state();
    EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.call;
    EXPECT_EQ(state(), before) << c.call;
  }
}

}  // namespace
}  // namespace propsheet::testing

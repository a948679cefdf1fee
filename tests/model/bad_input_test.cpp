// The model's public entry points given bad input: each answers with its
// numbered error and leaves its list and links as they were.
#include <functional>
#include <limits>

#include "bad_input_table.h"
#include "error_number.h"
#include "model/list_value.h"
#include "model/list_values.h"
#include "model_fixture.h"

namespace propsheet::testing {
namespace {

class ModelBadInput : public ModelTest {};


// The calls run one after another on the same objects, so a refused call that left a change behind
// would also spoil the cases after it. Comparing the state around each call pins the change on the
// call that made it.
TEST_F(ModelBadInput, RefusedCallsChangeNothing) {
  auto width = category->Properties()->Add("Width", 120);
  auto list = width->ListValues();
  list->Add(1, "One", "k1");
  auto other = categories->Add("Other");
  // Two categories, one property and one entry make this start with "2/1/1/" and end with
  // "/Width". The parent handles are in it because a call could detach or move an object and leave
  // the counts alone.
  const auto state = [&] {
    return std::to_string(categories->Count()) + "/" + std::to_string(category->Properties()->Count()) + "/" +
           std::to_string(list->Count()) + "/" + std::to_string(width->ParentHandle()) + "/" +
           std::to_string(category->ParentHandle()) + "/" + category->Properties()->Item(1)->Caption();
  };
  // Keys are compared without regard to case, so WIDTH meets Width and general meets General.
  // Positions start at 1: with one property both 0 and 2 are out of range, while a text that is no
  // key is an invalid call.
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
    // EXPECT, not ASSERT, so that one wrong case does not hide the ones after it.
    EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.call;
    EXPECT_EQ(state(), before) << c.call;
  }
}


TEST_F(ModelBadInput, ListValuesRefuseBadCallsAndChangeNothing) {
  auto colour = category->Properties()->Add("Colour", 1);
  auto list = colour->ListValues();
  list->Add(1, "Red", "red");
  auto green = list->Add(2, "Green");
  // Has a value but no caption. Append would take "Red" from the value and collide with the key
  // "red"; the refused call must not leave that text behind as the entry's caption.
  auto uncaptioned = std::make_shared<TListValue>();
  uncaptioned->SetValue(Variant("Red"));
  // Starts as "2s|Green=2|Red=1||1": two sorted entries with their values, the empty caption of
  // the unfiled entry, and 1 because Green still belongs to Colour.
  const auto state = [&] {
    std::string out = std::to_string(list->Count()) + (list->Sorted() ? "s" : "u");
    for (const auto& entry : *list) out += "|" + entry->Caption() + "=" + entry->Value().ToString();
    return out + "|" + uncaptioned->Caption() + "|" + std::to_string(green->Parent() == colour);
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // How an index fails depends on what it is. A whole number outside 1 to 2 is out of range, NaN
  // and 1e300 cannot become a position and overflow, and Null, an object or an unknown text is an
  // invalid call.
  const BadCall cases[] = {
      {"TListValue.Init with no object", [&] { green->Init(ObjectRef()); }, kErrObjectNotSet},
      {"TListValue.Init with a list", [&] { green->Init(list); }, kErrTypeMismatch},
      {"TListValue.Init with a category", [&] { green->Init(category); }, kErrTypeMismatch},
      {"Item 0", [&] { (void)list->Item(Variant(0)); }, kErrSubscriptOutOfRange},
      {"Item -1", [&] { (void)list->Item(Variant(-1)); }, kErrSubscriptOutOfRange},
      {"Item past the end", [&] { (void)list->Item(Variant(3)); }, kErrSubscriptOutOfRange},
      {"Item NaN", [&] { (void)list->Item(Variant(nan)); }, kErrOverflow},
      {"Item 1e300", [&] { (void)list->Item(Variant(1e300)); }, kErrOverflow},
      {"Item Null", [&] { (void)list->Item(Variant::Null()); }, kErrInvalidCall},
      {"Item of an object", [&] { (void)list->Item(Variant(ObjectRef(list))); }, kErrInvalidCall},
      {"Item of no key", [&] { (void)list->Item(Variant("blue")); }, kErrInvalidCall},
      {"Item of an empty key", [&] { (void)list->Item(Variant("")); }, kErrInvalidCall},
      {"Remove 0", [&] { list->Remove(Variant(0)); }, kErrSubscriptOutOfRange},
      {"Remove NaN", [&] { list->Remove(Variant(nan)); }, kErrOverflow},
      {"Remove of no key", [&] { list->Remove(Variant("blue")); }, kErrInvalidCall},
      {"Add of Null without caption", [&] { list->Add(Variant::Null()); }, kErrInvalidUseOfNull},
      {"Add of a key in use, in another case", [&] { list->Add(3, "Blue", "RED"); }, kErrKeyInUse},
      {"Append of no entry", [&] { list->Append(nullptr); }, kErrObjectNotSet},
      {"Append of a caption in use", [&] { list->Append(uncaptioned); }, kErrKeyInUse},
  };
  ExpectEachRefused(cases, state);
  // Exists answers false for the same index that makes Item raise an overflow.
  EXPECT_FALSE(list->Exists(Variant(nan)));

  // Two captions equal but for case cannot key one copy; the list stays as it was.
  list->SetSorted(false);
  // No key is given, so this add is accepted although Red is there. The clash comes up in Clone,
  // which keys its copies by caption.
  list->Add(3, "RED");
  const std::string before = state();
  EXPECT_EQ(ErrorNumberOf([&] { list->Clone(); }), kErrKeyInUse);
  EXPECT_EQ(state(), before);

  // The sheet, told of a caption change, empties the list the entry is in:
  // the entry keeps its caption, leaves the property, and the list is usable.
  sheet->whileHandling = [&](const std::string& message) {
    // The handler stays set to the end of the test; the count keeps it from clearing a list that
    // is already empty.
    if (message == "ValueChanged" && list->Count() > 0) list->Clear();
  };
  // Clear runs inside this call and detaches the entry while its setter is still at work. The
  // test's own pointer keeps the entry alive through it.
  green->SetCaption("Lime");
  EXPECT_EQ(green->Caption(), "Lime");
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(green->Parent(), nullptr);
  EXPECT_EQ(ErrorNumberOf([&] { (void)list->Item(Variant(1)); }), kErrSubscriptOutOfRange);
  // Filing after the nested Clear has to start over from an empty list, so Blue lands at position
  // 1.
  list->Add(4, "Blue");
  EXPECT_EQ(list->Item(Variant(1))->Caption(), "Blue");
}

}  // namespace
}  // namespace propsheet::testing

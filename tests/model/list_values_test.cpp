/*
 * Checks the list of values a property offers: where entries are filed, how they are keyed, and
 * whom they tell when they change. Add files by caption while the list is sorted and at the end
 * otherwise; Append puts an entry last in either case and keys it by its caption. Many tests use a
 * list without a parent, since order and keys need no sheet. Those about messages use the
 * fixture's property, where a change runs from the entry through its property to the sheet as
 * ValueChanged.
 */
#include "model/list_values.h"

#include <gtest/gtest.h>

#include "model/list_value.h"
#include "model_fixture.h"

namespace propsheet::testing {
namespace {

// Reads the captions in list order, so one comparison checks both the order and the number of
// entries.
std::vector<std::string> EntryCaptions(const TListValues& list) {
  std::vector<std::string> out;
  for (const auto& entry : list) out.push_back(entry->Caption());
  return out;
}

// Adds a drop-down property to General. Its row is set by hand so that messages about its entries
// can be checked for the number 4.
class ListValuesTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    property = category->Properties()->Add("Choice", Variant::Missing(), psDropDownList);
    property->SetRow(4);
    // Adding the property has sent messages of its own, which the tests must not count.
    sheet->messages.clear();
  }
  std::shared_ptr<TProperty> property;
};

// The codes of A, a and b are 65, 97 and 98, so a capital comes before its small letter whatever
// the order of the adds.
TEST_F(ListValuesTest, SortedByCharacterCodes) {
  TListValues list;
  for (const char* c : {"b", "A", "a"}) list.Add(Variant(), c);
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"A", "a", "b"}));
}

// Switching the order on sorts the entries already there. Switching it off moves nothing back: it
// only makes the next add, b, go to the end.
TEST_F(ListValuesTest, SwitchingSortedReordersStablyAndKeepsKeys) {
  TListValues list;
  list.SetSorted(false);
  list.Add(Variant(int16_t{1}), "c", "k1");
  list.Add(Variant(int16_t{2}), "a", "k2");
  list.Add(Variant(int16_t{3}), "c", "k3");
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"c", "a", "c"}));
  list.SetSorted(true);
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"a", "c", "c"}));
  // Position 2 holds value 1, the c that was added first; the c with value 3 stays behind it.
  EXPECT_EQ(list.Item(Variant(int32_t{2}))->Value().AsInteger(), 1) << "equal captions keep their order";
  EXPECT_EQ(list.Item(Variant("K3"))->Value().AsInteger(), 3);
  list.SetSorted(false);
  list.Add(Variant(), "b");
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"a", "c", "c", "b"}));
}

// Captions and keys are apart: two entries may both read 42 as neither was given a key, while KEY
// and key are one key and collide.
TEST_F(ListValuesTest, AddTakesTheValueTextAndKeepsEqualCaptionsInOrder) {
  TListValues list;
  auto first = list.Add(Variant(int16_t{42}));
  EXPECT_EQ(first->Caption(), "42");
  auto twin = list.Add(Variant(int16_t{7}), "42");
  EXPECT_EQ(list.Item(Variant(int32_t{2})), twin);
  // Number 0 means that no error was raised.
  EXPECT_EQ(ErrorOf([&] { list.Add(Variant(), "x", "KEY"); }).Number(), 0);
  EXPECT_EQ(ErrorOf([&] { list.Add(Variant(), "y", "key"); }).Number(), kErrKeyInUse);
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"42", "42", "x"}));
  EXPECT_TRUE(list.Exists(Variant("Key")));
  // Three entries are filed, so 4 is no position. Exists answers false where Item would raise an
  // error.
  EXPECT_FALSE(list.Exists(Variant(int32_t{4})));
  EXPECT_FALSE(TListValues().Exists(Variant(int32_t{1})));
}

// Without a caption the entry takes the text of its value, 5. The caption also becomes the key,
// which is why A finds the entry a and a second append of it is refused.
TEST_F(ListValuesTest, AppendFilesAtTheEndUnderItsCaption) {
  TListValues list;
  list.Add(Variant(), "m");
  auto item = std::make_shared<TListValue>();
  item->SetValue(Variant(int16_t{5}));
  list.Append(item);
  EXPECT_EQ(item->Caption(), "5");
  auto early = std::make_shared<TListValue>();
  early->SetCaption("a");
  list.Append(early);
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"m", "5", "a"}));
  EXPECT_EQ(list.Item(Variant("A")), early);
  EXPECT_EQ(early->Parent(), nullptr);
  EXPECT_EQ(ErrorOf([&] { list.Append(early); }).Number(), kErrKeyInUse);
  EXPECT_EQ(list.Count(), 3);

  // The list is out of order now: a sorted add still finds the first entry
  // that sorts after its caption, as a scan from the front does.
  list.Add(Variant(), "b");
  // Already m, the first entry, sorts after b, so b goes to position 1. The a at the end is never
  // reached.
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"b", "m", "5", "a"}));
}

TEST_F(ListValuesTest, ACaptionChangeDoesNotMisleadTheFilingSearch) {
  TListValues list;
  auto a = list.Add(Variant(), "a");
  list.Add(Variant(), "c");
  list.Add(Variant(), "e");
  a->SetCaption("z");
  // The list reads z, c, e. A search by halves that trusted the order would pass c, stop at e and
  // file d third; the scan meets z first and files it at 1.
  list.Add(Variant(), "d");
  EXPECT_EQ(EntryCaptions(list), (std::vector<std::string>{"d", "z", "c", "e"}));
}

// The entry belongs to two lists. If it told just the list it was added to, the second would go on
// trusting an order that the new caption has broken.
TEST_F(ListValuesTest, EveryListHoldingAnEntryHearsOfItsCaptionChange) {
  TListValues first, second;
  auto shared = first.Add(Variant(), "e");
  second.Add(Variant(), "b");
  second.Add(Variant(), "d");
  second.Append(shared);
  second.Add(Variant(), "c");  // a scan finds the list in order again
  shared->SetCaption("a");     // and now it is not
  second.Add(Variant(), "bb");
  // From b, c, d, a the first entry after bb is c, so bb goes to position 2.
  EXPECT_EQ(EntryCaptions(second), (std::vector<std::string>{"b", "bb", "c", "d", "a"}));
}

// The copy has new entries with the same captions and values. The old keys x and y are not taken
// over: two is found by its caption instead.
TEST_F(ListValuesTest, CloneIsUnattachedAndKeyedByCaptions) {
  auto& list = *property->ListValues();
  list.Add(Variant(int16_t{1}), "one", "x");
  list.Add(Variant(int16_t{2}), "two", "y");
  auto copy = list.Clone();
  EXPECT_EQ(EntryCaptions(*copy), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(copy->Item(Variant("TWO"))->Value().AsInteger(), 2);
  EXPECT_FALSE(copy->Exists(Variant("x")));
  EXPECT_EQ(copy->Item(Variant(int32_t{1}))->Parent(), nullptr);
  EXPECT_NE(copy->Item(Variant(int32_t{1})), list.Item(Variant(int32_t{1})));

  // Accepted here because no key is given, but one and ONE would be the same key in a copy.
  list.Add(Variant(int16_t{3}), "ONE");
  EXPECT_EQ(ErrorOf([&] { list.Clone(); }).Number(), kErrKeyInUse);
}

TEST_F(ListValuesTest, ObjectValuesAreKeptByReference) {
  // An object with a type name and no text, so an entry made from it needs a caption of its own.
  struct Thing : Object {
    std::string TypeName() const override { return "Thing"; }
  };
  auto thing = std::make_shared<Thing>();
  TListValues list;
  auto entry = list.Add(Variant(thing), "thing");
  EXPECT_EQ(entry->Value().AsObject(), thing);
  // Clone makes a new entry, but both entries refer to the same object.
  EXPECT_EQ(list.Clone()->Item(Variant("thing"))->Value().AsObject(), thing);
  EXPECT_EQ(ErrorOf([&] { list.Add(Variant(thing)); }).Number(), kErrTypeMismatch)
      << "no caption and an object without text";
  EXPECT_EQ(list.Count(), 1);
}

// Each setter sends one ValueChanged with the property, its row and the new text or value. The
// sheet redraws rows, so the message names the property and not the entry.
TEST_F(ListValuesTest, AttachedEntriesRedrawTheirProperty) {
  auto entry = property->ListValues()->Add(Variant(int16_t{1}), "one");
  EXPECT_EQ(entry->Parent(), property);
  EXPECT_TRUE(sheet->messages.empty()) << "adding sends nothing";
  entry->SetCaption("uno");
  entry->SetValue(Variant(int16_t{9}));
  ASSERT_EQ(sheet->Names(), (std::vector<std::string>{"ValueChanged", "ValueChanged"}));
  for (const Message& m : sheet->messages) {
    EXPECT_EQ(m.arguments.at(0).AsObject(), property);
    EXPECT_EQ(m.arguments.at(1).AsLong(), 4);
  }
  EXPECT_EQ(sheet->messages[0].arguments.at(2).AsString(), "uno");
  EXPECT_EQ(sheet->messages[1].arguments.at(2).AsInteger(), 9);

  TListValues loose;
  loose.Add(Variant(), "free")->SetCaption("still free");
  EXPECT_EQ(sheet->messages.size(), 2u) << "entries of a list without parent never send";
}

// The entry is filed before the list has a parent. Assigning the list must therefore reach the
// entries already in it, or their changes would never get to the sheet.
TEST_F(ListValuesTest, AssigningAListAttachesItsEntries) {
  auto list = std::make_shared<TListValues>();
  auto entry = list->Add(Variant(), "x");
  EXPECT_EQ(entry->Parent(), nullptr);
  property->SetListValues(list);
  EXPECT_EQ(list->Parent(), property);
  EXPECT_EQ(entry->Parent(), property);
  entry->SetValue(Variant(int16_t{1}));
  EXPECT_EQ(sheet->Names(), (std::vector<std::string>{"ValueChanged"}));
  // Assigning no list takes the old one away, and reading it afterwards does not make a new one.
  property->SetListValues(nullptr);
  EXPECT_EQ(property->ListValues(), nullptr);
}

TEST_F(ListValuesTest, RemovedAndClearedEntriesAreDetached) {
  auto& list = *property->ListValues();
  auto a = list.Add(Variant(), "a");
  auto b = list.Add(Variant(), "b");
  auto c = list.Add(Variant(), "c");
  // The list is sorted, so position 1 is a.
  list.Remove(Variant(int32_t{1}));
  EXPECT_EQ(a->Parent(), nullptr);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(b->Parent(), nullptr);
  // The test still holds the entries, and they store what they are given without a message.
  b->SetCaption("x");
  c->SetValue(Variant(int16_t{1}));
  EXPECT_TRUE(sheet->messages.empty());
  // Clearing an empty list is allowed.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// Neither property has a parent when its entry is changed, yet they differ. An entry of one that
// was never attached raises error 91, after storing; an entry of one that was attached and then
// removed stores and says nothing.
TEST_F(ListValuesTest, EntriesOfAPropertyThatNeverReachedItsCategoryRaise91) {
  sheet->raiseOn = "AddNewProperty";
  ErrorOf([&] { category->Properties()->Add("Flag", Variant(true)); });
  sheet->raiseOn.reset();
  // The failed add returned nothing, so the property is taken from the message that announced it.
  auto flag = std::dynamic_pointer_cast<TProperty>(sheet->messages.back().arguments.at(0).AsObject());
  auto no = flag->ListValues()->Item(Variant("False"));
  sheet->messages.clear();
  EXPECT_EQ(ErrorOf([&] { no->SetCaption("No"); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(ErrorOf([&] { no->SetValue(Variant(int16_t{0})); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(no->Caption(), "No") << "stored first";
  EXPECT_EQ(no->Value().AsInteger(), 0);

  // Properties taken out of their list are detached: their entries store silently.
  auto entry = property->ListValues()->Add(Variant(), "x");
  category->Properties()->Remove(Variant("Choice"));
  EXPECT_EQ(ErrorOf([&] { entry->SetCaption("quiet"); }).Number(), 0);
  EXPECT_EQ(entry->Caption(), "quiet");
  EXPECT_TRUE(sheet->messages.empty());
}

TEST_F(ListValuesTest, InitRefusesAnythingButAProperty) {
  auto entry = property->ListValues()->Add(Variant(), "x");
  EXPECT_EQ(ErrorOf([&] { entry->Init(category); }).Number(), kErrTypeMismatch);
  EXPECT_EQ(entry->Parent(), property);
  auto other = category->Properties()->Add("Other");
  // Init replaces a parent the entry already has; none has to be cleared first.
  entry->Init(other);
  EXPECT_EQ(entry->Parent(), other);
}

}  // namespace
}  // namespace propsheet::testing

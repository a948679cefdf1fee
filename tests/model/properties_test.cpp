/*
 * Checks a category's property list from the filing of a new caption to the messages the sheet
 * gets. An add refuses a caption in use, files the property by caption, renumbers from there on,
 * sends AddNewProperty, attaches the property and asks for a Refresh. Many tests aim at work the
 * list saves or puts off: searching near the last filing, numbers owed until they are read, the
 * longest caption kept up to date, value lists made on first reading. They compare the outcome
 * with the plain rule, so that such a shortcut may change but its result may not.
 */
#include "model/properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ctime>

#include "model/list_value.h"
#include "model/list_values.h"
#include "model_fixture.h"

namespace propsheet::testing {
namespace {

using PropertiesTest = ModelTest;

// Order ignores case, so Alpha goes before beta. Beta was added first as number 1 and becomes 2
// when Alpha is filed ahead of it.
TEST_F(PropertiesTest, FilesInCaptionOrderAndRenumbersIndex) {
  auto& list = *category->Properties();
  list.Add("beta");
  list.Add("Alpha");
  list.Add("gamma");
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(Indexes(list), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list.Item(Variant(int32_t{2}))->Caption(), "beta");
  EXPECT_EQ(list.Item(Variant("ALPHA"))->Index(), 1);
}

TEST_F(PropertiesTest, AnyOrderOfAddsEndsInCaptionOrder) {
  // Searched outward from the last filing: runs that go up, go down, jump
  // to either end and come back.
  auto& list = *category->Properties();
  std::vector<std::string> captions;
  // 7919 and 1000 have no common factor, so the 300 numbers are all different and none is refused
  // as a duplicate. They start 0, 919, 838 and so jump about the list.
  for (int i = 0; i < 300; ++i) captions.push_back("p" + std::to_string((i * 7919) % 1000));
  for (int i = 0; i < 40; ++i) captions.push_back("q" + std::to_string(40 - i));
  captions.push_back("a");
  captions.push_back("z");
  for (const std::string& caption : captions) list.Add(caption);
  // This sorts by bytes, which agrees with the list's order because the captions are small letters
  // and digits.
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(Captions(list), captions);
}

TEST_F(PropertiesTest, IndexIsWhatRenumberingAtEveryAddGives) {
  // Filing gives the new entry and every one after it their positions;
  // removals and a host's own numbers are left as they are. Checked against
  // that rule done by hand after each step, in an order that files near the
  // last add, far from it and at both ends.
  auto& list = *category->Properties();
  std::vector<std::shared_ptr<TProperty>> expectedOrder;
  std::map<const TProperty*, int32_t> expected;
  // Does by hand what the list should do: find the first caption that is not smaller, insert
  // there, and number everything from that place to the end. Entries before it keep the number
  // they have, even one that no longer fits their position.
  auto add = [&](const std::string& caption) {
    auto added = list.Add(caption);
    size_t at = 0;
    while (at < expectedOrder.size() && expectedOrder[at]->Caption() < caption) ++at;
    expectedOrder.insert(expectedOrder.begin() + static_cast<ptrdiff_t>(at), added);
    for (size_t i = at; i < expectedOrder.size(); ++i) expected[expectedOrder[i].get()] = static_cast<int32_t>(i + 1);
  };
  auto check = [&](const char* step) {
    // Goes through pointers the test holds, so a wrong number cannot be hidden by a lookup that
    // goes wrong in the same way.
    for (const auto& prop : expectedOrder) EXPECT_EQ(prop->Index(), expected[prop.get()]) << step << ": " << prop->Caption();
  };
  for (const char* caption : {"p50", "p10", "p500", "p90", "p20", "p05", "p99", "p100", "p11"}) add(caption);
  check("adds");
  // p15 files fifth, behind p11. The entries after it move up by one, p20 from 5 to 6, and p20 is
  // then taken out with the 6.
  add("p15");  // owed numbers pending while p20 goes
  auto removed = list.Item(Variant("p20"));
  list.Remove(Variant("p20"));
  expectedOrder.erase(std::find(expectedOrder.begin(), expectedOrder.end(), removed));
  EXPECT_EQ(removed->Index(), expected[removed.get()]) << "a removed entry keeps its number";
  check("removal");
  // A number set by the host stays until a filing ahead of the entry gives it a new one.
  list.Item(Variant("p99"))->SetIndex(40);
  expected[list.Item(Variant("p99")).get()] = 40;
  // p95 files ninth and p99 becomes 10 instead of 40. The next add, p51, files eighth behind p500
  // and makes p90, p95 and p99 9, 10 and 11.
  add("p95");  // after p90, before p99: p99 is renumbered
  add("p51");  // further ahead
  check("host's numbers and later adds");
  // Properties that outlive their list keep the numbers they were owed.
  auto kept = list.Item(Variant("p500"));
  add("p0");
  // Taken from the hand-made numbers and not from the property, since reading its Index could
  // settle the owed number before the list is gone.
  const int32_t owed = expected[kept.get()];
  category.reset();
  categories->Clear();
  EXPECT_EQ(kept->Index(), owed);
}

// Of equal lengths the first in list order wins, not the first added, so both an add ahead of the
// winner and one behind it are tried. A change of caption and a removal must also be noticed, as
// either can end the winner's lead.
TEST_F(PropertiesTest, LongestCaptionIsTheFirstWithTheMostLettersThroughAddsChangesAndRemovals) {
  auto& list = *category->Properties();
  const auto longest = [&]() -> std::string {
    const TProperty* found = list.LongestCaption();
    return found ? found->Caption() : "(none)";
  };
  EXPECT_EQ(longest(), "(none)");
  list.LongestCaption();  // asked once, then kept up to date by the adds
  list.Add("mmm");
  EXPECT_EQ(longest(), "mmm");
  list.Add("zzz");
  EXPECT_EQ(longest(), "mmm") << "an equal length filed behind";
  list.Add("bbb");
  EXPECT_EQ(longest(), "bbb") << "an equal length filed ahead";
  list.Add("  c  ");
  // Three letters in five bytes. Counted by bytes it would beat bbb.
  list.Add("zÖÜ");
  EXPECT_EQ(longest(), "bbb") << "blanks at the ends and bytes of one letter do not count";
  list.Add("aaaa");
  EXPECT_EQ(longest(), "aaaa");
  list.Item(Variant("zzz"))->SetCaption("zzzzz");
  EXPECT_EQ(longest(), "zzzzz");
  // The entry now reads zzzzz but is still found under the key it was added with. With it gone the
  // next longest has to be found again, which is aaaa.
  list.Remove(Variant("zzz"));
  EXPECT_EQ(longest(), "aaaa");
}

// Letters are counted eight bytes at a time: letters of several bytes across
// and at the end of those words, and blanks at the ends of long captions.
TEST_F(PropertiesTest, LongestCaptionCountsLettersOfLongCaptions) {
  // In "aaaaaaaé" the last letter begins in the eighth byte and ends in the ninth, so it lies
  // across two words. Blanks inside a caption count, as in the last case; those at its ends do
  // not.
  const struct {
    const char* caption;
    int letters;
  } cases[] = {
      {"abcdefgh", 8},    {"aaaaaaaé", 8},        {"ÄÖÜäöüßé", 8},          {"ééééééé", 7},
      {"x€yz€€€w", 8},    {"  abcdefghij  ", 10}, {"日本語のキャプション", 10}, {"   ééab  ", 4},
      {"ab cdefghijklmnopé", 18},
  };
  // The number is part of the plain captions, where r and one digit make up two of the letters.
  // That holds up to nine cases; with a tenth they would be one letter too long.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    // A category for each case, so that captions of earlier cases cannot be the longest.
    auto& list = *categories->Add("Case " + std::to_string(n))->Properties();
    // A plain caption of so many letters, used by no other case.
    const auto plain = [&](int letters) { return "r" + std::to_string(n) + std::string(letters - 2, 'x'); };
    list.Add(c.caption);
    // One letter fewer must lose and one more must win, which leaves a single possible count: for
    // 8 letters the rivals have 7 and 9.
    list.Add(plain(c.letters - 1));
    EXPECT_EQ(list.LongestCaption()->Caption(), c.caption) << "more letters than " << c.letters - 1;
    list.Add(plain(c.letters + 1));
    EXPECT_EQ(list.LongestCaption()->Caption(), plain(c.letters + 1)) << c.caption << ": fewer letters";
  }
}

// The list is made when it is asked for, and later calls must give the same one, or entries added
// through one call would be missing from the next.
TEST_F(PropertiesTest, ListValuesIsOneEmptySortedListOfThePropertyWhenAskedFor) {
  auto p = category->Properties()->Add("Lazy", 1);
  const auto list = p->ListValues();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(p->ListValues(), list) << "made once";
  EXPECT_EQ(list->Parent(), p);
  EXPECT_TRUE(list->Sorted());
  EXPECT_EQ(list->Count(), 0);
  TProperty loose;
  EXPECT_NE(loose.ListValues(), nullptr) << "a property outside any list has one too";
}

// B is the key of b in another case. The refusal comes before filing, so neither the order nor the
// numbers have to be put back.
TEST_F(PropertiesTest, ADuplicateCaptionChangesNothing) {
  auto& list = *category->Properties();
  for (const char* c : {"a", "b", "c"}) list.Add(c);
  sheet->messages.clear();
  Error e = ErrorOf([&] { list.Add("B"); });
  EXPECT_EQ(e.Number(), kErrKeyInUse);
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Indexes(list), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(sheet->messages.empty());
}

// Captions are unique on the whole sheet, not just within a category. The new list itself has no
// b, so the refusal comes from the check across categories.
TEST_F(PropertiesTest, ACaptionUsedInAnotherCategoryIsRefusedBeforeFiling) {
  category->Properties()->Add("b");
  auto other = categories->Add("Other");
  auto& list = *other->Properties();
  list.Add("a");
  list.Add("c");
  sheet->messages.clear();
  Error e = ErrorOf([&] { list.Add("B", Variant(true)); });
  EXPECT_EQ(e.Number(), kErrKeyInUse);
  EXPECT_EQ(e.Source(), "TPropertySheet.AddNewProperty");
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Indexes(list), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(sheet->messages.empty()) << "neither the row nor a rebuild was asked for";
}

// Two ways to have no sheet: a list that belongs to no category, and a list whose category has
// left the sheet. Both raise the same error and stay empty.
TEST_F(PropertiesTest, AListWithoutACategoryOnASheetRefusesBeforeFiling) {
  auto hostList = std::make_shared<TProperties>();
  EXPECT_EQ(hostList->Parent(), nullptr);
  EXPECT_EQ(ErrorOf([&] { hostList->Add("x"); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(hostList->Count(), 0);

  categories->Remove(Variant(int32_t{1}));  // the category leaves the sheet
  EXPECT_EQ(ErrorOf([&] { category->Properties()->Add("x"); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(category->Properties()->Count(), 0);
  EXPECT_TRUE(sheet->messages.empty());
}

TEST_F(PropertiesTest, AddTellsTheSheetThenAttachesThenRebuilds) {
  auto property = category->Properties()->Add("Width", 120);
  EXPECT_EQ(property->ValueType(), psLong) << "a C++ int is a 32-bit value";
  // The row is announced before the rebuild is asked for.
  EXPECT_EQ(sheet->Names(), (std::vector<std::string>{"AddNewProperty", "Refresh"}));
  const VariantArray& arguments = sheet->messages[0].arguments;
  EXPECT_EQ(arguments.at(0).AsObject(), property);
  EXPECT_EQ(arguments.at(1).AsObject(), category);
  EXPECT_EQ(property->Parent(), category);

  // An error of the sheet while it adds the row reaches the caller and takes
  // the property out again: the list and the Index of the others are as they
  // were, the property is detached and no rebuild follows.
  auto after = category->Properties()->Add("Zoom", 1);
  sheet->raiseOn = "AddNewProperty";
  sheet->messages.clear();
  EXPECT_EQ(ErrorOf([&] { category->Properties()->Add("Height"); }).Number(), kErrSubscriptOutOfRange);
  // A failed add stops before the Refresh.
  EXPECT_EQ(sheet->Names(), (std::vector<std::string>{"AddNewProperty"}));
  auto height = std::dynamic_pointer_cast<TProperty>(sheet->messages[0].arguments.at(0).AsObject());
  EXPECT_EQ(height->Parent(), nullptr);
  EXPECT_EQ(category->Properties()->Count(), 2);
  EXPECT_FALSE(category->Properties()->Exists("Height"));
  EXPECT_EQ(property->Index(), 1);
  EXPECT_EQ(after->Index(), 2);
  sheet->raiseOn.reset();
  auto again = category->Properties()->Add("Height");
  // The caption is free again, and this time the two others do move up by one.
  EXPECT_EQ(again->Index(), 1);
  EXPECT_EQ(property->Index(), 2);
  EXPECT_EQ(after->Index(), 3);
}

// The optional arguments are, in order, value, type, read-only, image, tooltip and description.
// With psNone the type is taken from the value, here a text.
TEST_F(PropertiesTest, DefaultsOfANewProperty) {
  auto p = category->Properties()->Add("Name", Variant("x"), psNone, true, Variant(int16_t{3}),
                                       "tip", "about");
  EXPECT_EQ(p->ValueType(), psString);
  EXPECT_TRUE(p->ReadOnly());
  EXPECT_EQ(p->Image().AsInteger(), 3);
  EXPECT_EQ(p->TooltipText(), "tip");
  EXPECT_EQ(p->Description(), "about");
  EXPECT_EQ(p->Key(), "Name");
  EXPECT_EQ(p->BackColor(), -1);
  EXPECT_EQ(p->ForeColor(), -1);
  EXPECT_EQ(p->MaskColor(), -1);
  EXPECT_EQ(p->BorderStyle(), psBorderSingle);
  EXPECT_EQ(p->SelBorderStyle(), psBorderSingle);
  EXPECT_FALSE(p->Selected());
  EXPECT_EQ(p->Format(), "");
  EXPECT_EQ(p->ListValues()->Count(), 0);
  auto plain = category->Properties()->Add("Plain");
  EXPECT_EQ(plain->Image().AsInteger(), 0);
  // Passing Missing counts as leaving the argument out, so the image becomes an Integer 0 and not
  // Missing.
  auto omitted = category->Properties()->Add("Omitted", Variant::Missing(), psNone, false, Variant::Missing());
  EXPECT_EQ(omitted->Image().Type(), VarType::Integer) << "an omitted image is the default 0";
  EXPECT_EQ(omitted->Image().AsInteger(), 0);
}

// The key starts as the caption and keeps that text when the caption changes.
TEST_F(PropertiesTest, KeyKeepsTheCaptionItWasMadeWith) {
  auto p = category->Properties()->Add("Width");
  p->SetCaption("Breadth");
  EXPECT_EQ(p->Key(), "Width");
  // A key set by hand is kept through a change of caption just like the one made by Add.
  p->SetKey("w");
  p->SetCaption("Span");
  EXPECT_EQ(p->Key(), "w");
  EXPECT_EQ(TProperty().Key(), "") << "a property made without Add has no key";
}

TEST_F(PropertiesTest, InfersTheTypeAndConvertsOrDefaultsTheValue) {
  // The type is given twice: the one passed to Add, where psNone asks for it to be inferred, and
  // the one the property must end up with.
  struct Case {
    const char* caption;
    Variant value;
    psPropertyType given;
    psPropertyType type;
    std::function<void(const Variant&)> check;
  };
  // A given type converts the value: "12abc" gives its leading number 12, "abc" gives 0 as an
  // Integer but Null as a date. Without a given type a date is kept as it is under psCustom, and
  // so is a value left out, which stays Empty.
  const std::vector<Case> cases = {
      {"int", Variant(int16_t{5}), psNone, psInteger, [](const Variant& v) { EXPECT_EQ(v.AsInteger(), 5); }},
      {"long", Variant(int32_t{70000}), psNone, psLong, [](const Variant& v) { EXPECT_EQ(v.AsLong(), 70000); }},
      {"double", Variant(2.5), psNone, psDouble, [](const Variant& v) { EXPECT_EQ(v.AsDouble(), 2.5); }},
      {"date", Variant::Date(45000.0), psNone, psCustom, [](const Variant& v) { EXPECT_EQ(v.AsDate(), 45000.0); }},
      {"nothing", Variant::Missing(), psNone, psCustom, [](const Variant& v) { EXPECT_TRUE(v.IsEmpty()); }},
      {"long default", Variant::Missing(), psLong, psLong, [](const Variant& v) { EXPECT_EQ(v.ToLong(), 0); }},
      {"12abc", Variant("12abc"), psInteger, psInteger, [](const Variant& v) { EXPECT_EQ(v.AsInteger(), 12); }},
      {"abc", Variant("abc"), psInteger, psInteger, [](const Variant& v) { EXPECT_EQ(v.AsInteger(), 0); }},
      {"abc date", Variant("abc"), psDate, psDate, [](const Variant& v) { EXPECT_TRUE(v.IsNull()); }},
      {"text", Variant(int16_t{7}), psString, psString, [](const Variant& v) { EXPECT_EQ(v.AsString(), "7"); }},
      {"flag", Variant(true), psNone, psBoolean, [](const Variant& v) { EXPECT_TRUE(v.AsBoolean()); }},
  };
  for (const Case& c : cases) {
    // Captions must differ within the sheet, hence "abc" and "abc date" for the same text.
    auto p = category->Properties()->Add(c.caption, c.value, c.given);
    EXPECT_EQ(p->ValueType(), c.type) << c.caption;
    c.check(p->Value());
  }
}

// A Boolean brings the entries False and True in that order, each with its Boolean value and keyed
// by its caption.
TEST_F(PropertiesTest, TypeDefaultsForBooleanTimeAndCurrency) {
  auto flag = category->Properties()->Add("Flag", Variant(true));
  auto& values = *flag->ListValues();
  ASSERT_EQ(values.Count(), 2);
  EXPECT_EQ(values.Item(Variant(int32_t{1}))->Caption(), "False");
  EXPECT_FALSE(values.Item(Variant(int32_t{1}))->Value().AsBoolean());
  EXPECT_EQ(values.Item(Variant("true"))->Caption(), "True");
  EXPECT_TRUE(values.Item(Variant(int32_t{2}))->Value().AsBoolean());
  EXPECT_EQ(values.Item(Variant(int32_t{2}))->Parent(), flag);

  auto time = category->Properties()->Add("Time", Variant::Missing(), psTime);
  EXPECT_EQ(time->Format(), "hh:mm:ss");
  EXPECT_EQ(time->UpDownIncrement().AsInteger(), 1);
  // A time is a fraction of a day, so 06:00 is 0.25 and times 86400 gives 21600 seconds. A whole
  // part other than 0 would be a date.
  const double value = time->Value().ToDouble();
  EXPECT_EQ(std::floor(value), 0.0) << "time part only";
  // The clock is read after the property took its own time, so the comparison below allows two
  // minutes.
  std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  const double seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  EXPECT_NEAR(value * 86400, seconds, 120);

  auto money = category->Properties()->Add("Money", Variant(1.5), psCurrency);
  EXPECT_EQ(money->Format(), "$ #,##0.00");
  // The value came as a Double; the given type turns it into a Currency.
  EXPECT_EQ(money->Value().Type(), VarType::Currency);
}

// A time's or a currency's format and step stay whichever other setting is
// changed first, at Add or after, and through a change of type.
TEST_F(PropertiesTest, TypeDefaultsSurviveTheFirstOtherSetting) {
  // Each case changes one setting on a time and on a currency. The expected step is given for the
  // currency alone, because the time already has a step of 1, which a range leaves as it is.
  struct Case {
    const char* what;
    std::function<void(TProperty&)> change;
    int16_t moneyStep;  // a range makes a step of 0 one
  };
  const std::vector<Case> cases = {
      {"nothing", [](TProperty&) {}, 0},
      {"key", [](TProperty& p) { p.SetKey("k"); }, 0},
      {"tag", [](TProperty& p) { p.SetTag(Variant("t")); }, 0},
      {"range", [](TProperty& p) { p.SetRange(Variant(int16_t{0}), Variant(int16_t{9})); }, 1},
      {"text image", [](TProperty& p) { p.SetImage(Variant("folder")); }, 0},
      {"caption", [](TProperty& p) { p.SetCaption(p.Caption() + "!"); }, 0},
      {"type", [](TProperty& p) { p.SetValueType(psString); }, 0},
  };
  int made = 0;
  for (const Case& c : cases) {
    // The tip decides whether the first other setting is made within Add or by the change after
    // it.
    for (bool tipAtAdd : {false, true}) {
      const std::string tip = tipAtAdd ? "tip" : "";
      // Goes up with every round, so no caption is used twice in the seven cases and their two
      // rounds.
      const std::string n = std::to_string(made++);
      auto time = category->Properties()->Add("Time" + n, Variant::Missing(), psTime, false,
                                              Variant::Missing(), tip);
      // The tip is the tooltip of the time but the description of the currency, so both arguments
      // are tried as the first other setting.
      auto money = category->Properties()->Add("Money" + n, Variant(1.5), psCurrency, false,
                                               Variant::Missing(), "", tip);
      c.change(*time);
      c.change(*money);
      EXPECT_EQ(time->Format(), "hh:mm:ss") << c.what << tipAtAdd;
      EXPECT_EQ(time->UpDownIncrement().AsInteger(), 1) << c.what << tipAtAdd;
      EXPECT_EQ(money->Format(), "$ #,##0.00") << c.what << tipAtAdd;
      EXPECT_EQ(money->UpDownIncrement().AsInteger(), c.moneyStep) << c.what << tipAtAdd;
      EXPECT_EQ(time->TooltipText(), tip);
      EXPECT_EQ(money->Description(), tip);
    }
  }
  // The counterpart: format and step come from the type given to Add. A type set later leaves the
  // empty format and the step of 0.
  auto plain = category->Properties()->Add("Plain", Variant(1.5), psDouble);
  plain->SetValueType(psTime);
  plain->SetDescription("about");
  EXPECT_EQ(plain->Format(), "") << "a type set after Add brings no settings";
  EXPECT_EQ(plain->UpDownIncrement().AsInteger(), 0);
}

// A Boolean's entries are made when its list is first read, either way.
TEST_F(PropertiesTest, ABooleansListIsMadeWhenFirstRead) {
  auto asked = category->Properties()->Add("Asked", Variant(true));
  auto read = category->Properties()->Add("Read", Variant(true));
  const TListValues* existing = read->ExistingListValues();
  ASSERT_NE(existing, nullptr);
  // Both ways must lead to one list, not to two with the same entries.
  EXPECT_EQ(existing, read->ListValues().get());
  for (const auto& flag : {asked, read}) {
    const auto& list = *flag->ListValues();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(Variant("FALSE"))->Value().Type(), VarType::Boolean);
    EXPECT_TRUE(list.Item(Variant("true"))->Value().AsBoolean());
    EXPECT_EQ(list.Item(Variant(int32_t{2}))->Caption(), "True");
    EXPECT_EQ(list.Item(Variant(int32_t{1}))->Parent(), flag);
    EXPECT_EQ(list.Parent(), flag);
  }
  auto replaced = category->Properties()->Add("Replaced", Variant(true));
  auto own = std::make_shared<TListValues>();
  // Assigned before the first reading, so the implied entries have not been made and must not turn
  // up in the host's list.
  replaced->SetListValues(own);
  EXPECT_EQ(replaced->ListValues(), own);
  EXPECT_EQ(own->Count(), 0) << "an assigned list gets no implied entries";
  // Taking the assigned list away does not bring False and True back.
  replaced->SetListValues(nullptr);
  EXPECT_EQ(replaced->ExistingListValues(), nullptr);
}

TEST_F(PropertiesTest, ExistsWithoutRegardToCase) {
  auto& list = *category->Properties();
  EXPECT_FALSE(list.Exists("width"));
  list.Add("width");
  EXPECT_TRUE(list.Exists("WIDTH"));
  EXPECT_FALSE(list.Exists("height"));
  // An empty text is no key, so it is never found.
  EXPECT_FALSE(list.Exists(""));
}

// With b gone the numbers are 1 and 3: a gap stays until a later add files ahead of it.
TEST_F(PropertiesTest, RemoveDetachesWithoutRenumbering) {
  auto& list = *category->Properties();
  auto a = list.Add("a");
  auto b = list.Add("b");
  auto c = list.Add("c");
  list.Remove(Variant("B"));
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Indexes(list), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(b->Parent(), nullptr);
  sheet->messages.clear();
  b->SetValue(Variant(int16_t{1}));
  b->SetCaption("still b");
  EXPECT_EQ(b->Value().AsInteger(), 1);
  EXPECT_TRUE(sheet->messages.empty()) << "a removed property stores silently";
}

// The removal runs inside Add, between filing and attaching. Add must see that the property is no
// longer filed and not attach it; the rebuild is still asked for, once.
TEST_F(PropertiesTest, APropertyRemovedWhileTheSheetAddsItsRowStaysDetached) {
  auto& list = *category->Properties();
  sheet->whileHandling = [&](const std::string& message) {
    if (message == "AddNewProperty") list.Remove(Variant("Gone"));
  };
  auto gone = list.Add("Gone");
  sheet->whileHandling = nullptr;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(gone->Parent(), nullptr);
  EXPECT_EQ(sheet->refreshes, 1);
  sheet->messages.clear();
  gone->SetValue(Variant(int16_t{1}));
  EXPECT_TRUE(sheet->messages.empty());
}

TEST_F(PropertiesTest, ACaptionChangeDoesNotMisleadTheFilingSearch) {
  auto& list = *category->Properties();
  auto a = list.Add("a");
  list.Add("c");
  list.Add("e");
  a->SetCaption("z");  // the list now reads z, c, e
  // Halving would look at c and then e and file d third. As the list is out of order it is read
  // from the front, and filing at 1 renumbers all four.
  list.Add("d");
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"d", "z", "c", "e"}))
      << "the first entry that sorts after d is z at position 1";
  EXPECT_EQ(Indexes(list), (std::vector<int32_t>{1, 2, 3, 4}));
}

// After d goes and a comes the list has two entries again, as at the last filing. Comparing the
// count would not show that the remembered place no longer holds the same entry.
TEST_F(PropertiesTest, RemovingTheLastEntryDoesNotMisleadTheFilingSearch) {
  auto& list = *category->Properties();
  list.Add("b");
  list.Add("d");
  list.Remove(Variant("d"));
  list.Add("a");  // back to two entries, the last now b
  list.Add("c");
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PropertiesTest, AnotherLocaleFilesByItsOwnCollation) {
  auto& list = *category->Properties();
  for (const char* c : {"ö", "p", "z"}) list.Add(c);  // in order for en-US
  // The entries are in order for one locale and not for the other, so an order found under en-US
  // must not be relied on here. By English rules q would go third, between p and z.
  Locale::SetCurrent(Locale::FromName("sv-SE"));     // where ö sorts after z
  list.Add("q");
  Locale::SetCurrent(Locale::FromName("en-US"));
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"q", "ö", "p", "z"}))
      << "the first entry that sorts after q in Swedish is ö at position 1";
}

// The search reads the keys the list keeps where they are the lowered
// captions; these lists file differently if it read them anyway.
TEST_F(PropertiesTest, FilingComparesLoweredCaptionsNotStaleOrForeignKeys) {
  // In the first case a key kept as ib would put ia ahead of Ib; lowered the Turkish way, Ib comes
  // first. In the second, da sorts after the old key d but before the new caption e, so a stale
  // key would file it behind e.
  const struct {
    const char* what;
    const char* locale;
    std::vector<const char*> adds;  // a caption "old>new" is added as old, then renamed
    std::vector<std::string> expected;
  } cases[] = {
      {"Turkish lowers I to a dotless i, which sorts before i", "tr-TR",
       {"Ib", "zz", "ia"}, {"Ib", "ia", "zz"}},
      {"a renamed entry is compared by its new caption", "en-US",
       {"b", "d>e", "f", "c", "da"}, {"b", "c", "da", "e", "f"}},
      {"non-ASCII captions among ASCII ones", "en-US",
       {"Ä2", "a1", "é", "A3", "e"}, {"a1", "Ä2", "A3", "e", "é"}},
  };
  for (const auto& c : cases) {
    Locale::SetCurrent(Locale::FromName(c.locale));
    auto list = std::make_shared<TProperties>();
    auto owner = categories->Add(c.what);
    // The list must belong to a category on the sheet before the adds, or they would be refused.
    owner->SetProperties(list);
    for (const std::string add : c.adds) {
      // Without a > the position is npos, and the substr below then takes the whole text as the
      // caption.
      const size_t arrow = add.find('>');
      auto added = list->Add(add.substr(0, arrow));
      if (arrow != std::string::npos) added->SetCaption(add.substr(arrow + 1));
    }
    EXPECT_EQ(Captions(*list), c.expected) << c.what;
  }
  Locale::SetCurrent(Locale::FromName("en-US"));
}

// An entry without a key can be reached by its position.
TEST_F(PropertiesTest, EmptyCaptionsFileWithoutAKey) {
  auto& list = *category->Properties();
  list.Add("");
  EXPECT_FALSE(list.Exists(""));
  EXPECT_EQ(list.Item(Variant(int32_t{1}))->Caption(), "");
}

TEST_F(PropertiesTest, EnumeratesInOrder) {
  auto& list = *category->Properties();
  list.Add("b");
  list.Add("a");
  std::vector<std::string> seen;
  // The pointer returned here is a temporary. The category's own hold on the list keeps it alive
  // through the loop.
  for (auto& p : *category->Properties()) seen.push_back(p->Caption());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace propsheet::testing

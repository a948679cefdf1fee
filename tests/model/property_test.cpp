/*
 * Exercises a TProperty both on its own and attached to the fixture's category, checking what it
 * stores, what it hands back and which messages the sheet receives. Properties made with
 * make_shared have no parent and send nothing until Init gives them one, while those made through
 * category->Properties()->Add are attached from the start. Setters that affect display reach the
 * sheet's message list, so tests clear that list after setup and then read the name and arguments
 * of what follows. Setting raiseOn makes the sheet throw from inside such a setter, which shows
 * that storing comes before sending.
 */
#include "model/property.h"

#include <gtest/gtest.h>

#include "model/list_values.h"
#include "model_fixture.h"

namespace propsheet::testing {
namespace {

// An object that is neither a category nor a sheet: a plain payload for images and values, and the
// wrong type for Init and SetTag.
struct Thing : Object {
  std::string TypeName() const override { return "Thing"; }
};

using PropertyTest = ModelTest;

TEST_F(PropertyTest, CreationStateAndIdentity) {
  auto property = std::make_shared<TProperty>();
  EXPECT_NE(property->Handle(), 0u);
  // The handle must lead back to this same instance even though the property has not been through
  // Init.
  EXPECT_EQ(ObjectFromHandle(property->Handle()), property);
  EXPECT_EQ(property->Object(), property);
  EXPECT_EQ(property->Image().AsInteger(), -1);
  EXPECT_EQ(property->Tag().AsString(), "");
  EXPECT_EQ(property->UpDownIncrement().AsInteger(), 0);
  EXPECT_TRUE(property->Value().IsEmpty());
  EXPECT_EQ(property->Parent(), nullptr);
  ASSERT_NE(property->ListValues(), nullptr);
  EXPECT_EQ(property->ListValues()->Parent(), property);
  EXPECT_TRUE(property->ListValues()->Sorted());
  Variant low, high;
  property->GetRange(low, high);
  EXPECT_TRUE(low.IsEmpty());
  EXPECT_TRUE(high.IsEmpty());
}

// An image keeps its kind and payload whatever kind it had before, an
// Integer's number included.
TEST_F(PropertyTest, ImageKeepsItsKindThroughReassignment) {
  auto shared = std::make_shared<Thing>();
  // The order matters because one property takes all of these in turn, so each image replaces one
  // of another type. Integer 7 followed by Long 7 is the closest pair: the numbers are equal and
  // only the type tells them apart.
  const std::vector<Variant> images = {Variant("folder"), Variant(int16_t{7}), Variant(int32_t{7}),
                                       Variant(), Variant(shared), Variant(int16_t{-1}),
                                       Variant::Null(), Variant(int16_t{0})};
  auto property = category->Properties()->Add("Width", Variant::Missing(), psNone, false, Variant("key"));
  EXPECT_EQ(property->Image().AsString(), "key");
  for (size_t i = 0; i < images.size(); ++i) {
    const Variant& image = images[i];
    property->SetImage(image);
    const Variant kept = property->Image();
    // The type is compared before the payload, since a Long 7 returned for an Integer 7 would pass
    // a comparison of numbers alone.
    ASSERT_EQ(kept.Type(), image.Type()) << "image " << i;
    switch (image.Type()) {
      case VarType::String: EXPECT_EQ(kept.AsString(), image.AsString()); break;
      case VarType::Integer: EXPECT_EQ(kept.AsInteger(), image.AsInteger()); break;
      case VarType::Long: EXPECT_EQ(kept.AsLong(), image.AsLong()); break;
      case VarType::Object: EXPECT_EQ(kept.AsObject(), shared); break;
      // Empty and Null carry no payload, so the type check above is their whole test.
      default: break;
    }
  }
  property->SetImage(Variant(shared));
  // Read while the property holds the object, so the count includes its reference. The copy inside
  // images stays alive throughout, which is why the test expects a drop of exactly one and not a
  // fixed number.
  const long held = shared.use_count();
  property->SetImage(Variant(int16_t{2}));
  EXPECT_EQ(shared.use_count(), held - 1) << "an image replaced by a number lets go of its object";
}

TEST_F(PropertyTest, SendsOnlyAfterInitAndOnEveryAssignment) {
  auto property = std::make_shared<TProperty>();
  property->SetCaption("Width");
  property->SetValue(Variant(int16_t{3}));
  EXPECT_TRUE(sheet->messages.empty());
  property->Init(category);
  // The caption is already "Width" from before Init, so both calls assign an equal text and still
  // send. The exact list of two names also shows that Init neither announces itself nor replays
  // the earlier assignments.
  property->SetCaption("Width");
  property->SetCaption("Width");
  EXPECT_EQ(sheet->Names(), (std::vector<std::string>{"CaptionChanged", "CaptionChanged"}));
}

TEST_F(PropertyTest, MessagesCarryThePropertyItsRowAndTheCurrentState) {
  auto property = category->Properties()->Add("Width", Variant(int16_t{5}));
  // A row of 7 gives every message a recognisable second argument; clearing afterwards drops
  // whatever adding the property sent.
  property->SetRow(7);
  sheet->messages.clear();
  struct Case {
    const char* what;
    std::function<void()> assign;
    const char* message;
    std::function<void(const VariantArray&)> checkRest;
  };
  // The cases share one property and run in this order: Format expects 9 because the Value case
  // before it stored 9. Arguments 0 and 1 are the property and its row, and argument 2, where
  // there is one, is the current state. Selected sends just the first two.
  const std::vector<Case> cases = {
      {"Caption", [&] { property->SetCaption("Height"); }, "CaptionChanged",
       [](const VariantArray& a) { EXPECT_EQ(a.at(2).AsString(), "Height"); }},
      {"Value", [&] { property->SetValue(Variant(int16_t{9})); }, "ValueChanged",
       [](const VariantArray& a) { EXPECT_EQ(a.at(2).AsInteger(), 9); }},
      {"Format", [&] { property->SetFormat("0.00"); }, "ValueChanged",
       [](const VariantArray& a) { EXPECT_EQ(a.at(2).AsInteger(), 9) << "the current value"; }},
      {"Selected", [&] { property->SetSelected(true); }, "SelectedChanged",
       [](const VariantArray& a) { EXPECT_EQ(a.size(), 2u); }},
      {"ForeColor", [&] { property->SetForeColor(255); }, "ForeColorChanged",
       [](const VariantArray& a) { EXPECT_EQ(a.at(2).AsLong(), 255); }},
      {"BackColor", [&] { property->SetBackColor(-1); }, "BackColorChanged",
       [](const VariantArray& a) { EXPECT_EQ(a.at(2).AsLong(), -1); }},
  };
  for (const Case& c : cases) {
    sheet->messages.clear();
    c.assign();
    // Stops the test here on a wrong count, because the next line indexes the first message.
    ASSERT_EQ(sheet->messages.size(), 1u) << c.what;
    const Message& m = sheet->messages[0];
    EXPECT_EQ(m.name, c.message) << c.what;
    EXPECT_EQ(m.arguments.at(0).AsObject(), property) << c.what;
    EXPECT_EQ(m.arguments.at(1).AsLong(), 7) << c.what;
    c.checkRest(m.arguments);
  }

  sheet->messages.clear();
  property->SetValueType(psLong);
  property->SetReadOnly(true);
  property->SetDescription("d");
  property->SetTooltipText("t");
  property->SetTag(Variant(int32_t{1}));
  property->SetImage(Variant(int16_t{2}));
  property->SetIndex(4);
  property->SetKey("k");
  property->SetExpanded(true);
  property->EnsureVisible();
  EXPECT_TRUE(sheet->messages.empty()) << "plain settings only store";
}

TEST_F(PropertyTest, SetRangeTurnsOmittedBoundsIntoEmptyAndAZeroStepIntoOne) {
  auto property = std::make_shared<TProperty>();
  property->SetRange();
  // Both start at 1 so that an Empty result proves GetRange overwrote them.
  Variant low(int16_t{1}), high(int16_t{1});
  property->GetRange(low, high);
  EXPECT_TRUE(low.IsEmpty());
  EXPECT_TRUE(high.IsEmpty());
  EXPECT_EQ(property->UpDownIncrement().AsInteger(), 1);

  // A step other than zero survives SetRange: 0 became 1 above, while 5 stays 5 below.
  property->SetUpDownIncrement(Variant(int16_t{5}));
  property->SetRange(Variant(int16_t{-3}));
  property->GetRange(low, high);
  EXPECT_EQ(low.AsInteger(), -3);
  EXPECT_TRUE(high.IsEmpty());
  EXPECT_EQ(property->UpDownIncrement().AsInteger(), 5);
}

TEST_F(PropertyTest, ObjectValuesAreKeptByReference) {
  auto property = category->Properties()->Add("Picture", Variant::NullObject());
  auto thing = std::make_shared<Thing>();
  property->SetValue(Variant(thing));
  EXPECT_EQ(property->Value().AsObject(), thing);
  EXPECT_EQ(sheet->messages.back().arguments.at(2).AsObject(), thing);
}

TEST_F(PropertyTest, AnErrorOfTheSheetReachesTheCallerAfterTheValueIsStored) {
  auto property = category->Properties()->Add("Width", Variant(int16_t{5}));
  sheet->raiseOn = "ValueChanged";
  // The sheet records the message and then throws from Notify. The exception passes through
  // SetValue unchanged, and the new value remains because it was stored before the message went
  // out.
  Error e = ErrorOf([&] { property->SetValue(Variant("new")); });
  EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
  EXPECT_EQ(e.Description(), "raised by the sheet");
  EXPECT_EQ(property->Value().AsString(), "new");
  sheet->raiseOn = "CaptionChanged";
  EXPECT_EQ(ErrorOf([&] { property->SetCaption("Other"); }).Number(), kErrSubscriptOutOfRange);
  EXPECT_EQ(property->Caption(), "Other");
}

TEST_F(PropertyTest, InitRefusesAnythingButACategoryAndKeepsItsParent) {
  auto property = category->Properties()->Add("Width");
  // The sheet is a valid object of the wrong type and so gives a type mismatch, whereas a null
  // pointer gives the separate "object not set" error. Each refusal must leave the existing parent
  // in place.
  EXPECT_EQ(ErrorOf([&] { property->Init(sheet); }).Number(), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([&] { property->Init(std::make_shared<Thing>()); }).Number(), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([&] { property->Init(nullptr); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(property->Parent(), category);
}

TEST_F(PropertyTest, TagTakesTheTextOfAnObject) {
  auto property = std::make_shared<TProperty>();
  // Thing offers no text to convert, so the assignment fails and the tag keeps its initial empty
  // string.
  EXPECT_EQ(ErrorOf([&] { property->SetTag(Variant(std::make_shared<Thing>())); }).Number(),
            kErrTypeMismatch);
  EXPECT_EQ(property->Tag().AsString(), "");
}

}  // namespace
}  // namespace propsheet::testing

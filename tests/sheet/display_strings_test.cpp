// The text a property row shows for its value: the rules by value type, the
// colour and font patterns, the host's GetDisplayString and Password masking.
#include "platform/system/font.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

class DisplayStringTest : public OneCategorySheetTest {
 protected:
  DisplayStringTest() : OneCategorySheetTest("Values") {}
  // A property added with a value and type, then given its format, as the
  // value cell shows it.
  std::string Shown(const Variant& value, psPropertyType type, const std::string& format = "") {
    // The counter goes into the caption (P1, P2 and so on) because a sheet refuses a caption it
    // already holds, and the loops below call this many times on one sheet.
    auto prop = category->Properties()->Add("P" + std::to_string(++added), value, type);
    prop->SetFormat(format);
    return ValueText(*prop);
  }
  int added = 0;
};

// Letters in the format are replaced by parts of the colour: r, g and b by decimal bytes, m by hex
// in red, green, blue order, and e by the hex of the stored number, without padding. Other
// characters stay. In 0x00102030 the low byte 30 is red, so m gives 302010 and e gives 102030.
TEST_F(DisplayStringTest, ColourPatterns) {
  struct Case {
    int32_t colour;
    const char* format;
    const char* text;
  };
  // The top bit makes this negative as an int32_t: -2147483648 + 13 = -2147483635, the text shown
  // without a format. r still reads just the low byte, hence 13.
  const int32_t highlight = static_cast<int32_t>(0x8000000DU);
  for (const Case& c : {Case{255, "", "255"}, Case{255, "r,g,b", "255,0,0"}, Case{255, "#m", "#FF0000"},
                        Case{255, "e", "FF"}, Case{0x00102030, "m e", "302010 102030"},
                        Case{highlight, "", "-2147483635"}, Case{highlight, "r", "13"},
                        Case{highlight, "e", "8000000D"}, Case{255, "CustomDisplay", "255"}}) {
    // CustomDisplay asks the host for the text. With useDefault set the sheet falls back on its
    // own, and the word in this exact spelling is not read as a pattern, so 255 shows as it does
    // without a format.
    host.onGetDisplayString = [](const PropertyRef&, std::string&, bool& useDefault) { useDefault = true; };
    EXPECT_EQ(Shown(Variant(c.colour), psColor, c.format), c.text) << c.format;
  }
}

TEST_F(DisplayStringTest, CustomDisplayGoesThroughTheHost) {
  host.onGetDisplayString = [](const PropertyRef&, std::string& text, bool& useDefault) {
    // A text given together with useDefault is dropped. The one pattern letter in the lower-case
    // word is m, so FF0000 takes its place between "custo" and "display".
    text = "discarded";
    useDefault = true;
  };
  // Any case raises the event; the default text then reads the word as a pattern.
  EXPECT_EQ(Shown(Variant(int32_t{255}), psColor, "customdisplay"), "custoFF0000display");
  host.onGetDisplayString = [](const PropertyRef&, std::string& text, bool&) { text = "host text"; };
  EXPECT_EQ(Shown(Variant(int32_t{255}), psColor, "CustomDisplay"), "host text");
  EXPECT_EQ(Shown(Variant("abc"), psString, "CUSTOMDISPLAY"), "host text");
}

TEST_F(DisplayStringTest, CustomTypeAsksTheHostAtEveryPaint) {
  auto custom = category->Properties()->Add("Custom", Variant(), psCustom);
  EXPECT_EQ(Cell(custom->Row(), ValueColumn), "");
  const size_t asked = host.displayRequests.size();
  EXPECT_GE(asked, 2u);  // its own row, then the rebuild
  custom->SetValue(Variant(int32_t{4}));
  sheet->Refresh();
  // One request comes from the new value and one from the rebuild; a text kept from an earlier
  // paint would make the count too low.
  EXPECT_EQ(host.displayRequests.size(), asked + 2);
  host.onGetDisplayString = [](const PropertyRef&, std::string&, bool& useDefault) { useDefault = true; };
  custom->SetValue(Variant(int32_t{4}));
  EXPECT_EQ(ValueText(*custom), "4");
}

TEST_F(DisplayStringTest, FontPatterns) {
  auto arial = std::make_shared<Font>("Arial", 10, true);
  // c gives the name, n the size, and b and i the words bold and italic, or nothing when the style
  // is off. This font is not italic, so the blank before i is left at the end. The letters of "pt"
  // are no patterns and stay.
  EXPECT_EQ(TPropertySheet::FormatFontText(*arial, "c, npt b i"), "Arial, 10pt bold ");
  EXPECT_EQ(TPropertySheet::FormatFontText(*arial, "CustomDisplay"), "Arial");
  struct Case {
    double size;
    const char* text;
  };
  // Sizes are rounded to whole numbers, and a half goes to the even neighbour: 10.5 gives 10 but
  // 11.5 gives 12.
  for (const Case& c : {Case{8.25, "8"}, Case{9.75, "10"}, Case{10.5, "10"}, Case{11.5, "12"}}) {
    EXPECT_EQ(TPropertySheet::FormatFontText(Font("X", c.size), "n"), c.text) << c.size;
  }
  EXPECT_EQ(TPropertySheet::FormatFontText(Font("X", 8, false, true, true), "iuN"), "italicunderlineN");
  EXPECT_EQ(Shown(Variant(arial), psFont), "Arial");
  EXPECT_EQ(Shown(Variant(arial), psFont, "n b"), "10 bold");
  EXPECT_EQ(Shown(Variant::NullObject(), psFont), "(None)");
  EXPECT_EQ(Shown(Variant(int32_t{3}), psFont), "");
}

TEST_F(DisplayStringTest, FixedTextsByType) {
  struct Case {
    psPropertyType type;
    const char* text;
  };
  for (const Case& c : {Case{psObject, "(Object)"}, Case{psPicture, "(Picture)"}, Case{psLongText, "(Text)"},
                        Case{psDropDownCheckList, "(List)"}}) {
    EXPECT_EQ(Shown(Variant("x"), c.type), c.text) << c.type;
  }
}

TEST_F(DisplayStringTest, FormatsAndStandardTexts) {
  EXPECT_EQ(Shown(Variant(int32_t{5}), psLong, "0.00"), "5.00");
  EXPECT_EQ(Shown(Variant(int32_t{5}), psLong, "checkbox"), "5");
  EXPECT_EQ(Shown(Variant(1.5), psDouble), "1.5");
  EXPECT_EQ(Shown(Variant(true), psBoolean), "True");
  // A date counts days, so 0.5 is noon and 1/86400 is one second.
  EXPECT_EQ(Shown(Variant::Date(0.5 + 1.0 / 86400), psTime), "12:00:01");
  auto array = category->Properties()->Add("Array", Variant(""), psString);
  array->SetValue(Variant(VariantArray{Variant(1), Variant(2)}));
  EXPECT_EQ(ValueText(*array), "(Array)");
}

// Values read in place show what the general rules make of them; every
// value those rules would change (a format, a list, a type of its own) is
// left to them.
TEST_F(DisplayStringTest, PlainValuesShowTheirStandardText) {
  struct Case {
    Variant value;
    psPropertyType type;
    const char* format;
    const char* text;
    bool plain;
  };
  // The last member says whether PlainDisplayText can answer without the general rules. An empty
  // string or an unset value still has an answer, the empty text, which differs from no answer at
  // all. The lowest 32-bit number is written as a difference because 2147483648 does not fit an
  // int.
  const Case cases[] = {{Variant("abc"), psString, "", "abc", true},
                        {Variant(""), psString, "", "", true},
                        {Variant(), psString, "", "", true},
                        {Variant("a long text that no string keeps in place"), psFile, "",
                         "a long text that no string keeps in place", true},
                        {Variant::Long(-2147483647 - 1), psLong, "", "-2147483648", true},
                        {Variant::Integer(-32768), psInteger, "", "-32768", true},
                        {Variant::Byte(255), psByte, "", "255", true},
                        {Variant::Long(7), psLong, "0.00", "7.00", false},
                        {Variant("secret"), psString, "Password", "******", false},
                        {Variant(1.5), psDouble, "", "1.5", false},
                        {Variant::Long(255), psColor, "", "255", false},
                        {Variant("x"), psLongText, "", "(Text)", false},
                        {Variant(true), psBoolean, "", "True", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto prop = category->Properties()->Add("P" + std::to_string(++added), c.value, c.type);
    prop->SetFormat(c.format);
    TPropertySheet::NumberDigits digits;
    const std::optional<std::string_view> plain = TPropertySheet::PlainDisplayText(*prop, digits);
    EXPECT_EQ(plain.has_value(), c.plain);
    if (plain) {
      EXPECT_EQ(*plain, sheet->GetDefaultDisplayString(*prop));
    }
    EXPECT_EQ(ValueText(*prop), c.text);
  }
}

TEST_F(DisplayStringTest, PasswordMasksEveryCharacter) {
  EXPECT_EQ(Shown(Variant("secret"), psString, "Password"), "******");
  // The accented letter takes two bytes in UTF-8, so six bytes give five stars. The hex escape
  // ends at the l, which is no hex digit.
  EXPECT_EQ(Shown(Variant("h\xC3\xA9llo"), psString, "password"), "*****");
  EXPECT_EQ(Shown(Variant(""), psString, "PASSWORD"), "");
}

TEST_F(DisplayStringTest, ListValueCaptions) {
  auto list = category->Properties()->Add("List", Variant("b"), psDropDownList);
  list->ListValues()->Add(Variant("A"), "First");
  list->ListValues()->Add(Variant("B"), "Second");
  sheet->Refresh();  // adding entries sends nothing
  // Stored values match entries without regard to case, so b finds B. For a value outside its
  // entries a dropdown list shows nothing, while the combo below shows the value itself.
  EXPECT_EQ(ValueText(*list), "Second");
  list->SetValue(Variant("c"));
  EXPECT_EQ(ValueText(*list), "");

  auto combo = category->Properties()->Add("Combo", Variant("free text"), psCombo);
  combo->ListValues()->Add(Variant("A"), "First");
  sheet->Refresh();
  EXPECT_EQ(ValueText(*combo), "free text");
  combo->SetValue(Variant("a"));
  EXPECT_EQ(ValueText(*combo), "First");

  // Other types use a matching entry only when no format expression applies.
  auto number = category->Properties()->Add("Number", Variant(int32_t{2}), psLong);
  number->ListValues()->Add(Variant(int16_t{2}), "two");
  sheet->Refresh();
  EXPECT_EQ(ValueText(*number), "two");
  number->SetFormat("0.0");
  EXPECT_EQ(ValueText(*number), "2.0");
  // Booleans show the captions of the entries that Add gave them.
  EXPECT_EQ(Shown(Variant(false), psBoolean), "False");
}

// A Boolean's two entries are read without making its list, and show what
// the made list shows for any value a host may store.
TEST_F(DisplayStringTest, ABooleanShowsTheSameTextBeforeAndAfterItsListIsMade) {
  const Variant values[] = {Variant(true),       Variant(false),  Variant(int32_t{-1}), Variant(int32_t{0}),
                            Variant(int32_t{5}), Variant("True"), Variant("no"),        Variant(),
                            Variant(1.0),        Variant("-1")};
  for (const Variant& value : values) {
    auto implied = category->Properties()->Add("I" + std::to_string(++added), Variant(true));
    auto made = category->Properties()->Add("M" + std::to_string(++added), Variant(true));
    // Asking for ListValues is what makes the list, so this line is the one difference between the
    // two properties. The same call on implied would spoil the comparison.
    ASSERT_EQ(made->ListValues()->Count(), 2);
    implied->SetValue(value);
    made->SetValue(value);
    EXPECT_EQ(ValueText(*implied), ValueText(*made)) << ValueText(*made);
    EXPECT_TRUE(implied->ImpliesBooleanList()) << "painting made the list";
  }
  auto cleared = category->Properties()->Add("Cleared", Variant(int32_t{-1}), psBoolean);
  cleared->SetListValues(nullptr);
  cleared->SetValue(Variant(int32_t{-1}));
  EXPECT_EQ(ValueText(*cleared), "-1") << "a Boolean whose list the host took away shows its value";
}

TEST_F(DisplayStringTest, HostThatGrowsTheListDuringTheEvent) {
  auto custom = category->Properties()->Add("Custom", Variant(), psCustom);
  custom->SetFormat("Password");
  bool armed = true;
  host.onGetDisplayString = [&](const PropertyRef&, std::string& text, bool&) {
    text = "abc";
    // Adding properties can repaint this one and raise the event again. Clearing armed before the
    // loop keeps the adds to one round, and a nested call just returns its text.
    if (!armed) return;
    armed = false;
    for (int i = 0; i < 20; ++i) category->Properties()->Add("New" + std::to_string(i), i);
  };
  // The list's own entry, as a rebuild hands it over; the list grows under it.
  const std::shared_ptr<TProperty>& entry = *category->Properties()->begin();
  ASSERT_EQ(entry, custom);
  // entry refers to the list's own element, not to a copy, and twenty adds can move the elements
  // while this call is still at work. The host's three letters come back as stars, so the Password
  // format is still read from the right property after the event.
  EXPECT_EQ(sheet->GetPropertyDisplayString(entry), "***");
  EXPECT_EQ(category->Properties()->Count(), 21);
}

TEST_F(DisplayStringTest, HostErrorsReachTheCaller) {
  auto custom = category->Properties()->Add("Custom", Variant(), psCustom);
  host.onGetDisplayString = [](const PropertyRef&, std::string&, bool&) { throw Error(kErrInvalidCall); };
  EXPECT_THROW(sheet->GetPropertyDisplayString(custom), Error);
}

}  // namespace
}  // namespace propsheet::testing

/*
 * Pins down how variant values become property values: the default of each type, the type inferred
 * from a value, the conversions under an en-US and a comma-decimal locale, and the numeric, date
 * and empty tests. Most tests are tables compared as text through one helper, which puts the
 * variant's kind number before its text, so that the right value in the wrong kind still fails.
 * Conversions and tests take their locale as an argument, and a value that does not fit its target
 * comes back as Null rather than as an error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/value_conversion.h"
#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/values/value_text.h"
#include "test_locales.h"
#include "test_objects.h"

namespace propsheet {
namespace {

// Kind and standard text in en-US, "Null" for Null.
std::string Show(const Variant& v) {
  // Null and objects return before the kind number is put together. A set reference and an empty
  // one show differently, so a table can tell an object default from a real object.
  if (v.IsNull()) return "Null";
  if (v.IsObject()) return v.AsObject() ? "object" : "null object";
  return std::to_string(static_cast<int>(v.Type())) + ":" + StandardText(v, EnUs());
}

// The kind number is what matters here: psDouble, psCurrency and psDecimal start as the same kind
// 2 as psInteger, although converting to them gives kinds 5, 6 and 8. The last two cases cast bare
// numbers to the enum and expect the same Empty value as psNone.
TEST(ValueConversion, DefaultsOfEveryType) {
  struct Case {
    psPropertyType type;
    const char* shown;
  } cases[] = {
      {psNone, "0:"},        {psCustom, "0:"},         {psInteger, "2:0"},        {psLong, "2:0"},
      {psSingle, "2:0"},     {psDouble, "2:0"},        {psCurrency, "2:0"},       {psString, "8:"},
      {psObject, "null object"}, {psBoolean, "11:False"}, {psDecimal, "2:0"},    {psByte, "2:0"},
      {psFont, "null object"}, {psPicture, "null object"}, {psFile, "8:"},         {psColor, "2:0"},
      {psDropDownList, "2:0"}, {psCombo, "2:0"},        {psLongText, "8:"},        {psFolder, "8:"},
      {psDropDownCheckList, "8:"}, {static_cast<psPropertyType>(1), "0:"}, {static_cast<psPropertyType>(250), "0:"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(DefaultValueFor(c.type)), c.shown) << c.type;

  // These two defaults depend on the clock, so they cannot stand in the table. psDate holds a
  // whole day without a time, psTime only the fraction of a day, hence the range from 0 up to but
  // not including 1.
  Variant today = DefaultValueFor(psDate);
  ASSERT_EQ(today.Type(), VarType::Date);
  EXPECT_EQ(today.AsDate(), std::trunc(Now()));
  Variant now = DefaultValueFor(psTime);
  ASSERT_EQ(now.Type(), VarType::Date);
  EXPECT_GE(now.AsDate(), 0.0);
  EXPECT_LT(now.AsDate(), 1.0);
}

TEST(ValueConversion, InferredTypes) {
  struct Case {
    Variant value;
    psPropertyType type;
  } cases[] = {
      {Variant(int16_t{5}), psInteger},  {Variant(5), psLong},          {Variant(1.0f), psSingle},
      {Variant(1.0), psDouble},          {Variant(Currency{1}), psCurrency}, {Variant("x"), psString},
      {Variant::NullObject(), psObject}, {Variant(true), psBoolean},    {Variant(), psCustom},
      {Variant::Null(), psCustom},       {Variant::Date(1), psCustom},  {Variant::Missing(), psCustom},
      {Variant(Decimal{}), psCustom},    {Variant(uint8_t{1}), psCustom}, {Variant(VariantArray{}), psCustom},
  };
  // The width of the C++ number decides the type: int16_t gives psInteger, int gives psLong.
  // Dates, decimals and bytes infer as psCustom although psDate, psDecimal and psByte exist, so
  // inference does not undo a conversion.
  for (const auto& c : cases) EXPECT_EQ(InferValueType(c.value), c.type);
}

// Integer targets round halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while
// psDecimal turns -0.125 into -0.13. Range is checked after rounding: 255.4 still fits a byte as
// 255, but 256 gives Null. Text that begins with no number gives 0, whereas text whose number is
// too large gives Null.
TEST(ValueConversion, ConversionTable) {
  auto obj = std::make_shared<Plain>();
  // The serial number of the day, used to show that a plain number converts to the same date as
  // the text 12/22/2026.
  const double dec22 = *DateFromYmd(2026, 12, 22);
  struct Case {
    Variant value;
    psPropertyType type;
    const char* shown;
  } cases[] = {
      // numeric types: numbers directly, anything else through the leading number of its text
      {Variant(2.5), psInteger, "2:2"},
      {Variant(3.5), psInteger, "2:4"},
      {Variant("2.5"), psInteger, "2:2"},
      {Variant("12abc"), psInteger, "2:12"},
      {Variant("abc"), psLong, "3:0"},
      {Variant("&H1F"), psLong, "3:31"},
      {Variant(" - 3"), psDouble, "5:-3"},
      {Variant("1.5E2"), psSingle, "4:150"},
      {Variant(40000), psInteger, "Null"},
      {Variant("1e999"), psDouble, "Null"},
      {Variant("40000"), psInteger, "Null"},
      {Variant(256), psByte, "Null"},
      {Variant(255.4), psByte, "17:255"},
      {Variant("0.00015"), psCurrency, "6:0.0002"},
      {Variant(), psDouble, "5:0"},
      {Variant::Null(), psLong, "Null"},
      {Variant(VariantArray{}), psLong, "Null"},
      {Variant(true), psInteger, "2:0"},  // the text "True" begins with no number
      {Variant(*DecimalFromDigits("12345678901.5")), psDouble, "5:12345678901.5"},
      // the others convert the value itself
      {Variant("12/22/2026"), psDate, "7:12/22/2026"},
      {Variant(dec22), psDate, "7:12/22/2026"},
      {Variant("not a date"), psDate, "Null"},
      {Variant(3e6), psDate, "Null"},
      {Variant(5), psString, "8:5"},
      {Variant(true), psString, "8:True"},
      {Variant::Null(), psString, "Null"},
      {Variant(obj), psString, "Null"},
      {Variant("TRUE"), psBoolean, "11:True"},
      {Variant("false"), psBoolean, "11:False"},
      {Variant(2), psBoolean, "11:True"},
      {Variant("maybe"), psBoolean, "Null"},
      {Variant(1234.5), psDecimal, "8:1,234.50"},
      {Variant("12abc"), psDecimal, "8:12.00"},
      {Variant("1,234.50"), psDecimal, "8:1,234.50"},  // the stored text converts to itself
      {Variant("-0.125"), psDecimal, "8:-0.13"},
      {Variant("abc"), psDecimal, "8:0.00"},
      {Variant::Null(), psDecimal, "Null"},
      {Variant("7"), psFile, "8:7"},
      {Variant(7), psColor, "3:7"},
      {Variant(7), psCustom, "3:7"},
      {Variant(obj), psObject, "object"},
  };
  // The message names the source value and the target type, since the expected text alone would
  // not tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(Show(ConvertValue(c.value, c.type, EnUs())), c.shown) << Show(c.value) << " to " << c.type;
}

TEST(ValueConversion, ValuesBeyondTheirRangesAreNull) {
  const Variant nonFinite[] = {Variant(static_cast<double>(NAN)), Variant(static_cast<double>(INFINITY)),
                               Variant(static_cast<float>(NAN)), Variant(-static_cast<float>(INFINITY))};
  // Both floating widths run against each target, because a NaN or an infinity must give Null even
  // where the target is itself a floating type.
  for (const Variant& v : nonFinite) {
    for (psPropertyType type : {psSingle, psDouble, psInteger, psCurrency, psDecimal}) {
      EXPECT_TRUE(ConvertValue(v, type, EnUs()).IsNull()) << static_cast<int>(v.Type()) << " to " << type;
    }
  }
  // Beyond the Decimal range a decimal is an overflow, not the number its text begins with.
  for (const Variant& v : {Variant(1e30), Variant("1e30"), Variant("1,000,000,000,000,000,000,000,000,000,000.00"),
                           Variant("1e30abc"), Variant(*DecimalFromDigits("79228162514264337593543950335"))}) {
    // Converting a result again must leave it unchanged. Null results are passed over here because
    // they have no text to convert; the checks below settle which inputs must give Null.
    const Variant once = ConvertValue(v, psDecimal, EnUs());
    if (once.IsNull()) continue;
    EXPECT_EQ(Show(ConvertValue(once, psDecimal, EnUs())), Show(once)) << Show(v);
  }
  EXPECT_TRUE(ConvertValue(Variant(1e30), psDecimal, EnUs()).IsNull());
  EXPECT_TRUE(ConvertValue(Variant("1,000,000,000,000,000,000,000,000,000,000.00"), psDecimal, EnUs()).IsNull());
  // Too small is not out of range: 1E-400 is below what a double can hold and reads as 0, while a
  // number that is too large gives Null.
  EXPECT_EQ(Show(ConvertValue(Variant("1E-400"), psDecimal, EnUs())), "8:0.00");
  EXPECT_EQ(Show(ConvertValue(Variant("1E-400"), psDouble, EnUs())), "5:0");
  EXPECT_TRUE(ConvertValue(Variant("&H8000000000000000"), psDecimal, EnUs()).IsNull());
  // A value that is already a date is still checked against the upper limit.
  EXPECT_TRUE(ConvertValue(Variant::Date(kMaxDate + 1), psDate, EnUs()).IsNull());
}

TEST(ValueConversion, CommaDecimalLocaleKeepsNumbers) {
  // Numbers must not pass through locale text on the way: 2.5 written as "2,5" would be read back
  // as 2, as the text case below shows.
  EXPECT_EQ(ConvertValue(Variant(2.5), psDouble, DeDe()).AsDouble(), 2.5);
  EXPECT_EQ(ConvertValue(Variant(2.5f), psSingle, DeDe()).AsSingle(), 2.5f);
  // Currency counts in ten-thousandths, so a scaled 25000 is 2.5.
  EXPECT_EQ(ConvertValue(Variant(Currency{25000}), psCurrency, DeDe()).AsCurrency().scaled, 25000);
  EXPECT_EQ(ConvertValue(Variant(123456789.25), psDouble, DeDe()).AsDouble(), 123456789.25);
  // Text keeps the leading-number rule with "." as the point.
  EXPECT_EQ(ConvertValue(Variant("2.5"), psDouble, DeDe()).AsDouble(), 2.5);
  // Reading stops at the comma, which leaves 2. psDecimal and psDate below do follow the locale,
  // for their input as well as their output.
  EXPECT_EQ(ConvertValue(Variant("2,5"), psDouble, DeDe()).AsDouble(), 2.0);
  EXPECT_EQ(ConvertValue(Variant(1234.5), psDecimal, DeDe()).AsString(), "1.234,50");
  EXPECT_EQ(ConvertValue(Variant("1.234,50"), psDecimal, DeDe()).AsString(), "1.234,50");
  EXPECT_EQ(ConvertValue(Variant("22.12.2026"), psDate, DeDe()).AsDate(), *DateFromYmd(2026, 12, 22));
}

TEST(ValueConversion, NumericDateAndEmptyTests) {
  EXPECT_TRUE(IsNumeric(Variant(), EnUs()));
  EXPECT_TRUE(IsNumeric(Variant(true), EnUs()));
  EXPECT_TRUE(IsNumeric(Variant(Currency{1}), EnUs()));
  // The whole text has to be a number, with blanks around it and group separators allowed. This is
  // stricter than ConvertValue, which takes 12 from "12abc".
  EXPECT_TRUE(IsNumeric(Variant(" 1,000.5 "), EnUs()));
  EXPECT_FALSE(IsNumeric(Variant("12abc"), EnUs()));
  EXPECT_FALSE(IsNumeric(Variant::Date(1), EnUs()));
  EXPECT_FALSE(IsNumeric(Variant::Null(), EnUs()));

  EXPECT_TRUE(IsDate(Variant::Date(1), EnUs()));
  EXPECT_TRUE(IsDate(Variant("12/22/2026"), EnUs()));
  EXPECT_TRUE(IsDate(Variant("10:30"), EnUs()));
  EXPECT_FALSE(IsDate(Variant("12"), EnUs()));
  // Only dates and texts can pass as dates. A plain number does not, although ConvertValue accepts
  // one for psDate.
  EXPECT_FALSE(IsDate(Variant(45000), EnUs()));

  auto obj = std::make_shared<Plain>();
  EXPECT_TRUE(IsEmptyValue(Variant(), EnUs()));
  EXPECT_TRUE(IsEmptyValue(Variant::Null(), EnUs()));
  EXPECT_TRUE(IsEmptyValue(Variant(""), EnUs()));
  EXPECT_TRUE(IsEmptyValue(Variant::NullObject(), EnUs()));
  EXPECT_TRUE(IsEmptyValue(Variant(VariantArray{}), EnUs()));
  // The number of elements counts, not their content: an array holding one Empty value is not
  // empty.
  EXPECT_FALSE(IsEmptyValue(Variant(VariantArray{Variant()}), EnUs()));
  EXPECT_FALSE(IsEmptyValue(Variant(obj), EnUs()));
  EXPECT_FALSE(IsEmptyValue(Variant(0), EnUs()));
  EXPECT_FALSE(IsEmptyValue(Variant(false), EnUs()));
  EXPECT_FALSE(IsEmptyValue(Variant(" "), EnUs()));
  EXPECT_FALSE(IsEmptyValue(Variant::Missing(), EnUs()));
}

}  // namespace
}  // namespace propsheet

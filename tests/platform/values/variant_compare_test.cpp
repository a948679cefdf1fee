/*
 * Checks the order that CompareValues finds between two variants of the same or different kinds,
 * and the yes or no that ValuesEqual gives. Besides less, equal and greater there are two answers
 * without an order: Null and Unordered. The locale passed in decides how texts sort and how a text
 * is read when a number or a date stands on the other side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/values/locale.h"
#include "platform/values/value_compare.h"
#include "platform/values/variant.h"
#include "test_locales.h"
#include "test_objects.h"

namespace propsheet {
namespace {

// Short names keep the table below readable. Null is the answer when a side is Null; Unordered is
// for arrays, objects, Missing and NaN.
constexpr ValueOrder L = ValueOrder::Less, E = ValueOrder::Equal, G = ValueOrder::Greater, N = ValueOrder::Null,
                     U = ValueOrder::Unordered;

// A text that reads as a number is compared by value with a number, so "10" is above 9; any other
// text ranks above the number, even "abc" against 1e300. A date text is read as a date only
// against a Date: 46378 is the serial of 12/22/2026, yet the text still ranks above it. Empty acts
// as 0 beside a number and as "" beside a text.
TEST(VariantCompare, PairsOfKinds) {
  // The same object is used on both sides of one row to show that even an object against itself
  // has no order.
  auto obj = std::make_shared<Plain>();
  struct Case {
    Variant a, b;
    ValueOrder order;
  } cases[] = {
      // numbers of every kind as numbers
      {Variant(int16_t{2}), Variant(2.0), E},
      {Variant(uint8_t{3}), Variant(int16_t{2}), G},
      {Variant(2.5f), Variant(2.5), E},
      {Variant(Currency{25000}), Variant(2.5), E},
      {Variant(*DecimalFromDigits("2.5")), Variant(Currency{25000}), E},
      {Variant(*DecimalFromDigits("0.1")), Variant(Currency{1000}), E},
      {Variant(*DecimalFromDigits("-1")), Variant(true), E},
      {Variant(1), Variant(true), G},
      {Variant::Date(2), Variant(2), E},
      {Variant::Date(1.5), Variant::Date(2), L},
      {Variant(INT32_MAX), Variant(*DecimalFromDigits("2147483647.0001")), L},
      // texts without regard to case
      {Variant("b"), Variant("B"), E},
      {Variant("a"), Variant("B"), L},
      {Variant("Straße"), Variant("STRASSE"), G},  // secondary strength: ß is not ss
      {Variant("é"), Variant("e"), G},
      // text against numbers
      {Variant("10"), Variant(9), G},
      {Variant(" 2.50 "), Variant(2.5), E},
      {Variant(10), Variant("9"), G},
      {Variant("abc"), Variant(1e300), G},
      {Variant(5), Variant("abc"), L},
      {Variant("True"), Variant(true), G},
      {Variant("12/22/2026"), Variant::Date(*DateFromYmd(2026, 12, 22)), E},
      {Variant::Date(*DateFromYmd(2026, 12, 23)), Variant("12/22/2026"), G},
      {Variant("12/22/2026"), Variant(46378), G},  // a date text is no number
      {Variant("abc"), Variant::Date(1), G},
      // Empty
      {Variant(), Variant(0), E},
      {Variant(), Variant(-1), G},
      {Variant(), Variant(""), E},
      {Variant(), Variant("a"), L},
      {Variant("a"), Variant(), G},
      {Variant(), Variant(), E},
      {Variant(), Variant(false), E},
      // Null, arrays, objects
      {Variant::Null(), Variant::Null(), N},
      {Variant::Null(), Variant(1), N},
      {Variant(""), Variant::Null(), N},
      {Variant(VariantArray{}), Variant(VariantArray{}), U},
      {Variant(obj), Variant(obj), U},
      {Variant::NullObject(), Variant(), U},
      {Variant::Missing(), Variant(1), U},
  };
  for (const auto& c : cases) {
    // The message shows the kinds as numbers because Null, arrays and Missing have no standard
    // text to print.
    EXPECT_EQ(CompareValues(c.a, c.b, EnUs()), c.order) << static_cast<int>(c.a.Type()) << " vs "
                                                         << static_cast<int>(c.b.Type());
  }
}

// NaN must win over the rules for Empty, Boolean and text, on either side, and also against
// another NaN. The three kinds that hold a floating-point value are each tried.
TEST(VariantCompare, NaNEqualsNothing) {
  const Variant nans[] = {Variant(static_cast<double>(NAN)), Variant(static_cast<float>(NAN)),
                          Variant::Date(static_cast<double>(NAN))};
  const Variant others[] = {Variant(1.0), Variant(int16_t{0}), Variant(), Variant(true), Variant("1"),
                            Variant(Currency{0}), Variant(static_cast<double>(NAN))};
  for (const Variant& nan : nans) {
    for (const Variant& other : others) {
      EXPECT_EQ(CompareValues(nan, other, EnUs()), U) << other.ToString(&EnUs());
      EXPECT_EQ(CompareValues(other, nan, EnUs()), U) << other.ToString(&EnUs());
      EXPECT_FALSE(ValuesEqual(nan, other, EnUs()));
    }
  }
  // A text beyond every number range compares as any other text.
  EXPECT_EQ(CompareValues(Variant("&H8000000000000000"), Variant(1), EnUs()), G);
  // Converting this text to a number raises an overflow, but a comparison must not raise; the text
  // ranks above the number, just as "abc" does.
  EXPECT_EQ(CompareValues(Variant("1E400"), Variant(1), EnUs()), G);
}

// Passing false as the last argument makes case count. It then only breaks ties between equal
// letters: "a" comes before "A", the reverse of their character codes, and "A" still comes before
// "b". Two Nulls are not equal, since their order is Null and not Equal.
TEST(VariantCompare, CaseMattersOnlyWhenAsked) {
  EXPECT_EQ(CompareValues(Variant("a"), Variant("A"), EnUs(), false), ValueOrder::Less);
  EXPECT_EQ(CompareValues(Variant("A"), Variant("b"), EnUs(), false), ValueOrder::Less);
  EXPECT_TRUE(ValuesEqual(Variant("abc"), Variant("ABC"), EnUs()));
  EXPECT_FALSE(ValuesEqual(Variant::Null(), Variant::Null(), EnUs()));
}

// The comma is the decimal mark here, so "2,5" equals 2.5, whereas en-US reads the same text as
// 25. The letter "ä" sorts beside "a" although its character code lies above that of "b".
TEST(VariantCompare, GermanDecimalText) {
  Locale de = Locale::FromName("de-DE");
  EXPECT_EQ(CompareValues(Variant("2,5"), Variant(2.5), de), ValueOrder::Equal);
  EXPECT_EQ(CompareValues(Variant("22.12.2026"), Variant::Date(*DateFromYmd(2026, 12, 22)), de), ValueOrder::Equal);
  EXPECT_EQ(CompareValues(Variant("ä"), Variant("b"), de), ValueOrder::Less);
}

}  // namespace
}  // namespace propsheet

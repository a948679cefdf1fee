/*
 * Checks what adding two variants gives and how a date moves by a count of time units. The sums go
 * through AddValues with the en-US locale; a test then looks at the kind of the result, its
 * StandardText or its date value, while ErrorNumberOf turns a raised error into a number to
 * compare. Dates are doubles counted in days from 12/30/1899, and the fraction is a time of day
 * that runs forward even below zero, so -1.25 is 12/29/1899 6:00 AM.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "error_number.h"
#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/value_arith.h"
#include "platform/values/value_text.h"
#include "test_locales.h"

namespace propsheet {
namespace {

// The kind of the sum depends on the values as well as on the kinds: Integer 32767 + 1 widens to
// Long, and INT32_MAX + 1 to Double. Currency holds ten-thousandths, so Currency{10000} is 1 and
// 1.5 plus it is 2.5. True counts as -1, which makes True + 1 zero. Two texts are joined, but a
// text beside a number is read as a number.
TEST(VariantArith, AdditionPromotes) {
  struct Case {
    Variant a, b;
    VarType kind;
    const char* text;
  } cases[] = {
      {Variant(int16_t{1}), Variant(int16_t{2}), VarType::Integer, "3"},
      {Variant(int16_t{32767}), Variant(int16_t{1}), VarType::Long, "32768"},
      {Variant(uint8_t{255}), Variant(uint8_t{1}), VarType::Integer, "256"},
      {Variant(INT32_MAX), Variant(1), VarType::Double, "2147483648"},
      {Variant(1), Variant(0.5f), VarType::Double, "1.5"},
      {Variant(int16_t{1}), Variant(0.5f), VarType::Single, "1.5"},
      {Variant(1.5), Variant(Currency{10000}), VarType::Currency, "2.5"},
      {Variant(*DecimalFromDigits("0.1")), Variant(0.2), VarType::Decimal, "0.3"},
      {Variant(true), Variant(int16_t{1}), VarType::Integer, "0"},
      {Variant(), Variant(), VarType::Integer, "0"},
      {Variant(), Variant(2.5), VarType::Double, "2.5"},
      {Variant("12"), Variant(int16_t{1}), VarType::Double, "13"},
      {Variant(int16_t{-1}), Variant(" 2.5 "), VarType::Double, "1.5"},
      {Variant("a"), Variant("b"), VarType::String, "ab"},
      {Variant::Date(1), Variant(int16_t{1}), VarType::Date, "1/1/1900"},
      {Variant(int16_t{1}), Variant::Date(1), VarType::Date, "1/1/1900"},
      {Variant::Date(1), Variant("1"), VarType::Date, "1/1/1900"},
  };
  for (const auto& c : cases) {
    Variant sum = AddValues(c.a, c.b, EnUs());
    // Kind and text are checked apart because the text "3" would look the same for Integer, Long
    // and Double.
    EXPECT_EQ(sum.Type(), c.kind) << c.text;
    EXPECT_EQ(StandardText(sum, EnUs()), c.text);
  }
}

// Null on either side passes through as the result and raises nothing. Currency and Date sums past
// their limits raise an overflow instead of widening to Double.
TEST(VariantArith, AdditionFailures) {
  EXPECT_TRUE(AddValues(Variant::Null(), Variant(1), EnUs()).IsNull());
  EXPECT_TRUE(AddValues(Variant(1), Variant::Null(), EnUs()).IsNull());
  EXPECT_EQ(ErrorNumberOf([] { AddValues(Variant("abc"), Variant(1), EnUs()); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { AddValues(Variant(VariantArray{}), Variant(1), EnUs()); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { AddValues(Variant::NullObject(), Variant(1), EnUs()); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { AddValues(Variant(1e308), Variant(1e308), EnUs()); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { AddValues(Variant(Currency{INT64_MAX}), Variant(Currency{1}), EnUs()); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { AddValues(Variant::Date(kMaxDate), Variant(1), EnUs()); }), kErrOverflow);
}

// Below day 0 the serial can't simply be added to: -1.25 plus one hour must give 7:00 AM of the
// same day, about -1.2917, while plain addition of 1/24 would give -1.2083, which reads as 5:00
// AM. A result on day 0 prints its time without a date.
TEST(VariantArith, DatesMoveByTimeUnits) {
  const double day = *DateFromYmd(2026, 12, 22);
  struct Case {
    double date;
    TimeUnit unit;
    double count;
    const char* text;
  } cases[] = {
      {TimeFromHms(0, 0, 10), TimeUnit::Minute, -1, "12/29/1899 11:59:10 PM"},
      {day + TimeFromHms(23, 59, 30), TimeUnit::Minute, 1, "12/23/2026 12:00:30 AM"},
      {day + TimeFromHms(10, 59, 30), TimeUnit::Minute, 1, "12/22/2026 11:00:30 AM"},
      {day, TimeUnit::Second, -1, "12/21/2026 11:59:59 PM"},
      {day, TimeUnit::Hour, 48, "12/24/2026"},
      {-1.25, TimeUnit::Hour, 1, "12/29/1899 7:00:00 AM"},
      {-1.25, TimeUnit::Hour, 24, "6:00:00 AM"},
      {-1.25, TimeUnit::Day, -1, "12/28/1899 6:00:00 AM"},
      {TimeFromHms(23, 0, 0), TimeUnit::Hour, 1, "12/31/1899"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardText(Variant::Date(AddToDate(c.date, c.unit, c.count)), EnUs()), c.text);
  // Repeated steps do not drift away from whole seconds.
  double t = TimeFromHms(12, 0, 0);
  // One second is 1/86400 of a day, which binary doubles can't hold exactly, so errors could pile
  // up over 1000 steps. The steps come to 16 minutes 40 seconds.
  for (int i = 0; i < 1000; ++i) t = AddToDate(t, TimeUnit::Second, 1);
  EXPECT_EQ(StandardText(Variant::Date(t), EnUs()), "12:16:40 PM");
  EXPECT_EQ(ErrorNumberOf([] { AddToDate(kMaxDate, TimeUnit::Hour, 1); }), kErrOverflow);
}

TEST(VariantArith, SumsAtTheEdgesOfTheirRanges) {
  const Variant big(FLT_MAX), inf(static_cast<float>(INFINITY)), nan(static_cast<float>(NAN));
  // A finite Single sum beyond the Single range widens to Double; infinity and NaN are overflows.
  EXPECT_EQ(AddValues(big, big, EnUs()).Type(), VarType::Double);
  // Each bad value is tried as left and right operand and next to an Integer, so that no order or
  // mix of kinds slips past the check.
  for (const Variant& v : {inf, nan}) {
    EXPECT_EQ(ErrorNumberOf([&] { (void)AddValues(v, Variant(1.0f), EnUs()); }), kErrOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { (void)AddValues(Variant(1.0f), v, EnUs()); }), kErrOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { (void)AddValues(v, Variant(int16_t{1}), EnUs()); }), kErrOverflow);
  }
  // NaN compares false with every limit, so a range check made of plain comparisons would let it
  // through.
  EXPECT_EQ(ErrorNumberOf([] { (void)AddValues(Variant(static_cast<double>(NAN)), Variant(1.0), EnUs()); }), kErrOverflow);
}

// Both operands have to be put on a straight time line before they are added. -1.25 is day -1 plus
// 0.25, or -0.75 on that line; with 2.5 it gives 1.75. The samples are quarters and halves, exact
// in binary, so the results can be compared with EXPECT_EQ.
TEST(VariantArith, DatePlusDateIsTheSameEitherWayRound) {
  const double dates[] = {-1.25, -0.75, -700.5, 0.25, 2.5, 36526.75};
  for (double a : dates) {
    for (double b : dates) {
      const Variant ab = AddValues(Variant::Date(a), Variant::Date(b), EnUs());
      const Variant ba = AddValues(Variant::Date(b), Variant::Date(a), EnUs());
      EXPECT_EQ(ab.AsDate(), ba.AsDate()) << a << " + " << b;
    }
  }
  // 1899-12-29 06:00 plus two and a half days is 1900-12-31 18:00.
  EXPECT_EQ(StandardText(AddValues(Variant::Date(2.5), Variant::Date(-1.25), EnUs()), EnUs()), "12/31/1899 6:00:00 PM");
}

TEST(VariantArith, NegativeDateAddition) {
  // Adding a number to a date before day 0 keeps the time of day moving forward.
  Variant v = AddValues(Variant::Date(-1.25), Variant(0.25), EnUs());
  // 6:00 AM plus a quarter day is noon; the plain sum -1.0 would be midnight.
  EXPECT_EQ(StandardText(v, EnUs()), "12/29/1899 12:00:00 PM");
  // One day before 12/30/1899 6:00 AM is serial -1.25. The plain sum -0.75 would read as 6:00 PM
  // on 12/30/1899.
  v = AddValues(Variant::Date(0.25), Variant(-1), EnUs());
  EXPECT_EQ(StandardText(v, EnUs()), "12/29/1899 6:00:00 AM");
}

}  // namespace
}  // namespace propsheet

/*
 * Checks how values turn into text and how text is read back as a number, a date or a truth value.
 * StandardText writes a value in the form of a locale and raises an error for one that has no
 * text. Reading comes in two styles: LeadingNumber takes as much of the start as makes a number
 * and gives 0 if there is none, while the Parse functions need the whole text to fit and otherwise
 * return an empty optional. The variant conversions read whole texts too, but raise an error on
 * failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "error_number.h"
#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/value_text.h"
#include "platform/values/variant.h"
#include "test_locales.h"
#include "test_objects.h"

namespace propsheet {
namespace {

// The default text of an object serves as its standard text.
class Named : public Object {
 public:
  std::string TypeName() const override { return "Named"; }
  std::optional<std::string> DefaultText() const override { return "Arial"; }
};

// The variant is built by the caller before ErrorNumberOf runs, so the number returned comes from
// StandardText and not from building the value.
int TextError(const Variant& v) {
  return ErrorNumberOf([&] { (void)StandardText(v, EnUs()); });
}

// The optional is dereferenced unchecked, so pass only dates that exist in the calendar.
double Day(int y, int m, int d) { return *DateFromYmd(y, m, d); }

// A Double shows at most 15 significant digits and a Single 7, so 12345678.0f becomes
// 1.234568E+07. The exponent form starts at 1E+15 and, for small numbers, at 1E-05. A date at
// midnight prints without a time and a time on day 0 without a date; serial 0 is both and prints
// as 12:00:00 AM.
TEST(VariantText, StandardTextOfEveryKind) {
  struct Case {
    Variant in;
    const char* text;
  } cases[] = {
      {Variant(), ""},
      {Variant(int16_t{-5}), "-5"},
      {Variant(static_cast<int32_t>(0x8000000D)), "-2147483635"},
      {Variant(uint8_t{255}), "255"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant(2.5), "2.5"},
      {Variant(1.0 / 3), "0.333333333333333"},
      {Variant(1.0f / 3), "0.3333333"},
      {Variant(1234567.0), "1234567"},
      {Variant(123456789012345.0), "123456789012345"},
      {Variant(1e15), "1E+15"},
      {Variant(1.5e20), "1.5E+20"},
      {Variant(-0.0001), "-0.0001"},
      {Variant(0.00001), "1E-05"},
      {Variant(12345678.0f), "1.234568E+07"},
      {Variant(-0.0), "0"},
      {Variant(Currency{12345000}), "1234.5"},
      {Variant(Currency{-1}), "-0.0001"},
      {Variant(*DecimalFromDigits("-12.3400")), "-12.34"},
      {Variant("text"), "text"},
      {Variant(std::make_shared<Named>()), "Arial"},
      {Variant::Date(Day(2026, 12, 22)), "12/22/2026"},
      {Variant::Date(Day(2026, 12, 22) + 0.5), "12/22/2026 12:00:00 PM"},
      {Variant::Date(TimeFromHms(15, 4, 5)), "3:04:05 PM"},
      {Variant::Date(0), "12:00:00 AM"},
      {Variant::Date(-1.25), "12/29/1899 6:00:00 AM"},
      {Variant::Date(Day(100, 1, 1)), "1/1/100"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardText(c.in, EnUs()), c.text);
}

TEST(VariantText, ValuesWithoutTextRaise) {
  EXPECT_EQ(TextError(Variant::Null()), kErrInvalidUseOfNull);
  EXPECT_EQ(TextError(Variant(VariantArray{Variant(1)})), kErrTypeMismatch);
  EXPECT_EQ(TextError(Variant::Missing()), kErrTypeMismatch);
  EXPECT_EQ(TextError(Variant(std::make_shared<Plain>())), kErrTypeMismatch);
  EXPECT_EQ(TextError(Variant::NullObject()), kErrObjectNotSet);
  EXPECT_EQ(TextError(Variant::Date(NAN)), kErrOverflow);
  EXPECT_EQ(TextError(Variant::Date(1e300)), kErrOverflow);
}

// Blanks, tabs and line feeds are skipped even between digits, but a carriage return or a comma
// ends the number. Hex texts of up to 16 bits are signed 16-bit values, so &H8000 is -32768;
// &H10000 is 65536, and &HFFFFFFFF is a signed 32-bit -1. An exponent without digits is ignored,
// which makes "1E" 1.
TEST(VariantText, LeadingNumberRule) {
  struct Case {
    const char* in;
    double out;
  } cases[] = {
      {"12abc", 12},    {"abc", 0},      {"&H1F", 31},     {"&h1f", 31},      {"&HFFFF", -1},
      {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},  {"&O", 0},
      {"1.5E2", 150},   {"1.5e2x", 150}, {" - 3", -3},     {"1D2", 100},      {"1d-1", 0.1},
      {"1 2\t3\n4", 1234}, {"1E", 1},     {"1e+", 1},       {".5", 0.5},       {"-.5.6", -0.5},
      {"+7", 7},        {"--3", 0},      {"", 0},          {"1,234", 1},      {"3\r4", 3},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.in), c.out) << c.in;
}

TEST(VariantText, NumbersAtTheEdgesOfTheirRanges) {
  // &H and &O read no digit that would pass 2^63 - 1: the leading-number rule
  // keeps what it read, a whole text beyond it is an overflow.
  EXPECT_EQ(LeadingNumber("&H7FFFFFFFFFFFFFFF"), 9223372036854775807.0);
  // The sixteenth digit would pass the limit, so the value of the first fifteen stays.
  EXPECT_EQ(LeadingNumber("&H8000000000000000"), static_cast<double>(0x800000000000000));
  EXPECT_EQ(LeadingNumber("&HFFFFFFFFFFFFFFFFF"), static_cast<double>(0xFFFFFFFFFFFFFFF));
  EXPECT_EQ(LeadingNumber("&O1777777777777777777777"), static_cast<double>(0x1FFFFFFFFFFFFFFF));
  EXPECT_EQ(ParseDecimalText("&H7FFFFFFFFFFFFFFF", EnUs()), DecimalFromInt64(INT64_MAX));
  for (const char* text : {"&H8000000000000000", "&HFFFFFFFFFFFFFFFF", "&H10000000000000000",
                           "&O1000000000000000000000", "(&H8000000000000000)"}) {
    EXPECT_EQ(ErrorNumberOf([&] { (void)Variant(text).ToDecimal(&EnUs()); }), kErrOverflow) << text;
    EXPECT_EQ(ErrorNumberOf([&] { (void)Variant(text).ToDouble(&EnUs()); }), kErrOverflow) << text;
    EXPECT_EQ(ErrorNumberOf([&] { (void)Variant(text).ToCurrency(&EnUs()); }), kErrOverflow) << text;
  }
  // Too small for a double is 0, too large an overflow, read whole or leading.
  EXPECT_EQ(ParseNumberText("1E-400", EnUs()), 0.0);
  // The comparison would also accept a negative zero, which equals 0.0.
  EXPECT_EQ(ParseNumberText("-0.001E-400", EnUs()), 0.0);
  EXPECT_EQ(LeadingNumber("1E-400"), 0.0);
  EXPECT_EQ(LeadingNumber("0.000000001e-320x"), 0.0);
  EXPECT_EQ(Variant("1E-400").ToDouble(&EnUs()), 0.0);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant("1E400").ToDouble(&EnUs()); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant("-1E400").ToSingle(&EnUs()); }), kErrOverflow);
  EXPECT_TRUE(std::isinf(LeadingNumber("1E400")));
}

// The same text can have a different value in each locale: "2,5" is 25 in en-US, where the comma
// groups digits and group sizes aren't checked, and 2.5 in German. Parentheses and a trailing
// minus both negate. A grouping mark can't come first, so ",5" is a number only in German, and a
// currency sign counts only in its own locale.
TEST(VariantText, WholeTextNumbersInTheLocale) {
  struct Case {
    const char* in;
    std::optional<double> en, de;
  } cases[] = {
      {"1,234.5", 1234.5, std::nullopt},
      {"1.234,5", std::nullopt, 1234.5},
      {" -2.5 ", -2.5, -25},
      {"2,5", 25, 2.5},
      {"(3)", -3, -3},
      {"4-", -4, -4},
      {"1E3", 1000, 1000},
      {"&H10", 16, 16},
      {"$5", 5, std::nullopt},
      {"5 €", std::nullopt, 5},
      {"12abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {",5", std::nullopt, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNumberText(c.in, EnUs()), c.en) << c.in;
    EXPECT_EQ(ParseNumberText(c.in, DeDe()), c.de) << c.in;
  }
  // The exponent moves the decimal point of the Decimal, so 1.5E-3 gives exactly 0.0015.
  EXPECT_EQ(DecimalToText(*ParseDecimalText("1.5E-3", EnUs())), "0.0015");
  EXPECT_EQ(DecimalToText(*ParseDecimalText("12.5E2", EnUs())), "1250");
}

// The locale's order of day and month is tried first and swapped if it makes no date. Two-digit
// years up to 29 fall in the 2000s and from 30 in the 1900s. A time alone lies on day 0, so its
// value is just the fraction of a day, and a bare number such as "12" is no date.
TEST(VariantText, DatesAndTimesFromText) {
  const double dec22 = Day(2026, 12, 22);
  // A text without a year takes the current one, so the expected value for "3/4" has to come from
  // the clock.
  const int thisYear = SplitDate(Now()).year;
  struct Case {
    const char* in;
    std::optional<double> out;
  } cases[] = {
      {"12/22/2026", dec22},
      {"2026-12-22", dec22},
      {"22/12/2026", dec22},  // day and month swapped when the order cannot be right
      {"December 22, 2026", dec22},
      {"22 Dec 2026", dec22},
      {"Tuesday, December 22, 2026", dec22},
      {"Sept 3, 2026", Day(2026, 9, 3)},  // three or more letters of a month name
      {"Ma 3 2026", std::nullopt},
      {"12/22/26", dec22},
      {"1/1/30", Day(1930, 1, 1)},
      {"1/1/29", Day(2029, 1, 1)},
      {"3/4", Day(thisYear, 3, 4)},
      {"12/22/2026 3:04 PM", dec22 + TimeFromHms(15, 4, 0)},
      {"12/22/2026 15:04:05", dec22 + TimeFromHms(15, 4, 5)},
      {"10:59:30", TimeFromHms(10, 59, 30)},
      {"12:00 am", 0},
      {"12:30 PM", TimeFromHms(12, 30, 0)},
      {"3 pm", TimeFromHms(15, 0, 0)},
      {"3:04\u202FPM", TimeFromHms(15, 4, 0)},
      {"2/30/2026", std::nullopt},
      {"13/13/2026", std::nullopt},
      {"25:00", std::nullopt},
      {"13:00 PM", std::nullopt},
      {"hello", std::nullopt},
      {"12", std::nullopt},
      {"", std::nullopt},
      {"1/2/3/4", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = ParseDateText(c.in, EnUs());
    // ASSERT stops the test at a mismatch, so the expected value below is dereferenced only when
    // it exists.
    ASSERT_EQ(got.has_value(), c.out.has_value()) << c.in;
    if (got) {
      // The tolerance of 1e-9 days is under a tenth of a millisecond; it absorbs rounding in
      // adding a time to a date.
      EXPECT_NEAR(*got, *c.out, 1e-9) << c.in;
    }
  }
}

// What StandardText writes, ParseDateText must read back in the same locale. The two locales
// differ in day order, separators and 12- or 24-hour clock. The samples fall on whole seconds
// because the text carries no smaller part, and -1.25 covers a time before day 0.
TEST(VariantText, DatesRoundTripThroughStandardText) {
  for (double d : {Day(2026, 12, 22), Day(2026, 12, 22) + TimeFromHms(23, 59, 59), TimeFromHms(0, 0, 1),
                   Day(1900, 2, 28) + 0.75, -1.25, Day(9999, 12, 31)}) {
    for (const Locale* l : {&EnUs(), &DeDe()}) {
      std::string text = StandardText(Variant::Date(d), *l);
      auto back = ParseDateText(text, *l);
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_NEAR(*back, d, 1e-9) << text;
    }
  }
}

// Numbers take the decimal comma and times a padded 24-hour clock, but Boolean text stays "True".
// Month names are read in German, in full or shortened, and the year-first form still works.
TEST(VariantText, GermanLocale) {
  const double dec22 = Day(2026, 12, 22);
  EXPECT_EQ(StandardText(Variant(2.5), DeDe()), "2,5");
  EXPECT_EQ(StandardText(Variant(1.5e20), DeDe()), "1,5E+20");
  EXPECT_EQ(StandardText(Variant(Currency{25000}), DeDe()), "2,5");
  EXPECT_EQ(StandardText(Variant::Date(dec22 + TimeFromHms(15, 4, 5)), DeDe()), "22.12.2026 15:04:05");
  EXPECT_EQ(StandardText(Variant::Date(TimeFromHms(9, 5, 0)), DeDe()), "09:05:00");
  EXPECT_EQ(ParseDateText("22.12.2026", DeDe()), dec22);
  EXPECT_EQ(ParseDateText("22. Dezember 2026", DeDe()), dec22);
  EXPECT_EQ(ParseDateText("3. Mär 2026", DeDe()), Day(2026, 3, 3));
  EXPECT_EQ(ParseDateText("3 sep 2026", DeDe()), Day(2026, 9, 3));
  // The locale's weekday abbreviation is not read as an English month.
  EXPECT_EQ(ParseDateText("mar. 22 déc. 2026", Locale::FromName("fr-FR")), dec22);
  EXPECT_EQ(ParseDateText("2026-12-22", DeDe()), dec22);
  EXPECT_EQ(Variant("2,5").ToDouble(&DeDe()), 2.5);
  EXPECT_EQ(StandardText(Variant(true), DeDe()), "True");
}

// Only the two words count here, in any case and with spaces around them. "-1" is refused although
// ToBoolean takes number texts, so that reading happens outside this function.
TEST(VariantText, BooleanText) {
  EXPECT_EQ(ParseBooleanText(" tRuE "), true);
  EXPECT_EQ(ParseBooleanText("False"), false);
  EXPECT_EQ(ParseBooleanText("yes"), std::nullopt);
  EXPECT_EQ(ParseBooleanText("-1"), std::nullopt);
}

}  // namespace
}  // namespace propsheet

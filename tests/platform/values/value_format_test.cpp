/*
 * Checks how a value and a format string become text, through tables of cases run by ExpectAll.
 * The value's kind and the format together decide the route: number, date or text placeholders, or
 * one of the named formats. Numeric texts are converted first, and texts that cannot be converted
 * come back unchanged. Separators, names and currency style come from the locale passed in, so
 * several tests repeat cases under German settings. The error tests call FormatValue directly,
 * since they compare error numbers instead of text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/date_serial.h"
#include "platform/base/errors.h"
#include "platform/values/value_format.h"
#include "test_locales.h"
#include "test_objects.h"

namespace propsheet {
namespace {

// One row of a table: the value, the format applied to it and the exact text that must come out.
struct Case {
  Variant value;
  std::string format;
  std::string expected;
};

// Builds the day number with the time as its fraction. The date is dereferenced without a test, so
// the arguments must name a real day.
double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return CombineDateAndTime(*DateFromYmd(y, mo, d), TimeFromHms(h, mi, s));
}

// The failure message prints the value with the same locale as the formatting, so its separators
// match the expected text.
void ExpectAll(const std::vector<Case>& cases, const Locale& locale) {
  for (const Case& c : cases)
    EXPECT_EQ(FormatValue(c.value, c.format, locale), c.expected)
        << "format \"" << c.format << "\" of " << c.value.ToString(&locale);
}

// Half to even would turn 2.5 into 2; here it gives 3. In binary 1.005 is stored slightly below
// that figure, yet the result is 1.01 because the shortest decimal digits are rounded.
// Currency{12345} holds 1.2345, in units of a ten-thousandth.
TEST(FormatNumber, RoundsHalvesAwayFromZero) {
  ExpectAll({{2.5, "0", "3"},
             {3.5, "0", "4"},
             {-2.5, "0", "-3"},
             {0.25, "0.0", "0.3"},
             {1.005, "0.00", "1.01"},  // the digits shown, not the binary value
             {0.5, "#", "1"},
             {Variant(Currency{12345}), "0.000", "1.235"},
             {Variant(Decimal{0, 25, 1, false}), "0", "3"},
             {Variant(0.1f), "0.0000000000", "0.1000000000"},
             {-0.4, "0", "0"},  // rounded to zero: no minus sign
             {-0.004, "0.00", "0.00"}},
            EnUs());
}

// Digits fill the placeholders from the right, and surplus ones spill out at the first
// placeholder: 12345 under "000" stays whole. A 0 pads and a # does not. One comma among the
// placeholders turns on grouping by threes wherever it stands, so "##,##0.00" gives 1,234.50. The
// minus sign goes before the entire result, ahead of a literal "$".
TEST(FormatNumber, DigitPlaceholdersGroupingAndLiterals) {
  ExpectAll({{1234.5, "0.00", "1234.50"},
             {Variant(int32_t{5}), "0.00", "5.00"},
             {1234.5, "$ #,##0.00", "$ 1,234.50"},
             {-1234.5, "$ #,##0.00", "-$ 1,234.50"},
             {1234.5, "##,##0.00", "1,234.50"},
             {0.5, "##,##0.00", "0.50"},
             {1234567.891, "#,##0.00", "1,234,567.89"},
             {0.0, "#,##0", "0"},
             {5.0, "0,000", "0,005"},
             {12345.0, "000", "12345"},
             {12.0, "00000", "00012"},
             {5.0, "#.##", "5."},
             {1.5, "0.##", "1.5"},
             {1.234, "0.0#", "1.23"},
             {12.5, ".00", "12.50"},
             {0.4, "#", ""},
             {5551234567.0, "(000) 000-0000", "(555) 123-4567"},
             {7.0, "\"No.\" 0", "No. 7"},
             {7.0, "0 \\k\\g", "7 kg"},
             {7.0, "0 \"cm\"", "7 cm"},
             {-7.0, "\"none\"", "none"}},  // no placeholder: no number, no sign
            EnUs());
}

// Each comma after the last digit placeholder divides by 1000, so 1234567 becomes 1234.567 and
// prints as 1,235. The placeholders before the point set how many digits stand there: "00.00E+00"
// shows 1234.5 as 12.35E+02. Rounding 9.999 carries to 10.00, so the exponent has to be adjusted
// afterwards. E- writes a sign for negative exponents only.
TEST(FormatNumber, ScalingPercentAndExponent) {
  ExpectAll({{1234567.0, "#,##0,", "1,235"},
             {1234567890.0, "0,,", "1235"},
             {0.256, "0%", "26%"},
             {0.5, "0.00%", "50.00%"},
             {1234.5, "0.00E+00", "1.23E+03"},
             {1234.5, "00.00E+00", "12.35E+02"},
             {0.00012, "0.00E-00", "1.20E-04"},
             {1234.5, "0.00E-00", "1.23E03"},
             {1234.5, "0.00e+00", "1.23e+03"},
             {9.999, "0.00E+00", "1.00E+01"},
             {0.0, "0.00E+00", "0.00E+00"},
             {-1234.5, "0.0E+0", "-1.2E+3"}},
            EnUs());
}

// The sections are for positive, negative, zero and Null, in that order. A negative section
// supplies its own sign, so "(0.00)" gets no minus. It is chosen before rounding, which is why
// -0.2 prints as (0). True counts as -1 and takes the second section, False as 0 and takes the
// third.
TEST(FormatNumber, SectionsForNegativeZeroAndNull) {
  ExpectAll({{5.0, "0.00;(0.00)", "5.00"},
             {-5.0, "0.00;(0.00)", "(5.00)"},
             {0.0, "0.00;(0.00)", "0.00"},
             {-0.2, "0;(0)", "(0)"},
             {0.0, "0;-0;\"zero\"", "zero"},
             {0.001, "0;-0;\"zero\"", "0"},  // the zero section is for zero itself
             {-5.0, "0;;\"zero\"", "-5"},    // an empty section borrows the first
             {Variant::Null(), "0;(0);\"Z\";\"nil\"", "nil"},
             {Variant::Null(), "0;(0);\"Z\";\\N\\o\\n\\e", "None"},
             {Variant::Null(), "0.00", ""},
             {Variant(true), "\"Y\";\"Y\";\"N\"", "Y"},
             {Variant(false), "\"Y\";\"Y\";\"N\"", "N"},
             {Variant(true), "0", "-1"}},
            EnUs());
}

// An empty Variant counts as zero once there is a format, while Null yields no text here. A text
// that reads as a number or date is formatted as one, and "abc" passes through even under a named
// format.
TEST(FormatNumber, EmptyAndTextValues) {
  ExpectAll({{Variant(), "0.00", "0.00"},
             {Variant(), "0;-0;\"zero\"", "zero"},
             {Variant(), "", ""},
             {Variant::Null(), "", ""},
             {"1234.5", "#,##0.00", "1,234.50"},
             {"abc", "#,##0.00", "abc"},
             {"abc", "Fixed", "abc"},
             {"12", "Yes/No", "Yes"},
             {"12/22/2026", "0.00", "46378.00"},  // a date text counts as its day count
             {"12/22/2026", "General Number", "46378"}},
            EnUs());
  // The locale governs reading as well as writing: with German settings the comma in the input is
  // the decimal point.
  EXPECT_EQ(FormatValue("1,5", "0.00", DeDe()), "1,50");
}

// In a format string the comma and the point keep their fixed meanings, grouping and decimal. Only
// the output takes the locale's characters.
TEST(FormatNumber, LocaleSeparators) {
  ExpectAll({{1234.5, "##,##0.00", "1.234,50"},
             {5.0, "0.00", "5,00"},
             {1234567.891, "Standard", "1.234.567,89"},
             {1234.5, "Fixed", "1234,50"}},
            DeDe());
}

// Names match in any letter case. The words of Yes/No, True/False and On/Off depend only on
// whether the number is zero, so -2 gives On.
TEST(FormatNamed, NumberNames) {
  ExpectAll({{1234.5, "General Number", "1234.5"},
             {1234.5, "Currency", "$1,234.50"},
             {-1234.5, "Currency", "($1,234.50)"},
             {1234.5, "Fixed", "1234.50"},
             {-0.5, "Fixed", "-0.50"},
             {1234.5, "Standard", "1,234.50"},
             {0.5, "Percent", "50.00%"},
             {1234.5, "Scientific", "1.23E+03"},
             {0.0, "Yes/No", "No"},
             {3.0, "Yes/No", "Yes"},
             {Variant(true), "True/False", "True"},
             {0.0, "True/False", "False"},
             {-2.0, "On/Off", "On"},
             {0.0, "On/Off", "Off"},
             {1234.5, "fixed", "1234.50"},
             {0.0, "YES/NO", "No"},
             {Variant::Null(), "Currency", ""}},
            EnUs());
  // The locale decides the style of negative amounts too: parentheses for the United States, a
  // minus sign and a trailing symbol for Germany.
  EXPECT_EQ(FormatValue(1234.5, "Currency", DeDe()), "1.234,50 €");
  EXPECT_EQ(FormatValue(-1234.5, "Currency", DeDe()), "-1.234,50 €");
}

// General Date leaves the time out when it is exactly midnight, as the second case shows.
TEST(FormatNamed, DateAndTimeNames) {
  const Variant evening = Variant::Date(At(2026, 12, 22, 17, 4, 9));
  ExpectAll({{evening, "General Date", "12/22/2026 5:04:09 PM"},
             {Variant::Date(At(2026, 12, 22)), "General Date", "12/22/2026"},
             {evening, "Long Date", "Tuesday, December 22, 2026"},
             {evening, "Medium Date", "Dec 22, 2026"},
             {evening, "Short Date", "12/22/2026"},
             {evening, "Long Time", "5:04:09 PM"},
             {evening, "Medium Time", "05:04 PM"},
             {evening, "Short Time", "17:04"},
             {evening, "short date", "12/22/2026"},
             {"abc", "Long Date", "abc"}},
            EnUs());
  ExpectAll({{evening, "General Date", "22.12.2026 17:04:09"},
             {evening, "Long Date", "Dienstag, 22. Dezember 2026"},
             {evening, "Short Date", "22.12.2026"},
             {evening, "Long Time", "17:04:09"}},
            DeDe());
}

TEST(FormatDate, EveryPlaceholder) {
  // Sunday 4 January 2026, 07:08:09; 1 January 2026 was a Thursday.
  const Variant morning = Variant::Date(At(2026, 1, 4, 7, 8, 9));
  // Weeks start on Sunday and week 1 contains 1 January. In 2026 it runs from Thursday to
  // Saturday, so Sunday the 4th opens week 2. The 31st of December is 361 days later, 51 full
  // weeks and a part, which makes week 53.
  ExpectAll({{morning, "d", "4"},
             {morning, "dd", "04"},
             {morning, "ddd", "Sun"},
             {morning, "dddd", "Sunday"},
             {morning, "ddddd", "1/4/2026"},
             {morning, "dddddd", "Sunday, January 4, 2026"},
             {morning, "w", "1"},
             {morning, "ww", "2"},
             {morning, "m", "1"},
             {morning, "mm", "01"},
             {morning, "mmm", "Jan"},
             {morning, "mmmm", "January"},
             {morning, "q", "1"},
             {morning, "y", "4"},
             {morning, "yy", "26"},
             {morning, "yyyy", "2026"},
             {morning, "h", "7"},
             {morning, "hh", "07"},
             {morning, "n", "8"},
             {morning, "nn", "08"},
             {morning, "s", "9"},
             {morning, "ss", "09"},
             {morning, "ttttt", "7:08:09 AM"},
             {morning, "c", "1/4/2026 7:08:09 AM"},
             {Variant::Date(At(2026, 12, 31)), "ww", "53"},
             {Variant::Date(At(2026, 12, 31)), "y", "365"}},
            EnUs());
}

// An AM/PM mark anywhere in the format switches the hours to the twelve-hour clock, where both 0
// and 12 show as 12. Placeholders are read in any letter case, and "hh:mm" without a mark keeps
// 17.
TEST(FormatDate, MinutesClockAndLiterals) {
  const Variant morning = Variant::Date(At(2026, 1, 4, 7, 8, 9));
  ExpectAll({{morning, "hh:mm:ss", "07:08:09"},
             {morning, "m:ss", "8:09"},                      // m before seconds: minutes
             {morning, "dd.mm.yy hh:mm", "04.01.26 07:08"},  // m after hours: minutes
             {morning, "DD/MM/YYYY", "04/01/2026"},
             {morning, "yyyy-mm-dd", "2026-01-04"},
             {morning, "\"Q\"q yyyy", "Q1 2026"},
             {morning, "h:mm AM/PM", "7:08 AM"},
             {morning, "h am/pm", "7 am"},
             {morning, "h A/P", "7 A"},
             {morning, "h a/p", "7 a"},
             {morning, "hh AMPM", "07 AM"},
             {Variant::Date(At(2026, 1, 4, 17, 4)), "h:nn AM/PM", "5:04 PM"},
             {Variant::Date(At(2026, 1, 4, 0, 0)), "h AM/PM", "12 AM"},
             {Variant::Date(At(2026, 1, 4, 12, 0)), "h AM/PM", "12 PM"},
             {Variant::Date(At(2026, 1, 4, 17, 4)), "hh:mm", "17:04"}},
            EnUs());
  // The slash stands for the locale's date separator and so comes out as a point here.
  ExpectAll({{morning, "dd/mm/yyyy hh:nn", "04.01.2026 07:08"},
             {morning, "dddd, mmm", "Sonntag, Jan"}},
            DeDe());
}

// Day 0 is 30 December 1899, and the fraction is the time of day. For negative numbers the
// fraction still counts forward: -1.25 is one day back, the 29th, at 06:00, and not 18:00 on the
// 28th.
TEST(FormatDate, TimesFromNumbersTextsAndEmpty) {
  ExpectAll({{0.5, "hh:mm:ss", "12:00:00"},
             {1.75, "hh:mm:ss", "18:00:00"},
             {"17:04:09", "hh:mm:ss", "17:04:09"},
             {"abc", "hh:mm:ss", "abc"},
             {Variant(), "hh:mm:ss", "00:00:00"},
             {Variant::Null(), "hh:mm:ss", ""},
             {-1.25, "yyyy-mm-dd hh:nn", "1899-12-29 06:00"},
             {Variant(5.0), "yyyy", "1900"}},
            EnUs());
}

TEST(FormatValue, DatesOutOfRangeAndNonFiniteNumbersRaiseOverflow) {
  // Three million days reach beyond the year 9999, and -700000 goes back before the year 1. The
  // other three are not finite, so they have neither digits nor a date.
  const std::vector<std::pair<Variant, std::string>> refused = {
      {3e6, "yyyy"}, {Variant::Date(-700000.0), "Long Date"}, {std::nan(""), "0.00"},
      {HUGE_VAL, "hh:mm"}, {-HUGE_VAL, "Currency"}};
  for (const auto& [value, format] : refused) {
    try {
      FormatValue(value, format, EnUs());
      // Reached only if nothing was raised; without it a call that returned normally would pass
      // unnoticed.
      ADD_FAILURE() << "no error for \"" << format << "\"";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrOverflow) << format;
    }
  }
}

// @ shows a blank where no character is left and & shows nothing. Characters fill from the right,
// so the blanks come first, unless "!" makes them fill from the left. Surplus characters are kept,
// not cut. The second section serves empty texts and Null, and ">" or "<" alone changes the case
// of the whole text.
TEST(FormatText, PlaceholdersCaseAndFillOrder) {
  ExpectAll({{"abc", "@@@@@", "  abc"},
             {"abc", "&&&&&", "abc"},
             {"abc", "!@@@@@", "abc  "},
             {"abcd", "@@", "abcd"},
             {"abcd", "!@@-", "abcd-"},
             {"5551234567", "(@@@) @@@-@@@@", "(555) 123-4567"},
             {"abc", ">", "ABC"},
             {"ABC", "<", "abc"},
             {"äbc", ">@@@", "ÄBC"},
             {"ab", "@\"-\"@@", " -ab"},
             {Variant(int16_t{123}), "@@@@@", "  123"},
             {"", "@;\"none\"", "none"},
             {Variant::Null(), "@;\"none\"", "none"},
             {Variant::Null(), "@", ""},
             {Variant(), "&&", ""}},
            EnUs());
}

// An object whose default text is numeric, for the case where an object stands in for its value.
struct Named : Object {
  std::string TypeName() const override { return "Named"; }
  std::optional<std::string> DefaultText() const override { return "12"; }
};

TEST(FormatValue, ObjectsAndArrays) {
  // The object is replaced by its default text "12", which then goes through the number format
  // like any other numeric text.
  EXPECT_EQ(FormatValue(Variant(std::make_shared<Named>()), "0.00", EnUs()), "12.00");
  const std::vector<std::pair<Variant, int32_t>> refused = {
      {Variant(VariantArray{Variant(1.0)}), kErrTypeMismatch},
      {Variant(std::make_shared<Plain>()), kErrTypeMismatch},
      {Variant::NullObject(), kErrObjectNotSet}};
  // An array and an object that cannot supply a value are type mismatches, while an empty object
  // reference has its own error number.
  for (const auto& [value, number] : refused) {
    try {
      FormatValue(value, "0", EnUs());
      ADD_FAILURE() << "no error for error number " << number;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), number);
    }
  }
}

}  // namespace
}  // namespace propsheet

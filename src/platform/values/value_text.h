#pragma once
// Values to and from text: the standard text of every kind, whole-text number,
// date and Boolean parsing in a locale, and the leading-number reader.
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

// The standard text of a value in the locale: numbers in plain decimal (15
// significant digits for Double, 7 for Single, no grouping; exponent form
// "1.5E+20" outside 1E-4 .. 1E+15, or 1E+7 for Single), Currency and Decimal without trailing
// zeros, dates as short date and time (the time left out at midnight, the date
// on day 0), True/False, Empty as "". Null raises 94; arrays, Missing and
// objects without a default text raise 13; a null object raises 91; a date
// outside the date range raises 6.
std::string StandardText(const Variant& value, const Locale& locale);

// A double in the standard form with the given significant digits.
std::string NumberText(double value, int digits, const Locale& locale);
// The short date, the time, and both as the standard text shows them.
std::string ShortDateText(double date, const Locale& locale);
std::string TimeText(double date, const Locale& locale);

// The number that begins the text: blanks, tabs and line feeds are ignored
// anywhere; sign, digits, "." as the point, an exponent after E or D, and the
// prefixes &H and &O (up to 16 bits read as a signed Integer, up to 32 as a
// signed Long, reading no digit that would pass 2^63 - 1); 0 when the text
// does not begin with a number.
double LeadingNumber(std::string_view text);

// The whole text as a number in the locale: surrounding blanks, grouping
// characters in the whole part, the locale's decimal character, an exponent,
// a leading or trailing sign, parentheses for negative, the currency symbol,
// &H and &O. None when anything else is left over; a number beyond the
// double range, or an &H / &O number beyond 2^63 - 1, raises 6; one too small
// for a double is 0.
std::optional<double> ParseNumberText(std::string_view text, const Locale& locale);
// The same reading kept exact as a Decimal (&H / &O beyond 2^63 - 1 raise 6).
std::optional<Decimal> ParseDecimalText(std::string_view text, const Locale& locale);

// A date and/or time in the locale: numeric dates in the short date order
// (a four-digit first field reads as year-month-day), month names, their
// abbreviations and their first three or more letters, an optional weekday
// name, years of two digits (00-29 as 20xx, 30-99 as 19xx), times h:mm or
// h:mm:ss with AM/PM. A date alone has time 0; a time alone has date 0.
std::optional<double> ParseDateText(std::string_view text, const Locale& locale);

// "True" or "False" in any letter case, blanks around allowed.
std::optional<bool> ParseBooleanText(std::string_view text);

}  // namespace propsheet

#pragma once
// The additions that stepping values needs: a number, date or numeric text
// plus a step, and moving a date by hours, minutes or seconds.
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

// a + b with the Automation promotions:
// - Null on either side gives Null; Empty counts as 0 (Empty + Empty is Integer 0).
// - Byte < Integer < Long < Single < Double < Currency < Decimal: the result has
//   the wider kind (Long + Single gives Double; a Boolean counts as Integer).
//   Byte, Integer, Long and Single results that overflow widen to the next kind
//   (Long to Double); Currency, Decimal and Double overflow raises 6, and so
//   does a sum that is infinite or NaN.
// - A date plus a number (or date) is a date, added on the linear day scale
//   (so a date plus a date is the same either way round); out of the date
//   range raises 6.
// - A text plus a number: the text read as a number in the locale (13 when it
//   is none), then added as a Double (as a date to a date). Two texts join.
// - Arrays, objects and Missing raise 13.
Variant AddValues(const Variant& a, const Variant& b, const Locale& locale);

enum class TimeUnit { Day, Hour, Minute, Second };

// The date moved by count units, across midnight and across day 0 (a time of
// 00:00:10 minus one minute is 23:59:10 on 1899-12-29); raises 6 outside the
// date range. The result is kept to whole milliseconds.
double AddToDate(double date, TimeUnit unit, double count);

}  // namespace propsheet

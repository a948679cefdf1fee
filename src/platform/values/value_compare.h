#pragma once
// Comparison of values as lists and ranges need it: numbers of every kind
// compare as numbers, texts by the locale's collation.
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

enum class ValueOrder { Less, Equal, Greater, Null, Unordered };

// Rules, in order:
// - Null on either side gives Null (never equal, not even to Null).
// - An array, an object or Missing on either side gives Unordered: such
//   values are never equal to anything and never raise.
// - Empty counts as 0 against a number, date or Boolean, as "" against text.
// - Numbers, dates and Booleans (True = -1) compare by value; Integer, Long,
//   Byte, Boolean, Currency and Decimal exactly, the others as doubles. A NaN
//   is Unordered against everything.
// - Two texts compare in the locale's collation, without regard to case when
//   ignoreCase is set.
// - A text against a number: a text that reads wholly as a number in the
//   locale compares numerically, and against a date a text that reads as a
//   date compares as that date; any other text is greater than every number.
ValueOrder CompareValues(const Variant& a, const Variant& b, const Locale& locale, bool ignoreCase = true);

// CompareValues(a, b, locale, true) == Equal.
bool ValuesEqual(const Variant& a, const Variant& b, const Locale& locale);

}  // namespace propsheet

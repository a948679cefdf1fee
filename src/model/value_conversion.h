#pragma once
// The values of property types: defaults, the type a value suggests, and the
// conversion of any value into a type's representation.
#include "model/property_type.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

// The default value of a type; Empty for any number not a member (-1 and 0 too).
// psDate gives today (date part only), psTime the time now (time part only).
Variant DefaultValueFor(psPropertyType type);

// The type Add gives a value added without one: the variant kinds Integer,
// Long, Single, Double, Currency, String, Object and Boolean map to their
// type; everything else (a date included) to psCustom.
psPropertyType InferValueType(const Variant& value);

// The value converted to the type, or Null when it cannot be. The numeric
// types take a number directly and read any other value's text with the
// leading-number rule; psDecimal stores the text of the number in the pattern
// "##,##0.00" (a text that reads wholly as a number in the locale is that
// number, so a stored decimal text converts to itself; other texts give their
// leading number); types without a representation of their own keep the value.
Variant ConvertValue(const Variant& value, psPropertyType type, const Locale& locale = Locale::Current());

// The types whose values are stored as numbers of their own kind (psDecimal,
// stored as its text, is not one).
bool IsNumericType(psPropertyType type);

// A number, Boolean or Empty, or a text that reads wholly as a number.
bool IsNumeric(const Variant& value, const Locale& locale = Locale::Current());
// A date, or a text that reads as a date.
bool IsDate(const Variant& value, const Locale& locale = Locale::Current());
// A null object, an array without elements, Empty, Null, or a value whose
// text is empty (0, False and a blank are not empty).
bool IsEmptyValue(const Variant& value, const Locale& locale = Locale::Current());

}  // namespace propsheet

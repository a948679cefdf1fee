#pragma once
// A value read as the number, date or text that a format works on.
#include <optional>
#include <string>

#include "platform/values/format_number.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet::format_detail {

// The number a value stands for (Empty is 0, True is -1, a date its day
// count); nullopt for a text that does not read as a number.
std::optional<DecimalNumber> NumberOf(const Variant& value, const Locale& locale);

// The date a value stands for (Empty is day 0); nullopt for a text that
// reads neither as a date nor as a number.
std::optional<double> DateOf(const Variant& value, const Locale& locale);

// The standard text of a value; Empty and Null give "".
std::string TextOf(const Variant& value, const Locale& locale);

// The number's standard text, as the General Number format shows it.
std::string GeneralNumberText(const Variant& value, const DecimalNumber& number, const Locale& locale);

}  // namespace propsheet::format_detail

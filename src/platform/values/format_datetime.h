#pragma once
// Date and time patterns over the day count of a date value.
#include <string>
#include <string_view>

#include "platform/values/locale.h"

namespace propsheet::format_detail {

// A date value (days since 1899-12-30, the fraction the time of day) under a
// date/time pattern. Raises 6 for a date outside the years 100 to 9999.
std::string FormatDateTime(double date, std::string_view pattern, const Locale& locale);

}  // namespace propsheet::format_detail

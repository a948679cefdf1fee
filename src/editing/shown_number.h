#pragma once
// The value an editor's text of a numeric property stands for. The text is
// what the cell showed, formatted: the Format's literal characters and the
// locale's grouping are dropped and its decimal read as the point before the
// leading-number rule, so "$ 1,234.50" reads as 1234.5 while "12abc" still
// reads as 12 and "abc" as 0.
#include <string>
#include <string_view>

#include "model/property_type.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

// A text for a numeric type as its number; any other value, or a value for
// another type, unchanged.
Variant ShownNumber(const Variant& value, psPropertyType type, std::string_view format, const Locale& locale);

}  // namespace propsheet

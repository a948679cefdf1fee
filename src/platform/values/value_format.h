#pragma once
// Format expressions: the named formats and the custom number, date, time and
// text patterns that turn a value into display text.
#include <string>
#include <string_view>

#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

// The value as text under the format expression `format` in `locale`.
// An empty format gives the value's standard text (Null gives "").
// Texts that read as numbers or dates are formatted as such by number and
// date patterns; other texts come back unchanged. An object stands for its
// default text: without one it raises 13, a null object 91. Arrays raise 13;
// dates outside the years 100 to 9999 raise 6.
std::string FormatValue(const Variant& value, std::string_view format, const Locale& locale);

}  // namespace propsheet

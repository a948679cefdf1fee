#pragma once
// The named formats: General Number, Currency, Fixed, Standard, Percent,
// Scientific, Yes/No, True/False, On/Off and the date and time names.
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet::format_detail {

// The value under the named format `name` (compared without regard to case),
// or nullopt when `name` names no format.
std::optional<std::string> FormatNamed(const Variant& value, std::string_view name, const Locale& locale);

}  // namespace propsheet::format_detail

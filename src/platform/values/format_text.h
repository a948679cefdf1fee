#pragma once
// Text patterns: @ and & character placeholders, < and > case, ! fill order.
#include <string>
#include <string_view>

#include "platform/values/locale.h"

namespace propsheet::format_detail {

std::string FormatText(std::string_view text, std::string_view pattern, const Locale& locale);

}  // namespace propsheet::format_detail

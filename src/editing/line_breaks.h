#pragma once
// Texts of several lines: the line break is "\r\n".
#include <string>
#include <string_view>

#include "platform/values/variant.h"

namespace propsheet {

// The text without one final line break.
std::string StripTrailingLineBreak(std::string text);
// The elements of an array, each as text, one a line.
std::string JoinLines(const VariantArray& lines);
// Every piece between line breaks, empty ones included; "" is no line at all.
VariantArray SplitLines(std::string_view text);

}  // namespace propsheet

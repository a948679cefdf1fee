#pragma once
// Scanning helpers shared by the number, date and text pattern formatters.
#include <string>
#include <string_view>
#include <vector>

namespace propsheet::format_detail {

// The sections of a pattern, split at each ";" that is not quoted or escaped.
std::vector<std::string_view> SplitSections(std::string_view pattern);

enum class PatternKind { Number, DateTime, Text };

// What a section formats, judged by the placeholders it holds.
PatternKind KindOf(std::string_view section);

// Bytes in the UTF-8 sequence that starts at s[i] (at least 1).
size_t CodePointLength(std::string_view s, size_t i);

// If s[i] opens quoted text ("...") or an escape (\x), appends the literal
// text to `out`, moves i past it and returns true.
bool ReadQuotedOrEscaped(std::string_view s, size_t& i, std::string& out);

// ASCII comparison without regard to case.
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b);

}  // namespace propsheet::format_detail

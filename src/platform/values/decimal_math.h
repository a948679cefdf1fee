#pragma once
// Exact operations on the 96-bit scaled Decimal of the value model.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/variant.h"

namespace propsheet {

Decimal DecimalFromInt64(int64_t v);
// Rounded to `digits` significant digits, as the Automation conversion of a
// Double (15) or a Single (7) does; raises 6 when too large.
Decimal DecimalFromDouble(double v, int digits = 15);
double DecimalToDouble(const Decimal& d);
// The value rounded to a whole number, halves to even; none when it does not fit.
std::optional<int64_t> DecimalToInt64(const Decimal& d);
// Rounded to 4 decimals as a Currency count; none when out of range.
std::optional<int64_t> DecimalToCurrencyScaled(const Decimal& d);
// Reads [sign]digits[.digits] with '.' as the point; extra fraction digits are
// rounded away, none when the text is no such number or does not fit.
std::optional<Decimal> DecimalFromDigits(std::string_view text);
// Plain decimal text, trailing fraction zeros dropped.
std::string DecimalToText(const Decimal& d, std::string_view point = ".");
int DecimalCompare(const Decimal& a, const Decimal& b);
// Raises 6 on overflow.
Decimal DecimalAdd(const Decimal& a, const Decimal& b);
bool DecimalIsZero(const Decimal& d);

}  // namespace propsheet

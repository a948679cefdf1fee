#pragma once
// Custom number patterns (0 # . , % E+ E- and literal text) over exact
// decimal digits, so that rounding works on the digits people see.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/locale.h"

namespace propsheet::format_detail {

// A decimal number as digits: value = (negative ? -1 : 1) * 0.digits * 10^pointPos.
struct DecimalNumber {
  bool negative = false;
  std::string digits;  // significant digits without leading or trailing zeros; "" for zero
  int pointPos = 0;

  static DecimalNumber FromInteger(int64_t value);
  // mantissa / 10^scale with a sign; the mantissa holds up to 128 bits.
  static DecimalNumber FromScaled(unsigned __int128 mantissa, int scale, bool negative);
  // The double as its shortest text of at most `significantDigits` digits.
  static DecimalNumber FromDouble(double value, int significantDigits);

  bool IsZero() const { return digits.empty(); }
  double ToDouble() const;
  // Multiplies by 10^power.
  void Scale(int power);
  // Keeps `fractionDigits` digits after the point, halves away from zero.
  void RoundToFraction(int fractionDigits);
  // The digits before the point ("" below one).
  std::string IntegerDigits() const;
  // The first `count` digits after the point.
  std::string FractionDigits(int count) const;
};

// One section of a number pattern applied to the magnitude of `number`; a
// minus sign leads the text when `withMinus` is set and the rounded number
// is not zero.
std::string FormatNumberSection(std::string_view section, DecimalNumber number, bool withMinus,
                                const Locale& locale);

// A section as plain text, quotes and escapes resolved: what the Null
// section shows.
std::string SectionLiterals(std::string_view section);

}  // namespace propsheet::format_detail

#pragma once
// An exact reference for the exact kinds of the value model (Byte, Integer,
// Long, Boolean, Currency, Decimal, Empty): the value times 10^28 as a sign
// and a string of decimal digits, so that comparing and adding never round.
#include <optional>
#include <string>

#include "platform/values/variant.h"

namespace propsheet::fuzz {

struct ExactNumber {
  bool negative = false;
  std::string digits;  // the magnitude times 10^28, no leading zeros ("" is 0)

  // The exact value of a value of an exact kind; none for the other kinds.
  static std::optional<ExactNumber> Of(const Variant& value);
  // -1, 0, 1.
  static int Compare(const ExactNumber& a, const ExactNumber& b);
  static ExactNumber Add(const ExactNumber& a, const ExactNumber& b);
  // Whether the value is a whole multiple of 10^-scale.
  bool HasScale(int scale) const;
  // The value in plain decimal (for strtod and for messages).
  std::string Text() const;
};

}  // namespace propsheet::fuzz

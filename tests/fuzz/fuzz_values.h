#pragma once
// Values of every kind made from fuzz bytes, and the two locales the value
// targets run in.
#include <string>

#include "fuzz_support.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet::fuzz {

// en-US or de-DE, as the next byte says.
const Locale& PickLocale(Bytes& in);

// A value of the kind the next byte picks: Empty, Null, Integer, Long,
// Single, Double, Currency, Date, String, null Object, Boolean, Decimal, Byte
// or Missing. Numbers take every bit pattern (NaN and infinity included);
// Decimals are well-formed (scale 0 to 28).
Variant AnyValue(Bytes& in);

// The value as a test prints it.
std::string Describe(const Variant& value);

}  // namespace propsheet::fuzz

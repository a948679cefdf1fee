// Text to number, Currency, Decimal, date and Boolean in two locales, with
// round trips through the standard text. Invariants: only overflow (6) and
// type mismatch (13) escape a conversion; what a text converts to converts
// back from its own standard text to the same value; the whole-text readers
// agree with each other and, on plain numbers, with the C library's
// correctly rounded reading.
#include <cmath>
#include <cstdlib>

#include "fuzz_values.h"
#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/values/value_text.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

// Blanks, a sign, up to 40 digits, a point and up to 40 more, an exponent of
// up to 4 digits, blanks: a number that the C library reads the same way.
bool IsPlainNumber(std::string_view s) {
  size_t i = 0;
  const auto digits = [&](size_t most) {
    size_t n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < most) ++i, ++n;
    return n;
  };
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (digits(40) == 0) return false;
  if (i < s.size() && s[i] == '.') ++i, digits(40);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits(4) == 0) return false;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  return i == s.size();
}

// Runs `convert`; the value, or none when it raised 6 or 13.
template <class F>
auto Converted(F convert, const std::string& call) -> std::optional<decltype(convert())> {
  try {
    return convert();
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow, kErrTypeMismatch}, call);
    return std::nullopt;
  }
}

// The reading of `read`, none when the text is no number, and `overflow` set
// when it raised 6 for a number beyond the range.
template <class F>
auto Reading(F read, bool& overflow, const std::string& call) -> decltype(read()) {
  overflow = false;
  try {
    return read();
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow}, call);
    overflow = true;
    return std::nullopt;
  }
}

void CheckNumberReaders(const std::string& text, const Locale& locale) {
  const std::string where = Quoted(text) + " in " + locale.Name();
  bool overflow = false, decimalOverflow = false;
  const std::optional<double> number = Reading([&] { return ParseNumberText(text, locale); }, overflow,
                                               "ParseNumberText " + where);
  if (number) {
    FUZZ_CHECK(std::isfinite(*number), where + " reads as a non-finite number");
    const std::string standard = StandardText(Variant(*number), locale);
    bool again = false;
    const auto back = Reading([&] { return ParseNumberText(standard, locale); }, again, "ParseNumberText " + standard);
    FUZZ_CHECK(back && StandardText(Variant(*back), locale) == standard,
               where + " reads as " + standard + ", which does not read back");
  }
  const std::optional<Decimal> decimal = Reading([&] { return ParseDecimalText(text, locale); }, decimalOverflow,
                                                 "ParseDecimalText " + where);
  if (decimal) {
    FUZZ_CHECK(number.has_value(), where + " reads as a Decimal but not as a number");
    const double asDouble = DecimalToDouble(*decimal);
    // A Decimal keeps at most 28 decimals: half a unit of the 28th may be rounded away.
    FUZZ_CHECK(std::fabs(asDouble - *number) <= 1e-14 * std::fabs(*number) + 5e-29,
               where + ": Decimal " + DecimalToText(*decimal) + " against number " + NumberText(*number, 17, locale));
  }
  // Plain numbers of the C locale read as strtod reads them, correctly rounded.
  if (locale.decimal == "." && IsPlainNumber(text)) {
    const double reference = std::strtod(text.c_str(), nullptr);
    if (std::isinf(reference))
      FUZZ_CHECK(overflow, where + " is beyond the double range, yet reads");
    else
      FUZZ_CHECK(number && *number == reference, where + " reads as " +
                                                     (number ? NumberText(*number, 17, locale) : "nothing") +
                                                     ", strtod " + NumberText(reference, 17, locale));
  }
}

void CheckConversions(const std::string& text, const Locale& locale) {
  const Variant value(text);
  const std::string where = Quoted(text) + " in " + locale.Name();

  if (auto d = Converted([&] { return value.ToDouble(&locale); }, "ToDouble " + where)) {
    FUZZ_CHECK(std::isfinite(*d), where + " ToDouble gave a non-finite number");
  }
  if (auto c = Converted([&] { return value.ToCurrency(&locale); }, "ToCurrency " + where)) {
    const std::string standard = StandardText(Variant(*c), locale);
    const auto back = Converted([&] { return Variant(standard).ToCurrency(&locale); }, "ToCurrency " + standard);
    FUZZ_CHECK(back && *back == *c, where + " as Currency " + standard + " does not read back");
  }
  if (auto dec = Converted([&] { return value.ToDecimal(&locale); }, "ToDecimal " + where)) {
    const std::string standard = StandardText(Variant(*dec), locale);
    const auto back = Converted([&] { return Variant(standard).ToDecimal(&locale); }, "ToDecimal " + standard);
    FUZZ_CHECK(back && DecimalCompare(*back, *dec) == 0, where + " as Decimal " + standard + " does not read back");
  }
  if (auto date = Converted([&] { return value.ToDate(&locale); }, "ToDate " + where)) {
    FUZZ_CHECK(IsValidDate(*date), where + " ToDate gave a serial outside the calendar");
    const std::string standard = StandardText(Variant::Date(*date), locale);
    const auto back = Converted([&] { return Variant(standard).ToDate(&locale); }, "ToDate " + standard);
    FUZZ_CHECK(back && StandardText(Variant::Date(*back), locale) == standard,
               where + " as a date " + standard + " does not read back");
  }
  if (auto b = Converted([&] { return value.ToBoolean(&locale); }, "ToBoolean " + where)) {
    const std::string standard = StandardText(Variant(*b), locale);
    FUZZ_CHECK(standard == (*b ? "True" : "False"), where + " as a Boolean shows " + standard);
    const auto back = Converted([&] { return Variant(standard).ToBoolean(&locale); }, "ToBoolean " + standard);
    FUZZ_CHECK(back && *back == *b, where + " as a Boolean does not read back");
  }
  if (auto n = Converted([&] { return value.ToLong(&locale); }, "ToLong " + where)) {
    FUZZ_CHECK(StandardText(Variant(*n), locale) == std::to_string(*n), where + " as a Long");
  }
  Converted([&] { return value.ToInteger(&locale); }, "ToInteger " + where);
  Converted([&] { return value.ToByte(&locale); }, "ToByte " + where);
  Converted([&] { return value.ToSingle(&locale); }, "ToSingle " + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const Locale& locale = PickLocale(in);
  const std::string text = in.Rest();
  try {
    LeadingNumber(text);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow}, "LeadingNumber " + Quoted(text));
  }
  (void)ParseDateText(text, locale);
  (void)ParseBooleanText(text);
  CheckNumberReaders(text, locale);
  CheckConversions(text, locale);
  return 0;
}

/*
 * Reads a variant as the number, date or text that a format needs. NumberOf and DateOf branch on
 * the stored type and separate two kinds of failure: a text that cannot be read gives nullopt,
 * which lets the caller fall back to TextOf, while a type outside their cases raises a type
 * mismatch. GeneralNumberText takes both the value and the number already read from it.
 */
#include "platform/values/format_operands.h"

#include "platform/base/errors.h"
#include "platform/values/value_text.h"

namespace propsheet::format_detail {

namespace {

// The digits people see in a single or a double: as many as the type keeps.
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

DecimalNumber FromDecimal(const Decimal& d) {
  // Joins the two halves into one integer, with hi above the low 64 bits, so no digit passes
  // through a double.
  const unsigned __int128 mantissa = (static_cast<unsigned __int128>(d.hi) << 64) | d.lo;
  return DecimalNumber::FromScaled(mantissa, d.scale, d.negative);
}

DecimalNumber FromCurrency(Currency c) {
  const bool negative = c.scaled < 0;
  const unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(c.scaled + 1)) + 1
                                               : static_cast<unsigned __int128>(c.scaled);
  // The stored integer counts ten-thousandths: scaled 12345 is 1.2345.
  return DecimalNumber::FromScaled(magnitude, 4, negative);
}

}  // namespace

std::optional<DecimalNumber> NumberOf(const Variant& value, const Locale& locale) {
  switch (value.Type()) {
    case VarType::Empty: return DecimalNumber{};
    case VarType::Integer: return DecimalNumber::FromInteger(value.AsInteger());
    case VarType::Long: return DecimalNumber::FromInteger(value.AsLong());
    case VarType::Byte: return DecimalNumber::FromInteger(value.AsByte());
    // The raw value is used, so True counts as -1 and not 1.
    case VarType::Boolean: return DecimalNumber::FromInteger(value.AsBooleanRaw());
    case VarType::Single: return DecimalNumber::FromDouble(value.AsSingle(), kSingleDigits);
    case VarType::Double: return DecimalNumber::FromDouble(value.AsDouble(), kDoubleDigits);
    case VarType::Date: return DecimalNumber::FromDouble(value.AsDate(), kDoubleDigits);
    case VarType::Currency: return FromCurrency(value.AsCurrency());
    case VarType::Decimal: return FromDecimal(value.AsDecimal());
    case VarType::String: {
      // Exact digits when the text is a plain number; a date text counts as its day count.
      const std::string& text = value.AsString();
      // The exact reading is tried first because the later ones go through a double and keep only
      // 15 digits. A date is the last resort here, the reverse of DateOf.
      if (std::optional<Decimal> d = ParseDecimalText(text, locale)) return FromDecimal(*d);
      std::optional<double> number = ParseNumberText(text, locale);
      if (!number) number = ParseDateText(text, locale);
      if (!number) return std::nullopt;
      return DecimalNumber::FromDouble(*number, kDoubleDigits);
    }
    default: throw Error(kErrTypeMismatch);
  }
}

std::optional<double> DateOf(const Variant& value, const Locale& locale) {
  switch (value.Type()) {
    case VarType::Empty: return 0.0;
    case VarType::Date: return value.AsDate();
    case VarType::String: {
      // A text readable both ways is taken as a date. The result is not range-checked here;
      // FormatDateTime raises if the day is out of range.
      std::optional<double> date = ParseDateText(value.AsString(), locale);
      return date ? date : ParseNumberText(value.AsString(), locale);
    }
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    case VarType::Boolean:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal:
      return value.ToDouble(&locale);
    default: throw Error(kErrTypeMismatch);
  }
}

std::string TextOf(const Variant& value, const Locale& locale) {
  if (value.IsString()) return value.AsString();
  // Checked before ToString, so Empty and Null give "" whatever ToString does with them.
  if (value.IsEmpty() || value.IsNull()) return {};
  return value.ToString(&locale);
}

std::string GeneralNumberText(const Variant& value, const DecimalNumber& number, const Locale& locale) {
  if (value.IsNumber()) return value.ToString(&locale);
  // Empty, False, day 0 and a text such as "0.00" all end here as a plain "0".
  if (number.IsZero()) return "0";
  switch (value.Type()) {
    // Wrapping the raw value in a new Variant formats it as a number, so True shows as -1 rather
    // than as a word.
    case VarType::Boolean: return Variant(value.AsBooleanRaw()).ToString(&locale);
    case VarType::Date: return Variant(value.AsDate()).ToString(&locale);
    default: return Variant(number.ToDouble()).ToString(&locale);  // a text read as a number or a date
  }
}

}  // namespace propsheet::format_detail

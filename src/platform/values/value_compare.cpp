/*
 * Ranks two values by sending each pair down one of three routes: special kinds are settled first,
 * two texts go to the locale's collation, and whatever can be read as a number is compared by
 * value. CompareValues is the entry and picks the route; a text facing a number is parsed and then
 * handed to the same numeric comparison that two numbers use. The order of the checks matters,
 * since the later steps rely on Null, arrays, objects and Missing being gone.
 */
#include "platform/values/value_compare.h"

#include "platform/base/errors.h"
#include "platform/values/decimal_math.h"
#include "platform/values/value_text.h"

namespace propsheet {

namespace {

// Kinds that are compared as Decimals. Single, Double and Date are left out, so a pair with one of
// them is compared as doubles.
bool IsExact(VarType t) {
  switch (t) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    case VarType::Boolean:
    case VarType::Currency:
    case VarType::Decimal:
    case VarType::Empty:
      return true;
    default:
      return false;
  }
}

ValueOrder FromSign(int sign) { return sign < 0 ? ValueOrder::Less : sign > 0 ? ValueOrder::Greater : ValueOrder::Equal; }

template <class T>
ValueOrder Order(T a, T b) {
  if (a < b) return ValueOrder::Less;
  if (b < a) return ValueOrder::Greater;
  return a == b ? ValueOrder::Equal : ValueOrder::Unordered;  // NaN equals nothing
}

// Both sides hold a number, a date, a Boolean or Empty.
ValueOrder CompareNumbers(const Variant& a, const Variant& b, const Locale& locale) {
  // Doubles would merge close large values: 9007199254740993 and 9007199254740992 round to the
  // same double but stay apart as Decimals.
  if (IsExact(a.Type()) && IsExact(b.Type()))
    return FromSign(DecimalCompare(a.ToDecimal(&locale), b.ToDecimal(&locale)));
  return Order(a.ToDouble(&locale), b.ToDouble(&locale));
}

ValueOrder CompareTextWithNumber(const std::string& text, const Variant& number, const Locale& locale) {
  // Against a date the text is read as a date first: "22.12.2026" would also
  // pass for a number where "." groups thousands.
  if (number.Type() == VarType::Date)
    if (auto date = ParseDateText(text, locale)) return CompareNumbers(Variant::Date(*date), number, locale);
  try {
    // Decimal is tried first to keep the digits. A text such as "1E50" gives nothing there, its
    // exponent being over 40, and is read as a double below.
    auto parsed = ParseDecimalText(text, locale);
    if (parsed) return CompareNumbers(Variant(*parsed), number, locale);
    if (auto d = ParseNumberText(text, locale)) return CompareNumbers(Variant(*d), number, locale);
  } catch (const Error&) {
    // A number beyond every range compares as any other text does.
  }
  return ValueOrder::Greater;
}

// Null and Unordered have no direction and pass through unchanged.
ValueOrder Reverse(ValueOrder o) {
  return o == ValueOrder::Less ? ValueOrder::Greater : o == ValueOrder::Greater ? ValueOrder::Less : o;
}

bool IsUnordered(const Variant& v) { return v.IsArray() || v.IsObject() || v.IsMissing(); }

}  // namespace

ValueOrder CompareValues(const Variant& a, const Variant& b, const Locale& locale, bool ignoreCase) {
  if (a.IsNull() || b.IsNull()) return ValueOrder::Null;
  if (IsUnordered(a) || IsUnordered(b)) return ValueOrder::Unordered;
  if (a.IsString() || b.IsString()) {
    if (a.IsString() && b.IsString()) {
      return FromSign(ignoreCase ? locale.CompareIgnoreCase(a.AsString(), b.AsString())
                                 : locale.Compare(a.AsString(), b.AsString()));
    }
    if (a.IsEmpty()) return b.AsString().empty() ? ValueOrder::Equal : ValueOrder::Less;
    if (b.IsEmpty()) return a.AsString().empty() ? ValueOrder::Equal : ValueOrder::Greater;
    return a.IsString() ? CompareTextWithNumber(a.AsString(), b, locale)
                        : Reverse(CompareTextWithNumber(b.AsString(), a, locale));
  }
  return CompareNumbers(a, b, locale);
}

bool ValuesEqual(const Variant& a, const Variant& b, const Locale& locale) {
  return CompareValues(a, b, locale, true) == ValueOrder::Equal;
}

}  // namespace propsheet

/*
 * Adds two variants with the result type chosen from both operands, and moves dates by a count of
 * time units. AddValues settles Null, unsupported kinds, text and dates in that order, and what is
 * left goes to AddNumbers, which picks the arithmetic by the higher rank. Dates are summed on a
 * linear scale and converted back, and a result outside the valid range throws an overflow error.
 */
#include "platform/values/value_arith.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/base/errors.h"
#include "platform/values/value_text.h"

namespace propsheet {

namespace {

// Width of a numeric kind for promotion; 0 for the kinds that are not numbers.
int Rank(VarType t) {
  switch (t) {
    case VarType::Empty: return 1;  // as Integer 0 (Byte would be narrower than its partner)
    case VarType::Byte: return 1;
    case VarType::Integer:
    case VarType::Boolean: return 2;
    case VarType::Long: return 3;
    case VarType::Single: return 4;
    case VarType::Double: return 5;
    case VarType::Currency: return 6;
    case VarType::Decimal: return 7;
    default: return 0;
  }
}

// Starts at the operands' own rank and never returns a narrower kind: Integer 32767 + 1 becomes
// Long 32768, and Long 2147483647 + 1 becomes a Double. The double parameter holds the sum of two
// 32-bit values exactly.
Variant Widened(double sum, int rank) {
  if (rank <= 1 && sum >= 0 && sum <= 255) return Variant(static_cast<uint8_t>(sum));
  if (rank <= 2 && sum >= INT16_MIN && sum <= INT16_MAX) return Variant(static_cast<int16_t>(sum));
  if (rank <= 3 && sum >= INT32_MIN && sum <= INT32_MAX) return Variant(static_cast<int32_t>(sum));
  return Variant(sum);
}

Variant AddNumbers(const Variant& a, const Variant& b, const Locale& locale) {
  int rank = std::max(Rank(a.Type()), Rank(b.Type()));
  // Both have rank 1, so without this line Widened would return a Byte 0.
  if (a.IsEmpty() && b.IsEmpty()) return Variant(int16_t{0});
  // Long and Single meet in Double, as a Single cannot hold every Long.
  if ((a.Type() == VarType::Long && b.Type() == VarType::Single) ||
      (a.Type() == VarType::Single && b.Type() == VarType::Long))
    rank = 5;
  switch (rank) {
    case 1:
    case 2:
    case 3:
      // Whole kinds: the exact sum, in the first kind wide enough from the result's rank up.
      return Widened(static_cast<double>(a.ToLong(&locale)) + b.ToLong(&locale), rank);
    case 4: {
      double sum = static_cast<double>(a.ToSingle(&locale)) + b.ToSingle(&locale);
      if (!std::isfinite(sum)) throw Error(kErrOverflow);
      // The sum was made in double, so one too large for a Single is returned as a Double instead
      // of overflowing.
      if (std::fabs(sum) <= FLT_MAX) return Variant(static_cast<float>(sum));
      return Variant(sum);
    }
    case 5: {
      double sum = a.ToDouble(&locale) + b.ToDouble(&locale);
      if (!std::isfinite(sum)) throw Error(kErrOverflow);
      return Variant(sum);
    }
    case 6: {
      // Both operands carry the same scale, so the scaled integers add directly, with no rounding.
      int64_t x = a.ToCurrency(&locale).scaled, y = b.ToCurrency(&locale).scaled, sum = 0;
      if (__builtin_add_overflow(x, y, &sum)) throw Error(kErrOverflow);
      return Variant(Currency{sum});
    }
    default:
      return Variant(DecimalAdd(a.ToDecimal(&locale), b.ToDecimal(&locale)));
  }
}

// Negative dates carry the time forward: both sides are added on the linear
// scale, so that a date plus a date is the same either way round.
Variant AddToDateValue(const Variant& date, const Variant& other, const Locale& locale) {
  const double offset = other.Type() == VarType::Date ? DateToLinear(other.AsDate()) : other.ToDouble(&locale);
  // For example, -1.25 is 6:00 on day -1, or -0.75 on the linear scale; adding 0.5 gives -0.25,
  // which converts back to -1.75, 18:00 on the same day. Adding to the raw serial would give
  // -0.75.
  const double sum = LinearToDate(DateToLinear(date.AsDate()) + offset);
  if (!IsValidDate(sum)) throw Error(kErrOverflow);
  return Variant::Date(sum);
}

double NumberOfText(const std::string& text, const Locale& locale) {
  auto v = ParseNumberText(text, locale);
  if (!v) throw Error(kErrTypeMismatch);
  return *v;
}

}  // namespace

Variant AddValues(const Variant& a, const Variant& b, const Locale& locale) {
  // Tested first, so Null plus an array is Null and not a type mismatch.
  if (a.IsNull() || b.IsNull()) return Variant::Null();
  for (const Variant* v : {&a, &b})
    if (v->IsArray() || v->IsObject() || v->IsMissing()) throw Error(kErrTypeMismatch);
  // Two strings are joined even when both look like numbers: "1" + "2" is "12", while "1" + 2
  // takes the numeric path below and gives 3.
  if (a.IsString() && b.IsString()) return Variant(a.AsString() + b.AsString());
  if (a.IsString() && b.IsEmpty()) return a;
  if (b.IsString() && a.IsEmpty()) return b;
  if (a.IsString() || b.IsString()) {
    const Variant& text = a.IsString() ? a : b;
    const Variant& other = a.IsString() ? b : a;
    Variant number(NumberOfText(text.AsString(), locale));
    // Dates must leave before AddNumbers, because Rank gives them 0.
    if (other.Type() == VarType::Date) return AddToDateValue(other, number, locale);
    return AddNumbers(number, other.Type() == VarType::Boolean ? Variant(other.ToDouble()) : other, locale);
  }
  if (a.Type() == VarType::Date) return AddToDateValue(a, b, locale);
  if (b.Type() == VarType::Date) return AddToDateValue(b, a, locale);
  return AddNumbers(a, b, locale);
}

double AddToDate(double date, TimeUnit unit, double count) {
  // Indexed by the value of TimeUnit, so the order must match its enumerators.
  static const double kSecondsPer[] = {86400.0, 3600.0, 60.0, 1.0};
  const double seconds = count * kSecondsPer[static_cast<int>(unit)];
  double linear = DateToLinear(date) + seconds / 86400.0;
  // Rounds to whole milliseconds, 86400000 to a day, so that fractions such as 20 minutes (1/72
  // day) don't build up error over repeated steps. This comes before LinearToDate, since a value a
  // hair under a whole day could otherwise land on the day before.
  linear = std::round(linear * 86400000.0) / 86400000.0;
  double result = LinearToDate(linear);
  if (!IsValidDate(result)) throw Error(kErrOverflow);
  return result;
}

}  // namespace propsheet

// Value comparison and addition of two values of any kinds, checked against
// an exact reference: exact kinds compare and add without rounding, the
// others as doubles. Invariants besides the reference: comparing is
// antisymmetric and never raises, a value equals itself unless it is Null,
// unordered or NaN, addition commutes and raises only 6 or 13.
#include <cmath>
#include <cstdlib>

#include "exact_number.h"
#include "fuzz_values.h"
#include "platform/values/date_serial.h"
#include "platform/values/value_arith.h"
#include "platform/values/value_compare.h"
#include "platform/values/value_text.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

// Null and Unordered have no direction, so they map to themselves: a pair that is Null one way
// must be Null the other way too.
ValueOrder Reverse(ValueOrder o) {
  return o == ValueOrder::Less ? ValueOrder::Greater : o == ValueOrder::Greater ? ValueOrder::Less : o;
}

const char* Name(ValueOrder o) {
  switch (o) {
    case ValueOrder::Less: return "Less";
    case ValueOrder::Equal: return "Equal";
    case ValueOrder::Greater: return "Greater";
    case ValueOrder::Null: return "Null";
    default: return "Unordered";
  }
}

// The kinds whose order can be predicted from a number alone. Any other pair is held only to the
// antisymmetry, Null and self-equality rules.
bool IsNumeric(const Variant& v) { return v.IsNumber() || v.IsEmpty() || v.Type() == VarType::Boolean || v.Type() == VarType::Date; }

bool IsNan(const Variant& v) {
  return (v.Type() == VarType::Double || v.Type() == VarType::Date) ? std::isnan(v.Type() == VarType::Date ? v.AsDate() : v.AsDouble())
         : v.Type() == VarType::Single                             ? std::isnan(v.AsSingle())
                                                                    : false;
}

// The value as a double, correctly rounded from its exact value.
double AsDouble(const Variant& v) {
  // Going through the exact decimal text means the value is rounded once, by strtod. Kinds without
  // an exact form fall through; widening a Single to double loses nothing.
  if (auto exact = ExactNumber::Of(v)) return std::strtod(exact->Text().c_str(), nullptr);
  if (v.Type() == VarType::Single) return v.AsSingle();
  return v.Type() == VarType::Date ? v.AsDate() : v.AsDouble();
}

// The exact comparison needs both sides to have an exact form. If either lacks one, both are
// compared as doubles, so an exact value may be rounded first.
ValueOrder ReferenceOrder(const Variant& a, const Variant& b) {
  const auto x = ExactNumber::Of(a), y = ExactNumber::Of(b);
  if (x && y) {
    const int c = ExactNumber::Compare(*x, *y);
    return c < 0 ? ValueOrder::Less : c > 0 ? ValueOrder::Greater : ValueOrder::Equal;
  }
  const double p = AsDouble(a), q = AsDouble(b);
  // A NaN on either side makes all three tests false, which is the only way to reach Unordered.
  return p < q ? ValueOrder::Less : q < p ? ValueOrder::Greater : p == q ? ValueOrder::Equal : ValueOrder::Unordered;
}

void CheckCompare(const Variant& a, const Variant& b, const Locale& locale, const std::string& pair) {
  ValueOrder ab, ba;
  try {
    ab = CompareValues(a, b, locale);
    ba = CompareValues(b, a, locale);
  } catch (const Error& e) {
    // The empty list accepts no error number. Returning is needed because ab or ba may still be
    // unset.
    ExpectNumber(e, {}, "CompareValues" + pair);
    return;
  }
  FUZZ_CHECK(ab == Reverse(ba), "CompareValues" + pair + " gave " + Name(ab) + " one way, " + Name(ba) + " the other");
  // Looking at ab is enough: the check above already ties ba to it, and Null reverses to Null.
  if (a.IsNull() || b.IsNull()) FUZZ_CHECK(ab == ValueOrder::Null, "CompareValues" + pair + " with Null");
  if (IsNumeric(a) && IsNumeric(b)) {
    const ValueOrder reference = ReferenceOrder(a, b);
    // With a NaN the reference only rules out Equal; any other answer passes as long as both
    // directions agree.
    if (reference == ValueOrder::Unordered)
      FUZZ_CHECK(ab != ValueOrder::Equal, "CompareValues" + pair + ": NaN equals nothing");
    else
      FUZZ_CHECK(ab == reference, "CompareValues" + pair + " gave " + Name(ab) + ", exactly " + Name(reference));
  }
  ValueOrder self = ValueOrder::Equal;
  try {
    self = CompareValues(a, a, locale);
  } catch (const Error& e) {
    ExpectNumber(e, {}, "CompareValues" + pair);
  }
  if (!a.IsNull() && !a.IsObject() && !a.IsMissing() && !IsNan(a))
    FUZZ_CHECK(self == ValueOrder::Equal, "a value equals itself: " + Describe(a));
}

// The promotion ranks written out again rather than taken from the code
// under test: the reference must not share a mistake with it.
int Rank(VarType t) {
  // The higher rank of two operands decides the kind of the sum. Empty ranks with Byte, and
  // Currency and Decimal outrank Double.
  switch (t) {
    case VarType::Empty:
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

// The sum of two values of exact kinds checked against the exact sum.
void CheckExactSum(const Variant& a, const Variant& b, const Variant& sum, const std::string& call) {
  // Both operands must have an exact form, since the results are dereferenced unchecked; CheckAdd
  // tests this before calling.
  const ExactNumber exact = ExactNumber::Add(*ExactNumber::Of(a), *ExactNumber::Of(b));
  const int rank = std::max(Rank(a.Type()), Rank(b.Type()));
  const std::string detail = call + " gave " + Describe(sum) + ", exactly " + exact.Text();
  if (rank <= 3) {
    // Whole kinds widen: Byte, Integer, Long, then Double.
    const double value = std::strtod(exact.Text().c_str(), nullptr);
    VarType expected = VarType::Double;
    // The rank tests stop a sum from narrowing below its operands. Two Bytes 200 + 100 give 300,
    // too big for Byte, so Integer is expected; Integers 1 + 2 stay Integer although 3 would fit a
    // Byte.
    if (rank <= 1 && value >= 0 && value <= 255) expected = VarType::Byte;
    else if (rank <= 2 && value >= INT16_MIN && value <= INT16_MAX) expected = VarType::Integer;
    else if (rank <= 3 && value >= INT32_MIN && value <= INT32_MAX) expected = VarType::Long;
    // Two Empty values have rank 1 and sum 0, which the chain above would call Byte.
    if (a.IsEmpty() && b.IsEmpty()) expected = VarType::Integer;
    FUZZ_CHECK(sum.Type() == expected, detail);
    // Sums of whole kinds up to Long stay far below 2^53, so a double holds them exactly and plain
    // equality is right.
    FUZZ_CHECK(AsDouble(sum) == value, detail);
    return;
  }
  FUZZ_CHECK(sum.Type() == (rank == 6 ? VarType::Currency : VarType::Decimal), detail);
  const auto got = ExactNumber::Of(sum);
  // The rank test comes first so that AsDecimal is read only from a Decimal sum.
  if (rank == 6 || exact.HasScale(sum.AsDecimal().scale)) {
    FUZZ_CHECK(ExactNumber::Compare(*got, exact) == 0, detail);
  } else {
    // Rounded once: within half a unit of the result's last digit.
    ExactNumber error = ExactNumber::Add(*got, ExactNumber{!exact.negative, exact.digits});
    error.negative = false;
    // Doubling the error avoids halving the unit, and an exact tie passes whichever way it was
    // rounded.
    const ExactNumber twice = ExactNumber::Add(error, error);
    // Digits count in steps of 10^-28, so the last place at scale 26 is "100" and an error of up
    // to 50 steps passes. A scale above 28 would wrap the length.
    const ExactNumber unit{false, "1" + std::string(static_cast<size_t>(28 - sum.AsDecimal().scale), '0')};
    FUZZ_CHECK(ExactNumber::Compare(twice, unit) <= 0, detail);
  }
}

void CheckAdd(const Variant& a, const Variant& b, const Locale& locale, const std::string& pair) {
  const std::string call = "AddValues" + pair;
  std::optional<Variant> ab, ba;
  int32_t abError = 0, baError = 0;
  try {
    ab = AddValues(a, b, locale);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow, kErrTypeMismatch}, call);
    abError = e.Number();
  }
  try {
    ba = AddValues(b, a, locale);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow, kErrTypeMismatch}, call);
    baError = e.Number();
  }
  const bool dates = a.Type() == VarType::Date || b.Type() == VarType::Date;
  if (a.IsNull() || b.IsNull()) {
    FUZZ_CHECK(ab && ab->IsNull(), call + " with Null gives Null");
    return;
  }
  if (a.IsString() && b.IsString()) return;  // joins: not commutative
  // Equal numbers mean both directions returned or both raised, so past the next line ba holds a
  // value just as ab does.
  FUZZ_CHECK(abError == baError, call + ": " + std::to_string(abError) + " one way, " + std::to_string(baError) + " the other");
  if (!ab) return;
  // The type is compared as well because values of different kinds can compare Equal, such as
  // Integer 3 and Long 3.
  FUZZ_CHECK(ab->Type() == ba->Type() && CompareValues(*ab, *ba, locale) == ValueOrder::Equal,
             call + " gave " + Describe(*ab) + " one way, " + Describe(*ba) + " the other");
  if (ExactNumber::Of(a) && ExactNumber::Of(b)) CheckExactSum(a, b, *ab, call);
  if (dates) FUZZ_CHECK(ab->Type() == VarType::Date && IsValidDate(ab->AsDate()), call + " gave " + Describe(*ab));
}

}  // namespace

// The locale, a and b are drawn from the same bytes in this order; changing it changes what a
// saved input stands for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const Locale& locale = PickLocale(in);
  const Variant a = AnyValue(in);
  const Variant b = AnyValue(in);
  const std::string pair = "(" + Describe(a) + ", " + Describe(b) + ", " + locale.Name() + ")";
  CheckCompare(a, b, locale, pair);
  CheckAdd(a, b, locale, pair);
  return 0;
}

/*
 * Checks the variant type itself: the kind each way of building one gives, how copies behave, and
 * how values convert. The As accessors return the stored value and raise a type mismatch for
 * another kind, while the To methods convert and raise when the value has no fitting form.
 * ChangeType does the same for a kind chosen at run time and wraps the result in a new variant.
 * Conversions that read or write text are given a locale by pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "error_number.h"
#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"
#include "test_locales.h"
#include "test_objects.h"

namespace propsheet {
namespace {

// An object whose default text is a number, used to show that a numeric conversion of an object
// goes through that text. The unnamed namespace keeps it apart from the class of the same name in
// another test.
class Named : public Object {
 public:
  std::string TypeName() const override { return "Named"; }
  std::optional<std::string> DefaultText() const override { return "42"; }
};

// The C++ type of the argument picks the kind, so a plain int gives Long and Integer needs an
// int16_t. A date is stored as a double too, which is why it has its own factory function.
TEST(VariantCore, ConstructorsGiveTheirKinds) {
  EXPECT_EQ(Variant().Type(), VarType::Empty);
  EXPECT_EQ(Variant::Null().Type(), VarType::Null);
  EXPECT_EQ(Variant::Missing().Type(), VarType::Missing);
  EXPECT_EQ(Variant(int16_t{1}).Type(), VarType::Integer);
  EXPECT_EQ(Variant(1).Type(), VarType::Long);
  EXPECT_EQ(Variant(1.0f).Type(), VarType::Single);
  EXPECT_EQ(Variant(1.0).Type(), VarType::Double);
  EXPECT_EQ(Variant(Currency{1}).Type(), VarType::Currency);
  EXPECT_EQ(Variant::Date(1).Type(), VarType::Date);
  // Without a constructor for character pointers, C++ would prefer turning the literal into bool
  // over making a string from it.
  EXPECT_EQ(Variant("x").Type(), VarType::String);
  EXPECT_EQ(Variant::NullObject().Type(), VarType::Object);
  EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
  EXPECT_EQ(Variant(Decimal{}).Type(), VarType::Decimal);
  EXPECT_EQ(Variant(uint8_t{1}).Type(), VarType::Byte);
  EXPECT_EQ(Variant(VariantArray{}).Type(), VarType::Array);
  // True is stored as -1, not 1, and arithmetic and comparisons rely on that value.
  EXPECT_EQ(Variant(true).AsBooleanRaw(), -1);
  EXPECT_EQ(Variant(false).AsBooleanRaw(), 0);
}

// Accessors never convert, even where nothing would be lost: a Long holding 1 is refused by
// AsInteger.
TEST(VariantCore, AccessorOfAnotherKindRaisesTypeMismatch) {
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(1).AsInteger(); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(1.0).AsDate(); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant().AsString(); }), kErrTypeMismatch);
}

// Copying a variant copies its array with all nested arrays, but an object is shared through its
// pointer.
TEST(VariantCore, ArraysAreDeepCopiedObjectsShared) {
  auto obj = std::make_shared<Plain>();
  Variant a(VariantArray{Variant("one"), Variant(VariantArray{Variant(2)})});
  Variant b = a;
  b.AsArray()[0] = Variant("changed");
  // A write to the inner array shows whether the copy went below the first level.
  b.AsArray()[1].AsArray()[0] = Variant(3);
  EXPECT_EQ(a.AsArray()[0].AsString(), "one");
  EXPECT_EQ(a.AsArray()[1].AsArray()[0].AsLong(), 2);

  Variant o(obj);
  Variant p = o;
  EXPECT_EQ(p.AsObject().get(), obj.get());

  Variant moved = std::move(a);
  EXPECT_EQ(moved.AsArray().size(), 2u);
  a = moved;  // a moved-from value can be assigned again
  EXPECT_EQ(a.AsArray().size(), 2u);
  // Self-assignment must keep the contents; freeing the old array before copying would leave
  // nothing to copy from.
  a = a;
  EXPECT_EQ(a.AsArray().size(), 2u);
}

TEST(VariantCore, WholeNumberConversionsRoundHalfToEven) {
  struct Case {
    Variant in;
    int32_t out;
  } cases[] = {
      {Variant(2.5), 2},   {Variant(3.5), 4},    {Variant(-2.5), -2},         {Variant(0.5), 0},
      {Variant(1.5f), 2},  {Variant(Currency{25000}), 2}, {Variant(Currency{35000}), 4},
      {Variant(Currency{-25000}), -2}, {Variant(Currency{25001}), 3},
      {Variant(*DecimalFromDigits("2.5")), 2}, {Variant(*DecimalFromDigits("-3.5")), -4},
      {Variant(true), -1}, {Variant(), 0}, {Variant(" 12.5 "), 12}, {Variant::Date(1.75), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.in.ToLong(&EnUs()), c.out) << c.in.ToString(&EnUs());
    EXPECT_EQ(c.in.ToInteger(&EnUs()), c.out) << c.in.ToString(&EnUs());
  }
}

// A number out of range is an overflow, a value with no numeric form a type mismatch, and Null and
// the null object each have an error number of their own.
TEST(VariantCore, RangeErrorsTypeMismatchAndNull) {
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(40000).ToInteger(); }), kErrOverflow);
  // The range is checked after rounding: 32767.5 rounds to 32768 and fails, while 32766.5 rounds
  // to 32766 and -32768.5 to -32768, both of which fit.
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(32767.5).ToInteger(); }), kErrOverflow);
  EXPECT_EQ(Variant(32766.5).ToInteger(), 32766);
  EXPECT_EQ(Variant(-32768.5).ToInteger(), -32768);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(256).ToByte(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(-1).ToByte(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(3e9).ToLong(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(1e39).ToSingle(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(1e300).ToCurrency(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(1e30).ToDecimal(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(NAN).ToLong(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(3e6).ToDate(); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant("abc").ToDouble(&EnUs()); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant("12abc").ToLong(&EnUs()); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(VariantArray{}).ToDouble(); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant::Missing().ToLong(); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant::Null().ToLong(); }), kErrInvalidUseOfNull);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant::Null().ToBoolean(); }), kErrInvalidUseOfNull);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant::Null().ChangeType(VarType::String); }), kErrInvalidUseOfNull);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant::NullObject().ToLong(); }), kErrObjectNotSet);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(std::make_shared<Plain>()).ToLong(); }), kErrTypeMismatch);
  // The default text "42" is read as a number; the Plain object above raises a type mismatch.
  EXPECT_EQ(Variant(std::make_shared<Named>()).ToLong(&EnUs()), 42);
}

// A Date variant can be built from a serial outside the calendar, even NaN, so ToDate has to check
// the range for a value that is already a Date. Both limits belong to the range.
TEST(VariantCore, DatesOutsideTheCalendarRangeOverflow) {
  for (double serial : {kMaxDate + 1, kMinDate - 1, 1e300, static_cast<double>(NAN), static_cast<double>(INFINITY)}) {
    EXPECT_EQ(ErrorNumberOf([&] { (void)Variant::Date(serial).ToDate(); }), kErrOverflow) << serial;
    EXPECT_EQ(ErrorNumberOf([&] { (void)Variant(serial).ToDate(); }), kErrOverflow) << serial;
  }
  EXPECT_EQ(Variant::Date(kMaxDate).ToDate(), kMaxDate);
  EXPECT_EQ(Variant::Date(kMinDate).ToDate(), kMinDate);
}

// Currency is a 64-bit count of ten-thousandths, so 0.125 is stored as 1250.
TEST(VariantCore, CurrencyAndDecimalStayExact) {
  EXPECT_EQ(Variant(0.125).ToCurrency().scaled, 1250);
  EXPECT_EQ(Variant(0.00005).ToCurrency().scaled, 0);   // half to even
  // This is 1.5 units, and the even neighbour is 2.
  EXPECT_EQ(Variant(0.00015).ToCurrency().scaled, 2);
  // The text has 19 digits, more than a double can hold, so it must be read without passing
  // through one.
  EXPECT_EQ(Variant("922337203685477.5807").ToCurrency(&EnUs()).scaled, INT64_MAX);
  EXPECT_EQ(Variant("0.1").ToDecimal(&EnUs()), *DecimalFromDigits("0.1"));
  EXPECT_EQ(Variant(0.1).ToDecimal(), *DecimalFromDigits("0.1"));  // 15 digits, not the binary tail
  EXPECT_EQ(Variant(Currency{12345}).ToDecimal(), *DecimalFromDigits("1.2345"));
  // The largest Decimal is 2^96 - 1. One more gives an empty optional here, not a raised error.
  EXPECT_EQ(DecimalToText(*DecimalFromDigits("79228162514264337593543950335")), "79228162514264337593543950335");
  EXPECT_FALSE(DecimalFromDigits("79228162514264337593543950336").has_value());
  EXPECT_EQ(DecimalToText(DecimalAdd(*DecimalFromDigits("0.1"), *DecimalFromDigits("-0.35"))), "-0.25");
  // The operands have different numbers of decimals and must be aligned first; by their digits
  // alone, 105 would rank above 11.
  EXPECT_LT(DecimalCompare(*DecimalFromDigits("1.05"), *DecimalFromDigits("1.1")), 0);
  EXPECT_EQ(DecimalCompare(*DecimalFromDigits("1.50"), *DecimalFromDigits("1.5")), 0);
}

// A text may be either of the two words, in any case and with spaces around it, or a number.
// Numbers are tested against zero without rounding, so 0.1 is true although it would round to 0.
TEST(VariantCore, BooleanConversions) {
  struct Case {
    Variant in;
    bool out;
  } cases[] = {
      {Variant("true"), true}, {Variant(" FALSE "), false}, {Variant("0"), false}, {Variant("-2"), true},
      {Variant(0.0), false},   {Variant(0.1), true},        {Variant(Currency{0}), false},
      {Variant(), false},      {Variant(*DecimalFromDigits("0.0001")), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.ToBoolean(&EnUs()), c.out);
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant("yes").ToBoolean(&EnUs()); }), kErrTypeMismatch);
}

// The conversions follow the rules of the To methods, such as 2.5 to 2 for Integer. Changing to
// Empty drops the value, and a number can't become an array.
TEST(VariantCore, ChangeTypeGivesTheTargetKind) {
  Variant v = Variant("12.5").ChangeType(VarType::Double, &EnUs());
  EXPECT_EQ(v.Type(), VarType::Double);
  EXPECT_EQ(v.AsDouble(), 12.5);
  EXPECT_EQ(Variant(2.5).ChangeType(VarType::Integer).AsInteger(), 2);
  EXPECT_EQ(Variant(1).ChangeType(VarType::Boolean).AsBooleanRaw(), -1);
  EXPECT_EQ(Variant(7).ChangeType(VarType::String, &EnUs()).AsString(), "7");
  EXPECT_EQ(Variant(1.5).ChangeType(VarType::Date).AsDate(), 1.5);
  EXPECT_TRUE(Variant(1).ChangeType(VarType::Empty).IsEmpty());
  EXPECT_EQ(ErrorNumberOf([] { (void)Variant(1).ChangeType(VarType::Array); }), kErrTypeMismatch);
}

}  // namespace
}  // namespace propsheet

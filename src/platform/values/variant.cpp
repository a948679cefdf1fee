/*
 * Keeps the tagged value's payload alive and converts it between kinds. The kind tag says which
 * union member is live, so the copy, move and destroy steps change tag and payload together. The
 * strict accessors refuse any other kind, while the conversions switch on the tag and end in a
 * number, date, Boolean or text. Strings and objects both yield a text first, which a parser then
 * reads in the caller's locale or the current one. Whole-number targets share one rounding and
 * range check, and ChangeType wraps the result of the matching conversion in a new value.
 */
#include "platform/values/variant.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/value_text.h"

namespace propsheet {

namespace {

// Called just where text is read or written, so purely numeric conversions never look up the
// current locale.
const Locale& Resolve(const Locale* locale) { return locale ? *locale : Locale::Current(); }

[[noreturn]] void Raise(int32_t number) { throw Error(number); }

// Round half to even, then check the range; NaN and infinities overflow.
int64_t RoundedInRange(double v, int64_t lo, int64_t hi) {
  // Must come before the range test: NaN compares false with both bounds and would reach the cast,
  // which is undefined for it.
  if (!std::isfinite(v)) Raise(kErrOverflow);
  // Halves go to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The range is
  // tested after rounding, so for an Integer 32767.4 fits but 32767.5 becomes 32768 and raises 6.
  double r = std::nearbyint(v);
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) Raise(kErrOverflow);
  return static_cast<int64_t>(r);
}

int64_t CheckRange(int64_t v, int64_t lo, int64_t hi) {
  if (v < lo || v > hi) Raise(kErrOverflow);
  return v;
}

// Currency scaled count to whole number, halves to even.
int64_t RoundCurrency(int64_t scaled) {
  // Division truncates toward zero and the remainder takes the sign of the count, hence one test
  // for each sign. 25000 gives 2 remainder 5000 and stays 2; 35000 gives 3 remainder 5000 and, 3
  // being odd, becomes 4; -35000 becomes -4.
  int64_t q = scaled / 10000, r = scaled % 10000;
  if (r > 5000 || (r == 5000 && (q & 1))) ++q;
  if (r < -5000 || (r == -5000 && (q & 1))) --q;
  return q;
}

// The text a value's object or string contributes to a numeric conversion.
const std::string& TextOf(const Variant& v, std::string& holder) {
  // A String answers with its own storage, an object with text moved into holder, so the caller
  // must keep both the value and holder alive while it uses the reference.
  if (v.IsString()) return v.AsString();
  const ObjectRef& obj = v.AsObject();
  if (!obj) Raise(kErrObjectNotSet);
  auto text = obj->DefaultText();
  if (!text) Raise(kErrTypeMismatch);
  holder = std::move(*text);
  return holder;
}

}  // namespace

Variant::Variant(float v) noexcept : type_(VarType::Single), r4_(v) {}
Variant::Variant(Currency v) noexcept : type_(VarType::Currency), cy_(v.scaled) {}
Variant::Variant(Decimal v) noexcept : type_(VarType::Decimal), dec_(v) {}
Variant::Variant(uint8_t v) noexcept : type_(VarType::Byte), ui1_(v) {}
// No union member is live yet, so the string is constructed in place rather than assigned.
Variant::Variant(std::string v) : type_(VarType::String) { new (&str_) std::string(std::move(v)); }
Variant::Variant(std::string_view v) : Variant(std::string(v)) {}
// A null pointer becomes the empty string, as std::string may not be built from null.
Variant::Variant(const char* v) : Variant(std::string(v ? v : "")) {}
// The union holds just an owned pointer; Destroy deletes it and a move hands it over.
Variant::Variant(VariantArray v) : type_(VarType::Array), arr_(new VariantArray(std::move(v))) {}

Variant Variant::Null() noexcept {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}

Variant Variant::Missing() noexcept {
  Variant v;
  v.type_ = VarType::Missing;
  return v;
}

// Built as a Double and retagged, since both kinds share one payload member. The range is not
// checked here; ToDate does that.
Variant Variant::Date(double days) noexcept {
  Variant v(days);
  v.type_ = VarType::Date;
  return v;
}

Variant& Variant::operator=(const Variant& other) {
  // Neither side owns anything, so the payload can be overwritten directly, even when both are the
  // same value.
  if (IsPlain() && other.IsPlain()) {
    CopyPlain(other);
    type_ = other.type_;
  } else if (this != &other) {
    // Copied before the old payload goes: if copying throws, this value is unchanged, and other
    // may be an element of this value's own array.
    Variant copy(other);
    Destroy();
    MoveFrom(std::move(copy));
  }
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (IsPlain() && other.IsPlain()) {
    CopyPlain(other);
    type_ = other.type_;
  } else if (this != &other) {
    // Destroy leaves no live owning payload behind, which MoveFrom needs because it constructs
    // over the storage.
    Destroy();
    MoveFrom(std::move(other));
  }
  return *this;
}

// Leaves the value Empty, so a later Destroy or the destructor finds nothing to release. For an
// object this drops one shared reference.
void Variant::Destroy() noexcept {
  switch (type_) {
    case VarType::String: str_.~basic_string(); break;
    case VarType::Object: obj_.~shared_ptr(); break;
    case VarType::Array: delete arr_; break;
    default: break;
  }
  type_ = VarType::Empty;
  i4_ = 0;
}

// Constructs over raw storage, so the target must not own a payload when this is called. Objects
// are shared; arrays are copied element by element.
void Variant::CopyFrom(const Variant& other) {
  switch (other.type_) {
    case VarType::String: new (&str_) std::string(other.str_); break;
    case VarType::Object: new (&obj_) ObjectRef(other.obj_); break;
    case VarType::Array: arr_ = new VariantArray(*other.arr_); break;
    default: CopyPlain(other); break;
  }
  // Set last, so that a throwing copy never leaves a tag for a string or array that was not built.
  type_ = other.type_;
}

// A value moved from is left Empty, so that its end is the inline one:
// values are moved along many times on their way into a property.
void Variant::MoveFrom(Variant&& other) noexcept {
  const VarType type = other.type_;
  switch (type) {
    case VarType::String:
      new (&str_) std::string(std::move(other.str_));
      // A moved-from string is still a live object and must be ended before its storage is reused.
      other.str_.~basic_string();
      break;
    case VarType::Object:
      new (&obj_) ObjectRef(std::move(other.obj_));
      other.obj_.~shared_ptr();
      break;
    case VarType::Array:
      // Both values point at the array until other is reset below; without that reset it would be
      // deleted twice.
      arr_ = other.arr_;
      break;
    default: CopyPlain(other); break;
  }
  type_ = type;
  // The tag of other is still the old one here, so this picks out the owning kinds. A plain source
  // keeps its kind and value.
  if (!other.IsPlain()) {
    other.type_ = VarType::Empty;
    other.i4_ = 0;
  }
}

bool Variant::IsNumber() const noexcept {
  switch (type_) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal:
    case VarType::Byte:
      return true;
    default:
      return false;
  }
}

int16_t Variant::AsInteger() const {
  if (type_ != VarType::Integer) Raise(kErrTypeMismatch);
  return i2_;
}
int32_t Variant::AsLong() const {
  if (type_ != VarType::Long) Raise(kErrTypeMismatch);
  return i4_;
}
float Variant::AsSingle() const {
  if (type_ != VarType::Single) Raise(kErrTypeMismatch);
  return r4_;
}
double Variant::AsDouble() const {
  if (type_ != VarType::Double) Raise(kErrTypeMismatch);
  return r8_;
}
Currency Variant::AsCurrency() const {
  if (type_ != VarType::Currency) Raise(kErrTypeMismatch);
  return Currency{cy_};
}
double Variant::AsDate() const {
  if (type_ != VarType::Date) Raise(kErrTypeMismatch);
  return r8_;
}
const std::string& Variant::AsString() const {
  if (type_ != VarType::String) Raise(kErrTypeMismatch);
  return str_;
}
const ObjectRef& Variant::AsObject() const {
  if (type_ != VarType::Object) Raise(kErrTypeMismatch);
  return obj_;
}
bool Variant::AsBoolean() const {
  if (type_ != VarType::Boolean) Raise(kErrTypeMismatch);
  return i2_ != 0;
}
int16_t Variant::AsBooleanRaw() const {
  if (type_ != VarType::Boolean) Raise(kErrTypeMismatch);
  return i2_;
}
const Decimal& Variant::AsDecimal() const {
  if (type_ != VarType::Decimal) Raise(kErrTypeMismatch);
  return dec_;
}
uint8_t Variant::AsByte() const {
  if (type_ != VarType::Byte) Raise(kErrTypeMismatch);
  return ui1_;
}
const VariantArray& Variant::AsArray() const {
  if (type_ != VarType::Array) Raise(kErrTypeMismatch);
  return *arr_;
}
// Changes through this reference alter the value's own array, which copies of the value do not
// share.
VariantArray& Variant::AsArray() {
  if (type_ != VarType::Array) Raise(kErrTypeMismatch);
  return *arr_;
}

double Variant::ToDouble(const Locale* locale) const {
  switch (type_) {
    case VarType::Empty: return 0;
    case VarType::Null: Raise(kErrInvalidUseOfNull);
    case VarType::Integer:
    // True converts to -1, not 1.
    case VarType::Boolean: return i2_;
    case VarType::Long: return i4_;
    case VarType::Single: return r4_;
    case VarType::Double:
    case VarType::Date: return r8_;
    // A double holds whole counts exactly only up to 2^53, so larger amounts may lose their last
    // digits. ToWhole, ToDecimal and ToBoolean therefore read the count itself.
    case VarType::Currency: return static_cast<double>(cy_) / 10000.0;
    case VarType::Decimal: return DecimalToDouble(dec_);
    case VarType::Byte: return ui1_;
    case VarType::String:
    case VarType::Object: {
      std::string holder;
      auto v = ParseNumberText(TextOf(*this, holder), Resolve(locale));
      if (!v) Raise(kErrTypeMismatch);
      return *v;
    }
    default: Raise(kErrTypeMismatch);
  }
}

namespace {

// Whole-number conversions share one path: exact kinds keep their value,
// the others round their double.
int64_t ToWhole(const Variant& v, const Locale* locale, int64_t lo, int64_t hi) {
  switch (v.Type()) {
    case VarType::Integer: return CheckRange(v.AsInteger(), lo, hi);
    case VarType::Boolean: return CheckRange(v.AsBooleanRaw(), lo, hi);
    case VarType::Long: return CheckRange(v.AsLong(), lo, hi);
    case VarType::Byte: return CheckRange(v.AsByte(), lo, hi);
    case VarType::Currency: return CheckRange(RoundCurrency(v.AsCurrency().scaled), lo, hi);
    case VarType::Decimal: {
      auto whole = DecimalToInt64(v.AsDecimal());
      if (!whole) Raise(kErrOverflow);
      return CheckRange(*whole, lo, hi);
    }
    default: return RoundedInRange(v.ToDouble(locale), lo, hi);
  }
}

}  // namespace

int16_t Variant::ToInteger(const Locale* locale) const {
  return static_cast<int16_t>(ToWhole(*this, locale, INT16_MIN, INT16_MAX));
}

int32_t Variant::ToLong(const Locale* locale) const {
  return static_cast<int32_t>(ToWhole(*this, locale, INT32_MIN, INT32_MAX));
}

uint8_t Variant::ToByte(const Locale* locale) const { return static_cast<uint8_t>(ToWhole(*this, locale, 0, 255)); }

float Variant::ToSingle(const Locale* locale) const {
  double d = ToDouble(locale);
  // Only finite values are tested: 1E39 raises 6, while infinities and NaN pass through to the
  // Single.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Raise(kErrOverflow);
  return static_cast<float>(d);
}

Currency Variant::ToCurrency(const Locale* locale) const {
  // A coarse bound, 922337203685478, that keeps NaN and huge doubles away from the decimal step.
  // The exact limit shows when DecimalToCurrencyScaled returns nothing.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 10000 + 1;
  switch (type_) {
    case VarType::Currency: return Currency{cy_};
    case VarType::Integer:
    case VarType::Boolean: return Currency{int64_t{i2_} * 10000};
    // Widened before multiplying, as 300000 * 10000 would already overflow 32 bits.
    case VarType::Long: return Currency{int64_t{i4_} * 10000};
    case VarType::Byte: return Currency{int64_t{ui1_} * 10000};
    case VarType::Decimal:
    case VarType::String:
    case VarType::Object: {
      // Text goes through Decimal rather than double, so its digits are not rounded to binary on
      // the way.
      Decimal d = ToDecimal(locale);
      auto scaled = DecimalToCurrencyScaled(d);
      if (!scaled) Raise(kErrOverflow);
      return Currency{*scaled};
    }
    default: {
      // Through the decimal digits of the double, so 0.00015 rounds as written.
      double d = ToDouble(locale);
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(kMax)) Raise(kErrOverflow);
      auto scaled = DecimalToCurrencyScaled(DecimalFromDouble(d, type_ == VarType::Single ? 7 : 15));
      if (!scaled) Raise(kErrOverflow);
      return Currency{*scaled};
    }
  }
}

Decimal Variant::ToDecimal(const Locale* locale) const {
  switch (type_) {
    case VarType::Decimal: return dec_;
    case VarType::Integer:
    case VarType::Boolean: return DecimalFromInt64(i2_);
    case VarType::Long: return DecimalFromInt64(i4_);
    case VarType::Byte: return DecimalFromInt64(ui1_);
    case VarType::Currency: {
      // The count becomes the mantissa and the scale places the point: 15000 with scale 4 is 1.5.
      Decimal d = DecimalFromInt64(cy_);
      d.scale = 4;
      return d;
    }
    case VarType::Single: return DecimalFromDouble(r4_, 7);
    case VarType::String:
    case VarType::Object: {
      std::string holder;
      auto d = ParseDecimalText(TextOf(*this, holder), Resolve(locale));
      if (!d) Raise(kErrTypeMismatch);
      return *d;
    }
    default: return DecimalFromDouble(ToDouble(locale));
  }
}

double Variant::ToDate(const Locale* locale) const {
  double d;
  switch (type_) {
    case VarType::Date: d = r8_; break;
    case VarType::String:
    case VarType::Object: {
      std::string holder;
      auto parsed = ParseDateText(TextOf(*this, holder), Resolve(locale));
      if (!parsed) Raise(kErrTypeMismatch);
      d = *parsed;
      break;
    }
    // Other kinds count as days, so a Long 1 is 1899-12-31.
    default: d = ToDouble(locale);
  }
  // Covers each path, a stored Date included, because Date() accepts any double.
  if (!IsValidDate(d)) Raise(kErrOverflow);
  return d;
}

bool Variant::ToBoolean(const Locale* locale) const {
  switch (type_) {
    case VarType::String:
    case VarType::Object: {
      std::string holder;
      const std::string& text = TextOf(*this, holder);
      // The words are tried first, then a number: "0" is False, "7" is True, and text that is
      // neither raises 13.
      if (auto b = ParseBooleanText(text)) return *b;
      auto n = ParseNumberText(text, Resolve(locale));
      if (!n) Raise(kErrTypeMismatch);
      return *n != 0;
    }
    case VarType::Decimal: return !DecimalIsZero(dec_);
    case VarType::Currency: return cy_ != 0;
    default: return ToDouble(locale) != 0;
  }
}

std::string Variant::ToString(const Locale* locale) const { return StandardText(*this, Resolve(locale)); }

Variant Variant::ChangeType(VarType to, const Locale* locale) const {
  // Comes first, so a value already of the kind is copied without checks; this is also the one way
  // to get an Array, Object or Missing result.
  if (to == type_) return *this;
  // Stands before the Null test, so even Null can become Empty.
  if (to == VarType::Empty) return Variant();
  if (to == VarType::Null) return Null();
  if (type_ == VarType::Null) Raise(kErrInvalidUseOfNull);
  switch (to) {
    case VarType::Integer: return Variant(ToInteger(locale));
    case VarType::Long: return Variant(ToLong(locale));
    case VarType::Single: return Variant(ToSingle(locale));
    case VarType::Double: return Variant(ToDouble(locale));
    case VarType::Currency: return Variant(ToCurrency(locale));
    case VarType::Decimal: return Variant(ToDecimal(locale));
    // Date() is needed here, as a plain double would make a Double value.
    case VarType::Date: return Date(ToDate(locale));
    case VarType::String: return Variant(ToString(locale));
    case VarType::Boolean: return Variant(ToBoolean(locale));
    case VarType::Byte: return Variant(ToByte(locale));
    default: Raise(kErrTypeMismatch);
  }
}

}  // namespace propsheet

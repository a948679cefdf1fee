#pragma once
// The Automation value model: a tagged value that properties, list values,
// events and the commit path carry. Plain values are copied, objects shared.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/object.h"

namespace propsheet {

class Locale;

// Kinds carry the numbers of the Automation variant types they stand for.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  Integer = 2,   // int16
  Long = 3,      // int32
  Single = 4,
  Double = 5,
  Currency = 6,  // int64 x 10^-4
  Date = 7,      // days since 1899-12-30
  String = 8,    // UTF-8
  Object = 9,    // shared reference, may be null
  Missing = 10,  // an omitted optional argument
  Boolean = 11,  // int16, True = -1
  Decimal = 14,  // 96-bit scaled integer with sign
  Byte = 17,
  Array = 0x200C,  // array of variants
};

// Currency: a 64-bit integer counting ten-thousandths.
struct Currency {
  int64_t scaled = 0;
  friend bool operator==(Currency, Currency) = default;
};

// Decimal: value = (-1)^negative * mantissa / 10^scale, mantissa < 2^96, scale <= 28.
struct Decimal {
  uint32_t hi = 0;  // bits 64..95 of the mantissa
  uint64_t lo = 0;  // bits 0..63
  uint8_t scale = 0;
  bool negative = false;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

class Variant;
using VariantArray = std::vector<Variant>;

class Variant {
 public:
  Variant() noexcept : i4_(0) {}  // Empty
  Variant(int16_t v) noexcept : type_(VarType::Integer), i2_(v) {}
  Variant(int32_t v) noexcept : type_(VarType::Long), i4_(v) {}
  Variant(float v) noexcept;
  Variant(double v) noexcept : type_(VarType::Double), r8_(v) {}
  Variant(Currency v) noexcept;
  Variant(Decimal v) noexcept;
  Variant(bool v) noexcept : type_(VarType::Boolean), i2_(v ? -1 : 0) {}  // Boolean
  Variant(uint8_t v) noexcept;
  Variant(std::string v);
  Variant(std::string_view v);
  Variant(const char* v);
  Variant(ObjectRef v) noexcept : type_(VarType::Object), obj_(std::move(v)) {}
  template <class T>
  Variant(std::shared_ptr<T> v) noexcept : Variant(ObjectRef(std::move(v))) {}
  Variant(VariantArray v);

  static Variant Null() noexcept;
  static Variant Missing() noexcept;
  static Variant Date(double days) noexcept;
  static Variant Integer(int16_t v) noexcept { return Variant(v); }
  static Variant Long(int32_t v) noexcept { return Variant(v); }
  static Variant Boolean(bool v) noexcept { return Variant(v); }
  static Variant Byte(uint8_t v) noexcept { return Variant(v); }
  static Variant NullObject() noexcept { return Variant(ObjectRef()); }

  // Values without a string, object or array to own copy and end inline:
  // properties, events and the grid copy many small numbers.
  Variant(const Variant& other) : i4_(0) {
    if (other.IsPlain()) {
      CopyPlain(other);
      type_ = other.type_;
    } else {
      CopyFrom(other);
    }
  }
  Variant(Variant&& other) noexcept : i4_(0) {
    if (other.IsPlain()) {
      CopyPlain(other);
      type_ = other.type_;
    } else {
      MoveFrom(std::move(other));
    }
  }
  Variant& operator=(const Variant&);
  Variant& operator=(Variant&&) noexcept;
  // Object references end inline too: every message's arguments hold some.
  ~Variant() {
    if (type_ == VarType::Object)
      obj_.~shared_ptr();
    else if (!IsPlain())
      Destroy();
  }

  VarType Type() const noexcept { return type_; }
  bool IsEmpty() const noexcept { return type_ == VarType::Empty; }
  bool IsNull() const noexcept { return type_ == VarType::Null; }
  bool IsMissing() const noexcept { return type_ == VarType::Missing; }
  bool IsArray() const noexcept { return type_ == VarType::Array; }
  bool IsObject() const noexcept { return type_ == VarType::Object; }
  bool IsString() const noexcept { return type_ == VarType::String; }
  // Integer, Long, Single, Double, Currency, Decimal, Byte (not Date, not Boolean).
  bool IsNumber() const noexcept;

  // The stored payload, without conversion; a wrong kind raises 13.
  int16_t AsInteger() const;
  int32_t AsLong() const;
  float AsSingle() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  double AsDate() const;
  const std::string& AsString() const;
  const ObjectRef& AsObject() const;
  bool AsBoolean() const;
  int16_t AsBooleanRaw() const;  // 0 or -1
  const Decimal& AsDecimal() const;
  uint8_t AsByte() const;
  const VariantArray& AsArray() const;
  VariantArray& AsArray();

  // Conversions with the Automation rules: integers round halves to even,
  // out-of-range raises 6, impossible conversions 13, Null raises 94.
  // Text is read whole in the given locale (or the current one): numbers by
  // ParseNumberText, dates by ParseDateText, Booleans as True/False or a
  // number. An object converts through its DefaultText (13 without one, 91
  // for a null reference). Doubles become Currency and Decimal through their
  // 15 significant digits (Singles 7), so 0.1 stays 0.1.
  int16_t ToInteger(const Locale* locale = nullptr) const;
  int32_t ToLong(const Locale* locale = nullptr) const;
  float ToSingle(const Locale* locale = nullptr) const;
  double ToDouble(const Locale* locale = nullptr) const;
  Currency ToCurrency(const Locale* locale = nullptr) const;
  Decimal ToDecimal(const Locale* locale = nullptr) const;
  double ToDate(const Locale* locale = nullptr) const;
  bool ToBoolean(const Locale* locale = nullptr) const;
  uint8_t ToByte(const Locale* locale = nullptr) const;
  // The standard text (see value_text.h).
  std::string ToString(const Locale* locale = nullptr) const;
  // The value converted to another kind (Empty, Null and Array targets excepted).
  Variant ChangeType(VarType to, const Locale* locale = nullptr) const;

 private:
  void Destroy() noexcept;
  void CopyFrom(const Variant& other);
  void MoveFrom(Variant&& other) noexcept;
  bool IsPlain() const noexcept {
    return type_ != VarType::String && type_ != VarType::Object && type_ != VarType::Array;
  }
  void CopyPlain(const Variant& other) noexcept {
    switch (other.type_) {
      case VarType::Integer:
      case VarType::Boolean: i2_ = other.i2_; break;
      case VarType::Long: i4_ = other.i4_; break;
      case VarType::Single: r4_ = other.r4_; break;
      case VarType::Double:
      case VarType::Date: r8_ = other.r8_; break;
      case VarType::Currency: cy_ = other.cy_; break;
      case VarType::Byte: ui1_ = other.ui1_; break;
      case VarType::Decimal: dec_ = other.dec_; break;
      default: i4_ = 0; break;
    }
  }

  VarType type_ = VarType::Empty;
  union {
    int16_t i2_;
    int32_t i4_;
    float r4_;
    double r8_;
    int64_t cy_;
    uint8_t ui1_;
    Decimal dec_;
    std::string str_;
    ObjectRef obj_;
    VariantArray* arr_;  // owned; deep-copied with the value
  };
};

}  // namespace propsheet

#include "model/value_conversion.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/values/date_serial.h"
#include "platform/base/errors.h"
#include "platform/values/value_format.h"
#include "platform/values/value_text.h"

namespace propsheet {

Variant DefaultValueFor(psPropertyType type) {
  if (IsNumericType(type)) return Variant(int16_t{0});
  switch (type) {
    case psDecimal:
    case psColor:
    case psDropDownList:
    case psCombo:
      return Variant(int16_t{0});
    case psDate: return Variant::Date(std::trunc(Now()));
    case psTime: {
      double now = Now();
      return Variant::Date(now - std::trunc(now));
    }
    case psString:
    case psFile:
    case psLongText:
    case psFolder:
    case psDropDownCheckList:
      return Variant("");
    case psObject:
    case psFont:
    case psPicture:
      return Variant::NullObject();
    case psBoolean: return Variant(false);
    default: return Variant();
  }
}

psPropertyType InferValueType(const Variant& value) {
  switch (value.Type()) {
    case VarType::Integer: return psInteger;
    case VarType::Long: return psLong;
    case VarType::Single: return psSingle;
    case VarType::Double: return psDouble;
    case VarType::Currency: return psCurrency;
    case VarType::String: return psString;
    case VarType::Object: return psObject;
    case VarType::Boolean: return psBoolean;
    default: return psCustom;
  }
}

bool IsNumericType(psPropertyType type) {
  switch (type) {
    case psInteger:
    case psLong:
    case psSingle:
    case psDouble:
    case psCurrency:
    case psByte:
      return true;
    default:
      return false;
  }
}

namespace {

VarType KindOf(psPropertyType type) { return static_cast<VarType>(type); }

// NaN and the infinities are no number of any type.
bool IsFinite(const Variant& number) {
  switch (number.Type()) {
    case VarType::Single: return std::isfinite(number.AsSingle());
    case VarType::Double: return std::isfinite(number.AsDouble());
    default: return true;
  }
}

// A number keeps its value (no trip through text that a comma-decimal locale
// would misread); anything else gives the number that begins its text.
Variant NumberFor(const Variant& value, psPropertyType type, const Locale& locale) {
  Variant number = value.IsNumber() ? value : Variant(LeadingNumber(value.ToString(&locale)));
  if (!IsFinite(number)) throw Error(kErrOverflow);
  return number.ChangeType(KindOf(type), &locale);
}

// Whether the value is already what the conversion to the type would give:
// a text for psString, a finite number of the type's own kind. Most values
// are added as the type they suggest, and this spares the general path's
// copies.
bool ConvertsToItself(const Variant& value, psPropertyType type) {
  if (value.Type() != KindOf(type)) return false;
  if (type == psString) return true;
  return IsNumericType(type) && IsFinite(value);
}

}  // namespace

Variant ConvertValue(const Variant& value, psPropertyType type, const Locale& locale) {
  if (ConvertsToItself(value, type)) return value;
  try {
    if (IsNumericType(type)) return NumberFor(value, type, locale);
    switch (type) {
      case psDate: return Variant::Date(value.ToDate(&locale));
      case psString: return Variant(value.ToString(&locale));
      case psBoolean: return Variant(value.ToBoolean(&locale));
      case psDecimal: {
        // A text that reads wholly as a number in the locale keeps that number,
        // so the stored "1,234.50" converts to itself; any other text gives the
        // number it begins with, so "abc" becomes 0.00 rather than staying text.
        Variant number = value;
        if (!value.IsNumber()) {
          const std::string text = value.ToString(&locale);
          if (const std::optional<Decimal> exact = ParseDecimalText(text, locale)) {
            number = Variant(*exact);
          } else if (const std::optional<double> whole = ParseNumberText(text, locale)) {
            number = Variant(*whole);  // a number no Decimal holds exactly
          } else {
            number = Variant(LeadingNumber(text));
          }
        }
        // A number beyond the Decimal range is an overflow: its text would
        // not read back as the number.
        (void)number.ToDecimal(&locale);
        return Variant(FormatValue(number, "##,##0.00", locale));
      }
      default: return value;
    }
  } catch (const Error&) {
    return Variant::Null();
  }
}

bool IsNumeric(const Variant& value, const Locale& locale) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Boolean:
      return true;
    case VarType::String:
      try {
        return ParseNumberText(value.AsString(), locale).has_value();
      } catch (const Error&) {
        return false;  // a number beyond the range converts to none
      }
    default: return value.IsNumber();
  }
}

bool IsDate(const Variant& value, const Locale& locale) {
  if (value.Type() == VarType::Date) return true;
  return value.IsString() && ParseDateText(value.AsString(), locale).has_value();
}

bool IsEmptyValue(const Variant& value, const Locale& locale) {
  switch (value.Type()) {
    case VarType::Object: return value.AsObject() == nullptr;
    case VarType::Array: return value.AsArray().empty();
    case VarType::Empty:
    case VarType::Null:
      return true;
    default:
      try {
        return value.ToString(&locale).empty();
      } catch (const Error&) {
        return false;  // a value without a text form is not an empty text
      }
  }
}

}  // namespace propsheet

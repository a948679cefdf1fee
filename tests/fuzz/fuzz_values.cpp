/*
 * Turns fuzz bytes into a locale or a Variant, and a Variant back into text for failure messages.
 * AnyValue first draws a kind and then that kind's payload, so the order of its cases fixes what
 * an existing input means.
 */
#include "fuzz_values.h"

#include <cstdio>

#include "platform/values/decimal_math.h"

namespace propsheet::fuzz {

const Locale& PickLocale(Bytes& in) {
  // Statics keep the returned reference valid after the call and build each locale once.
  static const Locale enUs = Locale::FromName("en-US");
  static const Locale deDe = Locale::FromName("de-DE");
  return in.Bool() ? deDe : enUs;
}

Variant AnyValue(Bytes& in) {
  // Exhausted input draws 0 here and yields Empty.
  switch (in.Below(14)) {
    case 0: return Variant();
    case 1: return Variant::Null();
    case 2: return Variant(static_cast<int16_t>(in.U16()));
    case 3: return Variant(static_cast<int32_t>(in.U32()));
    case 4: {
      const uint32_t bits = in.U32();
      float f;
      // Copying the bits, not converting the number, lets NaN, infinities and denormals through.
      std::memcpy(&f, &bits, sizeof f);
      return Variant(f);
    }
    case 5: return Variant(in.Double());
    case 6: return Variant(Currency{static_cast<int64_t>(in.U64())});
    case 7: {
      // Mostly inside the calendar, sometimes any double.
      if (in.Below(4) == 0) return Variant::Date(in.Double());
      // The remainder keeps its sign, so days run from -3615899 to 3615899. The second term adds a
      // part of a day below 1: 32768 gives 0.5.
      return Variant::Date(static_cast<double>(static_cast<int32_t>(in.U32()) % 3615900) +
                           in.U16() / 65536.0);
    }
    case 8: return Variant(in.Text(64));
    case 9: return Variant::NullObject();
    case 10: return Variant(in.Bool());
    case 11: {
      Decimal d;
      d.lo = in.U64();
      d.hi = in.U32();
      // Below(29) keeps the scale within 0 to 28. The sign is drawn apart from the digits, so a
      // negative zero can occur.
      d.scale = static_cast<uint8_t>(in.Below(29));
      d.negative = in.Bool();
      return Variant(d);
    }
    case 12: return Variant(in.Byte());
    default: return Variant::Missing();
  }
}

std::string Describe(const Variant& value) {
  char buf[64];
  switch (value.Type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Integer: return "Integer " + std::to_string(value.AsInteger());
    case VarType::Long: return "Long " + std::to_string(value.AsLong());
    // Nine digits for a Single and seventeen for a Double identify the exact value, so a failing
    // input can be rebuilt from the message.
    case VarType::Single: std::snprintf(buf, sizeof buf, "Single %.9g", value.AsSingle()); return buf;
    case VarType::Double: std::snprintf(buf, sizeof buf, "Double %.17g", value.AsDouble()); return buf;
    case VarType::Date: std::snprintf(buf, sizeof buf, "Date %.17g", value.AsDate()); return buf;
    // Prints the stored count of ten-thousandths, so 1.5 appears as 15000e-4 with no rounding.
    case VarType::Currency: return "Currency " + std::to_string(value.AsCurrency().scaled) + "e-4";
    case VarType::String: return "String " + Quoted(value.AsString());
    case VarType::Boolean: return value.AsBoolean() ? "True" : "False";
    case VarType::Decimal: return "Decimal " + DecimalToText(value.AsDecimal());
    case VarType::Byte: return "Byte " + std::to_string(value.AsByte());
    case VarType::Object: return value.AsObject() ? "Object" : "Nothing";
    case VarType::Missing: return "Missing";
    default: return "Array";
  }
}

}  // namespace propsheet::fuzz

/*
 * Converts values between the core's Variant and QVariant by switching on the type held, with
 * arrays converted element by element through recursion. FromQVariant and ToQVariant look at the
 * value alone; PropertyValueToQVariant and ToPropertyValue build on them and let the property's
 * type refine the result. Going out, a value that does not suit its type falls back to the plain
 * conversion, while coming in it raises a type mismatch.
 */
#include "qt/qt_values.h"

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <limits>

#include "model/property.h"
#include "model/value_conversion.h"
#include "platform/base/errors.h"
#include "platform/system/picture.h"
#include "platform/values/date_serial.h"
#include "qt/qt_convert.h"

namespace propsheet {

namespace {

QDateTime ToQDateTime(double serial) {
  const DateParts parts = SplitDate(serial);
  return QDateTime(QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second));
}

// An invalid QTime counts as midnight, which is how a bare QDate comes in. A day that DateFromYmd
// has no serial for raises a mismatch naming the date.
double SerialOf(const QDate& date, const QTime& time) {
  const std::optional<double> day = DateFromYmd(date.year(), date.month(), date.day());
  if (!day) throw Error(kErrTypeMismatch, "The date " + date.toString(Qt::ISODate).toStdString() + " is out of range");
  return CombineDateAndTime(*day, time.isValid() ? TimeFromHms(time.hour(), time.minute(), time.second()) : 0.0);
}

// Keeps a number as a 32-bit Long while it fits and goes to Double beyond: 2147483647 stays a
// Long, 2147483648 becomes a Double. The long double parameter lets signed and unsigned 64-bit
// sources share one range test.
Variant WholeNumber(long double value) {
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
    return Variant(static_cast<int32_t>(value));
  }
  return Variant(static_cast<double>(value));
}

std::shared_ptr<Picture> PictureOf(const QImage& image) {
  // After this each pixel is one 32-bit QRgb with unpremultiplied alpha, whatever format the image
  // came in; the cast of the scan line below relies on it.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  auto picture = std::make_shared<Picture>(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) picture->SetPixel(x, y, line[x]);
  }
  return picture;
}

}  // namespace

QVariant ToQVariant(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Missing: return QVariant();
    // A nullptr inside a valid QVariant keeps Null apart from Empty, and FromQVariant recognises
    // it by its type id.
    case VarType::Null: return QVariant::fromValue(nullptr);
    case VarType::Integer: return QVariant(static_cast<int>(value.AsInteger()));
    case VarType::Long: return QVariant(static_cast<int>(value.AsLong()));
    case VarType::Byte: return QVariant(static_cast<int>(value.AsByte()));
    case VarType::Single: return QVariant(value.AsSingle());
    case VarType::Double: return QVariant(value.AsDouble());
    case VarType::Currency:
    case VarType::Decimal: return QVariant(value.ToDouble());
    case VarType::Boolean: return QVariant(value.AsBoolean());
    case VarType::String: return QVariant(QString::fromStdString(value.AsString()));
    case VarType::Date: return QVariant(ToQDateTime(value.AsDate()));
    case VarType::Object: {
      const ObjectRef& object = value.AsObject();
      if (auto font = std::dynamic_pointer_cast<Font>(object)) return QVariant(ToQFont(*font));
      if (auto picture = std::dynamic_pointer_cast<Picture>(object)) return QVariant(ToQImage(*picture));
      return QVariant();
    }
    case VarType::Array: {
      QVariantList list;
      // An element with no Qt counterpart stays in its place as an invalid QVariant, so the
      // positions in the list match those in the array.
      for (const Variant& element : value.AsArray()) list.append(ToQVariant(element));
      return list;
    }
  }
  return QVariant();
}

Variant FromQVariant(const QVariant& value) {
  if (!value.isValid()) return Variant();
  switch (value.typeId()) {
    case QMetaType::Nullptr: return Variant::Null();
    case QMetaType::Bool: return Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char: return Variant(static_cast<int32_t>(value.toInt()));
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong: return WholeNumber(value.toLongLong());
    case QMetaType::ULongLong: return WholeNumber(value.toULongLong());
    case QMetaType::Float: return Variant(value.toFloat());
    case QMetaType::Double: return Variant(value.toDouble());
    case QMetaType::QString: return Variant(value.toString().toStdString());
    case QMetaType::QByteArray: return Variant(value.toByteArray().toStdString());
    case QMetaType::QChar: return Variant(QString(value.toChar()).toStdString());
    case QMetaType::QColor: return Variant(ColorValueOf(value.value<QColor>()));
    case QMetaType::QFont: return Variant(ToFont(value.value<QFont>()));
    case QMetaType::QDate: return Variant::Date(SerialOf(value.toDate(), QTime()));
    case QMetaType::QTime: {
      const QTime time = value.toTime();
      return Variant::Date(TimeFromHms(time.hour(), time.minute(), time.second()));
    }
    case QMetaType::QDateTime: {
      const QDateTime at = value.toDateTime();
      return Variant::Date(SerialOf(at.date(), at.time()));
    }
    case QMetaType::QImage: return Variant(PictureOf(value.value<QImage>()));
    case QMetaType::QPixmap: return Variant(PictureOf(value.value<QPixmap>().toImage()));
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
      VariantArray elements;
      for (const QVariant& element : value.toList()) elements.push_back(FromQVariant(element));
      return Variant(std::move(elements));
    }
    default: break;
  }
  if (value.canConvert<QString>()) return Variant(value.toString().toStdString());
  throw Error(kErrTypeMismatch, std::string("A ") + value.typeName() + " is no value a property can hold");
}

// Tries the Qt type that fits the property's kind and otherwise leaves the switch for ToQVariant
// below, so a colour property that holds text yields the text rather than an error.
QVariant PropertyValueToQVariant(const TProperty& property) {
  const Variant value = property.Value();
  try {
    switch (property.ValueType()) {
      case psColor:
        if (value.IsNumber()) return QVariant(ToQColor(value.ToLong(), QColor()));
        break;
      case psDate:
        // Only a whole serial is a bare date: 45000.0 gives a QDate, while 45000.25 (six in the
        // morning) goes out as a QDateTime and so keeps its time.
        if (value.Type() == VarType::Date && std::trunc(value.AsDate()) == value.AsDate()) {
          return QVariant(ToQDateTime(value.AsDate()).date());
        }
        break;
      case psTime:
        if (value.Type() == VarType::Date) return QVariant(ToQDateTime(value.AsDate()).time());
        break;
      default: break;
    }
  } catch (const Error&) {
    // A value its kind cannot show (an overflowing colour number): as it is.
  }
  return ToQVariant(value);
}

psPropertyType SuggestedType(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QColor: return psColor;
    case QMetaType::QFont: return psFont;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return psDate;
    case QMetaType::QTime: return psTime;
    case QMetaType::QImage:
    case QMetaType::QPixmap: return psPicture;
    default: return psNone;
  }
}

// Converts in two stages, first to the Variant the Qt value itself suggests, then to the
// property's type. Null is let through before the second stage, so a Null found after it can only
// come from the conversion.
Variant ToPropertyValue(const QVariant& value, psPropertyType type) {
  const Variant given = FromQVariant(value);
  if (type == psNone || given.IsNull()) return given;
  const bool numeric = type == psInteger || type == psLong || type == psSingle || type == psDouble ||
                       type == psCurrency || type == psDecimal || type == psByte || type == psColor;
  const bool dated = type == psDate || type == psTime;
  // Text is tested before ConvertValue sees it: "abc" raises here for psLong as for psDate, while
  // "12" for psLong goes on. Values that are not text skip the test.
  if ((numeric && given.IsString() && !IsNumeric(given)) || (dated && given.IsString() && !IsDate(given))) {
    throw Error(kErrTypeMismatch, "\"" + given.AsString() + "\" is no " + (numeric ? "number" : "date or time"));
  }
  Variant converted = ConvertValue(given, type);
  if (converted.IsNull()) throw Error(kErrTypeMismatch, "The value does not convert to the property's type");
  return converted;
}

// Red goes in the lowest byte, the reverse of QRgb's order: red 255, green 128, blue 0 gives
// 0x000080FF, or 33023. No channel reaches the top byte, so the result is never negative and
// cannot be mistaken for a 0x800000nn system colour.
int32_t ColorValueOf(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
                              (static_cast<uint32_t>(rgb.blue()) << 16));
}

std::shared_ptr<Font> ToFont(const QFont& font) {
  // pointSizeF is -1 for a font sized in pixels, so such a font takes the default size.
  auto result = std::make_shared<Font>(font.family().toStdString(), font.pointSizeF() > 0 ? font.pointSizeF() : Font::kDefaultSize);
  // The clamp keeps the narrowing to int16_t within range.
  result->SetWeight(static_cast<int16_t>(std::clamp(static_cast<int>(font.weight()), 0, 1000)));
  result->SetItalic(font.italic());
  result->SetUnderline(font.underline());
  result->SetStrikethrough(font.strikeOut());
  return result;
}

}  // namespace propsheet

#pragma once
// The core's values as Qt types and back, for hosts that think in QVariant,
// QColor, QFont, QDate and QImage.
//
//   Empty              <-> invalid QVariant
//   Null               <-> QVariant holding nullptr
//   Integer, Long, Byte -> int          (int, short, uint and 64-bit numbers that fit -> Long)
//   Single, Double     <-> float, double (64-bit numbers that do not fit -> Double)
//   Currency, Decimal   -> double
//   Boolean            <-> bool
//   String             <-> QString (QByteArray is read as UTF-8, QChar as one character)
//   Date               <-> QDateTime    (QDate, QTime -> Date)
//   Font object        <-> QFont
//   Picture object     <-> QImage       (QPixmap -> Picture)
//   Array              <-> QVariantList (QStringList -> Array)
//   QColor              -> Long colour value 0x00BBGGRR
// Other objects become an invalid QVariant; other Qt types that convert to
// text become String, the rest raise 13.
#include <QColor>
#include <QFont>
#include <QVariant>
#include <memory>

#include "model/property_type.h"
#include "platform/system/font.h"
#include "platform/values/variant.h"

namespace propsheet {

class TProperty;

QVariant ToQVariant(const Variant& value);
Variant FromQVariant(const QVariant& value);

// A property's value in the Qt type its kind stands for: psColor a QColor
// (system colours as they show now), psFont a QFont, psDate a QDate when it
// has no time of day, psTime a QTime; the others as ToQVariant.
QVariant PropertyValueToQVariant(const TProperty& property);
// The property type a Qt value suggests when the host names none: QColor
// psColor, QFont psFont, QTime psTime, QDate and QDateTime psDate, QImage
// and QPixmap psPicture; psNone (the core's own inference) for the rest.
psPropertyType SuggestedType(const QVariant& value);

// A Qt value made ready for a property of that type (psNone: as converted):
// converted as the core converts, but a text that is no number for a
// numeric type, or no date for psDate and psTime, raises 13 instead of
// reading as 0, and so does a value the type cannot hold.
Variant ToPropertyValue(const QVariant& value, psPropertyType type);

// 0x00BBGGRR of a colour (its alpha dropped).
int32_t ColorValueOf(const QColor& color);
std::shared_ptr<Font> ToFont(const QFont& font);

}  // namespace propsheet

/*
 * Ties a property of a Qt object to a property of the sheet and carries values both ways. The
 * hints are read from the class first, since they help to choose the sheet type; a type with no
 * counterpart gives no binding at all. Dressing the sheet property then sets its format, range and
 * list entries. The two conversions rely on those entries: a plain enum travels as its number, a
 * flag set as the names of its ticked keys, so a change to one side must be made on the other too.
 */
#include "qt/bound_property.h"

#include <QByteArray>
#include <QColor>
#include <QDebug>
#include <QString>
#include <bit>

#include "model/list_values.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "qt/qt_convert.h"
#include "qt/qt_values.h"

namespace propsheet {

namespace {

std::optional<double> NumberIn(const QString& text) {
  bool ok = false;
  const double number = text.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(number) : std::nullopt;
}

// A hint's item: a word, or a name and its value; false when it is neither.
bool ReadHintItem(const QString& item, PropertyHint& hint) {
  // Only the first equals sign splits, so a description may contain more of them. Without one the
  // index is -1, and left(-1) returns the whole item, which is then tested as a word.
  const qsizetype equals = item.indexOf(QLatin1Char('='));
  const QString name = item.left(equals).trimmed().toLower();
  if (equals < 0) {
    if (name == QLatin1String("file")) hint.file = true;
    else if (name == QLatin1String("folder")) hint.folder = true;
    return name == QLatin1String("file") || name == QLatin1String("folder");
  }
  const QString value = item.mid(equals + 1);
  if (name == QLatin1String("description")) {
    hint.description = value.trimmed().toStdString();
    return true;
  }
  std::optional<double>* bound = name == QLatin1String("min")    ? &hint.min
                                 : name == QLatin1String("max")  ? &hint.max
                                 : name == QLatin1String("step") ? &hint.step
                                                                 : nullptr;
  // An unknown name fails here; a known one with an unreadable number fails below and leaves its
  // bound unset.
  if (!bound) return false;
  *bound = NumberIn(value);
  return bound->has_value();
}

// A psLong bound drops its fraction, 2.7 becoming 2; the floating types keep the double.
Variant Bound(double number, psPropertyType type) {
  return type == psLong ? Variant(static_cast<int32_t>(number)) : Variant(number);
}

Error Refused(const std::string& why) { return Error(kErrInvalidPropertyValue, why); }

}  // namespace

// The hint is the class info entry filed under the property's own name, for example
// "min=0;max=10;step=2". An item that cannot be read is warned about and skipped, and the others
// still count. A semicolon always ends an item, so a description cannot contain one.
PropertyHint HintOf(const QMetaObject& meta, const char* propertyName) {
  PropertyHint hint;
  const int index = meta.indexOfClassInfo(propertyName);
  if (index < 0) return hint;
  const QString text = QString::fromUtf8(meta.classInfo(index).value());
  for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (!ReadHintItem(item, hint)) {
      qWarning("%s: the hint \"%s\" of property %s is not understood", meta.className(), qPrintable(item), propertyName);
    }
  }
  return hint;
}

BoundProperty::BoundProperty(psPropertyType type, const QMetaProperty& property)
    : type_(type), metaType_(property.metaType()), isEnum_(property.isEnumType()) {
  if (isEnum_) enumerator_ = property.enumerator();
}

// Enums are settled before the switch on type ids. The hint matters for texts alone, and file wins
// when both words are given.
std::optional<BoundProperty> BoundProperty::Of(const QMetaProperty& property, const PropertyHint& hint) {
  if (property.isEnumType()) {
    return BoundProperty(property.isFlagType() ? psDropDownCheckList : psDropDownList, property);
  }
  switch (property.typeId()) {
    case QMetaType::Int: return BoundProperty(psLong, property);
    case QMetaType::Double: return BoundProperty(psDouble, property);
    case QMetaType::Float: return BoundProperty(psSingle, property);
    case QMetaType::Bool: return BoundProperty(psBoolean, property);
    case QMetaType::QString:
      return BoundProperty(hint.file ? psFile : hint.folder ? psFolder : psString, property);
    case QMetaType::QColor: return BoundProperty(psColor, property);
    case QMetaType::QFont: return BoundProperty(psFont, property);
    case QMetaType::QDate:
    case QMetaType::QDateTime: return BoundProperty(psDate, property);
    case QMetaType::QTime: return BoundProperty(psTime, property);
    default: return std::nullopt;
  }
}

// The enumerator is set for enums only, so it is compared only for them, by scope and name as
// text.
bool BoundProperty::SameKind(const BoundProperty& other) const {
  if (type_ != other.type_ || metaType_ != other.metaType_ || isEnum_ != other.isEnum_) return false;
  return !isEnum_ || (qstrcmp(enumerator_.scope(), other.enumerator_.scope()) == 0 &&
                      qstrcmp(enumerator_.name(), other.enumerator_.name()) == 0);
}

// Returns key indexes, not values. With None=0, Read=1, Write=2, Both=3 and Mask=12, the single
// bits make 3: Read and Write are listed, Both adds no bit and is left out, and Mask stays because
// 12 has bits that no single key covers. Zero is left out, being the state with nothing ticked.
std::vector<int> BoundProperty::FlagKeys() const {
  int singleBits = 0;
  for (int i = 0; i < enumerator_.keyCount(); ++i) {
    const auto bits = static_cast<unsigned>(enumerator_.value(i));
    if (std::popcount(bits) == 1) singleBits |= enumerator_.value(i);
  }
  std::vector<int> keys;
  for (int i = 0; i < enumerator_.keyCount(); ++i) {
    const int value = enumerator_.value(i);
    const bool single = std::popcount(static_cast<unsigned>(value)) == 1;
    if (value != 0 && (single || (value & ~singleBits) != 0)) keys.push_back(i);
  }
  return keys;
}

void BoundProperty::Dress(TProperty& prop, const PropertyHint& hint) const {
  if (!hint.description.empty()) prop.SetDescription(hint.description);
  // Shown as a Qt developer reads them: #RRGGBB as QColor::name() writes it,
  // a font's family and size.
  if (type_ == psColor) prop.SetFormat("#m");
  if (type_ == psFont) prop.SetFormat("c, npt");
  if (type_ == psLong || type_ == psDouble || type_ == psSingle) {
    if (hint.min || hint.max) {
      // A range may be open at one end: the absent bound is passed as missing, not as zero.
      prop.SetRange(hint.min ? Bound(*hint.min, type_) : Variant::Missing(),
                    hint.max ? Bound(*hint.max, type_) : Variant::Missing());
    }
    if (hint.step) prop.SetUpDownIncrement(Bound(*hint.step, type_));
  }
  if (!isEnum_) return;
  // Keys in the order the class declares them, not by caption.
  const std::shared_ptr<TListValues>& list = prop.ListValues();
  list->SetSorted(false);
  if (type_ == psDropDownCheckList) {
    // The entry's value is the key's name here, but its number in the plain list below; ToSheet
    // and ToObject expect exactly this.
    for (int i : FlagKeys()) list->Add(Variant(enumerator_.key(i)), enumerator_.key(i), enumerator_.key(i));
  } else {
    for (int i = 0; i < enumerator_.keyCount(); ++i) {
      list->Add(Variant(static_cast<int32_t>(enumerator_.value(i))), enumerator_.key(i), enumerator_.key(i));
    }
  }
}

Variant BoundProperty::ToSheet(const QVariant& value) const {
  // Blank is an empty text: Empty would match the first list entry (0,
  // False), show midnight as a time and black as a colour.
  const Variant none("");
  if (!value.isValid()) return none;
  if (type_ == psDropDownList) return Variant(static_cast<int32_t>(value.toInt()));
  if (type_ == psDropDownCheckList) {
    // The ticked keys' values joined by NUL characters, as the check list stores them.
    const int bits = value.toInt();
    std::string joined;
    for (int i : FlagKeys()) {
      // A key of several bits counts as ticked only when all of them are set: for a key of 12, the
      // value 4 is not enough.
      if ((bits & enumerator_.value(i)) != enumerator_.value(i)) continue;
      if (!joined.empty()) joined += '\0';
      joined += enumerator_.key(i);
    }
    return Variant(std::move(joined));
  }
  // An invalid QColor still makes a valid QVariant, so the check at the top does not catch it.
  if (type_ == psColor && !value.value<QColor>().isValid()) return none;
  try {
    return FromQVariant(value);
  } catch (const Error&) {
    return none;  // a date outside the range the sheet holds
  }
}

// The way back from ToSheet. Text that names no key, or a value that does not convert to the
// property's type, throws and so never reaches the object.
QVariant BoundProperty::ToObject(const Variant& value) const {
  if (type_ == psDropDownList) return QVariant(static_cast<int>(value.ToLong()));
  if (type_ == psDropDownCheckList) {
    int bits = 0;
    // Empty parts are skipped, so a blank text gives 0, no flag set.
    for (const QString& part : QString::fromStdString(value.ToString()).split(QChar(0), Qt::SkipEmptyParts)) {
      bool known = false;
      bits |= enumerator_.keyToValue(part.trimmed().toUtf8().constData(), &known);
      if (!known) throw Refused("\"" + part.toStdString() + "\" is no key of " + enumerator_.name());
    }
    return QVariant(bits);
  }
  QVariant converted = type_ == psColor ? QVariant(ToQColor(value.ToLong(), QColor())) : ToQVariant(value);
  // Converts in place to the exact type the property declares, such as float for psSingle.
  if (!converted.convert(metaType_)) {
    throw Refused(std::string("the value is no ") + metaType_.name());
  }
  return converted;
}

}  // namespace propsheet
